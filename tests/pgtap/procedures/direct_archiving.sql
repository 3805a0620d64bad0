-- Direct archiving: sp_RA_VyradPP, sp_RA_VyradZP and sp_RA_VyradUM (the person's values given, the
-- residence read, archived and deleted) and sp_RA_VyradTP (archived like the archiver, left in place).
BEGIN;
SELECT plan(14);

SELECT test_support.sample_municipality();
-- 770101/0001: permanent (address 1, flat 2, first residence, previous one in Trnava), temporary
-- (address 2) and abroad residence. 770202/0002: permanent residence and abroad. 770303/0003: without
-- address. 770404/0004: permanent residence at address 4. 770505/0005: temporary residence only.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, DatNar, ObcanSR) VALUES
    ('770101', '0001', 'Uložený', 'U', '1977-01-01', TRUE), ('770202', '0002', 'Druhý', 'D', '1977-02-02', TRUE),
    ('770303', '0003', 'Bez', 'B', '1977-03-03', TRUE), ('770404', '0004', 'Štvrtý', 'S', '1977-04-04', TRUE),
    ('770505', '0005', 'Piaty', 'P', '1977-05-05', TRUE);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez, DatPrihl, PrveTP, PrveTPIdx, PrTP_Obec, Pozn, Vzdel, PorCis, Suhlas) VALUES
    ('770101', '0001', 1, '2', FALSE, '2001-01-01', TRUE, 0, 'Trnava', 'trvalý', 2, 7, 'súhlas'),
    ('770202', '0002', 4, NULL, FALSE, '2002-01-01', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('770303', '0003', 3, '9', TRUE, '2003-01-01', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('770404', '0004', 4, '1', FALSE, '2004-01-01', NULL, NULL, NULL, 'štvrtý', 1, 2, NULL);
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do, TP_Obec, TP_Ulica, TP_CisOrien, TP_Zahr, Pozn) VALUES
    ('770101', '0001', 2, '1', '2023-01-01', '2025-01-01', 'Gabčíkovo', 'Hlavná', '12b', FALSE, 'prechodný'),
    ('770505', '0005', 4, '7', '2023-01-01', '2030-01-01', NULL, NULL, NULL, NULL, NULL);
INSERT INTO ZP (RC1, RC2, Obec, Stat, PobytOd, PobytDo, Pozn) VALUES
    ('770101', '0001', 'Wien', 'Rakúsko', '2024-01-01', '2024-12-31', 'práca'),
    ('770202', '0002', 'Praha', 'Česko', '2024-02-01', NULL, NULL);
CALL sp_Udrzba_Osoby();

-- The 45 person values given to the procedure, with trest as Trest.
CREATE FUNCTION pg_temp.given(rc1 text, rc2 text, trest boolean) RETURNS jsonb LANGUAGE sql AS $$
    SELECT test_support.citizen(rc1, rc2, jsonb_build_object('Priezv', 'Daný', 'Trest', trest, 'DatUmr', '2024-04-04',
                                                             'MiestoUmr', 'Nitra'))
           - ARRAY['ObcanSR', 'ObcanEU', 'StatObc'];
$$;
CREATE FUNCTION pg_temp.register_state() RETURNS text LANGUAGE sql AS $$
    SELECT concat_ws('|', (SELECT string_agg(o::text, ';' ORDER BY o.RC1) FROM Osoby o),
                          (SELECT string_agg(t::text, ';' ORDER BY t.RC1) FROM TP t),
                          (SELECT string_agg(p::text, ';' ORDER BY p.RC1) FROM PP p),
                          (SELECT string_agg(z::text, ';' ORDER BY z.RC1) FROM ZP z),
                          (SELECT string_agg(v::text, ';' ORDER BY v.RC1, v.TP_DatPrihl) FROM VyradTP v),
                          (SELECT string_agg(v::text, ';' ORDER BY v.RC1, v.PP_DatPrihl) FROM VyradPP v),
                          (SELECT string_agg(v::text, ';' ORDER BY v.RC1, v.ZP_PobytOd) FROM VyradZP v),
                          (SELECT string_agg(v::text, ';' ORDER BY v.RC1) FROM VyradUM v));
$$;

-- sp_RA_VyradPP over an archive row of the same residence: the given values and the residence are
-- written, the fields it does not fill keep their values.
INSERT INTO VyradPP (RC1, RC2, PP_DatPrihl, PP_DatSkonc, ObcanSR, PP_Okres, Adopcia, Suhlas, PoznI)
    VALUES ('770101', '0001', '2023-01-01', '2023-12-31', TRUE, 'starý okres', TRUE, 'súhlas', 'poznámka');
SELECT test_support.call_with('sp_RA_VyradPP', pg_temp.given('770101', '0001', TRUE) || '{"DatSkonc": "2024-06-30"}');
SELECT is(test_support.rows_text($$SELECT Priezv, ManzMeno, DatUmr, MiestoUmr, Trest, PP_DatPrihl, PP_Do, PP_DatSkonc, PP_Obec,
                                          PP_Cast, PP_CisDomu, PP_Ulica, PP_CisByt, PP_PSC, TP_Obec, TP_Ulica, TP_CisOrien,
                                          TP_Zahr, PP_Pozn, ObcanSR, PP_Okres, Adopcia, Suhlas, PoznI
                                     FROM VyradPP WHERE RC1 = '770101'$$),
          'Daný|Eva|2024-04-04|Nitra|1|2023-01-01|2025-01-01|2024-06-30|Gabčíkovo|Stred|101||1|93005|Gabčíkovo|Hlavná|12b|false|prechodný|true|starý okres|true|súhlas|poznámka',
          'sp_RA_VyradPP writes the given person and the residence, and keeps the fields it does not fill');
SELECT is((SELECT count(*)::int FROM PP WHERE RC1 = '770101'), 0, 'and deletes the temporary residence');
SELECT set_config('test.before', pg_temp.register_state(), true);
SELECT test_support.call_with('sp_RA_VyradPP', pg_temp.given('770101', '0001', TRUE) || '{"DatSkonc": "2024-07-31"}');
SELECT is(pg_temp.register_state(), current_setting('test.before'), 'a second call finds no temporary residence and changes nothing');

-- sp_RA_VyradZP: a new row, the permanent residence fields and ObcanSR empty.
SELECT test_support.call_with('sp_RA_VyradZP', pg_temp.given('770101', '0001', FALSE) || '{"DatSkonc": "2024-08-31"}');
SELECT is(test_support.rows_text($$SELECT Priezv, Trest, ZP_PobytOd, ZP_PobytDo, ZP_DatSkonc, ZP_Obec, ZP_Stat, ZP_Pozn,
                                          TP_Obec, TP_Bez, ObcanSR, Adopcia
                                     FROM VyradZP WHERE RC1 = '770101'$$),
          'Daný|0|2024-01-01|2024-12-31|2024-08-31|Wien|Rakúsko|práca|NULL|NULL|NULL|NULL',
          'sp_RA_VyradZP writes the residence abroad, with Trest FALSE as code 0');
SELECT is((SELECT count(*)::int FROM ZP WHERE RC1 = '770101'), 0, 'and deletes it');

-- sp_RA_VyradUM: the death record, the person gone with the last residence.
SELECT test_support.call_with('sp_RA_VyradUM', pg_temp.given('770101', '0001', NULL));
SELECT is(test_support.rows_text($$SELECT Priezv, DatUmr, MiestoUmr, Trest, TP_DatPrihl, TP_Bez, TP_Obec, TP_Cast, TP_CisDomu,
                                          TP_Ulica, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC, TP_PCD, PrveTP, PrveTPIdx,
                                          PrTP_Obec, TP_Pozn, Vzdel, PorCis, Suhlas, ObcanSR, TP_Okres
                                     FROM VyradUM WHERE RC1 = '770101'$$),
          'Daný|2024-04-04|Nitra|NULL|2001-01-01|false|Gabčíkovo|Stred|100|Hlavná|12|b|2|93005|PCD100|true|NULL|Trnava|trvalý|2|7|NULL|NULL|NULL',
          'sp_RA_VyradUM writes the death record from the given values and the permanent residence, an empty Trest empty');
SELECT is((SELECT count(*)::int FROM Osoby WHERE RC1 = '770101'), 0, 'and with the last residence the person goes');
SELECT test_support.call_with('sp_RA_VyradUM', pg_temp.given('770303', '0003', TRUE));
SELECT is(test_support.rows_text($$SELECT TP_Bez, TP_Obec, TP_Cast, TP_CisDomu, TP_Ulica, TP_CisOrien, TP_CisByt, TP_PSC, Trest
                                     FROM VyradUM WHERE RC1 = '770303'$$),
          'true|Gabčíkovo|NULL|NULL|NULL|NULL|NULL|NULL|1',
          'a residence without address is archived with the municipality''s name and no address details');

-- A failed call leaves no archive row: the TP row of a person abroad cannot be deleted.
SELECT set_config('test.before', pg_temp.register_state(), true);
SELECT throws_ok($$SELECT test_support.call_with('sp_RA_VyradUM', pg_temp.given('770202', '0002', TRUE))$$, '23503', NULL,
                 'sp_RA_VyradUM fails for a person with a residence abroad');
SELECT is(pg_temp.register_state(), current_setting('test.before'), 'and leaves no death record');

-- sp_RA_VyradTP: the TP row stays; a second call of the same residence overwrites its row.
SELECT set_config('test.tp', (SELECT t::text FROM TP t WHERE RC1 = '770404'), true);
CALL sp_RA_VyradTP('770404', '0004', 'Nitra', NULL, 'Dlhá', '5', '6b', '2', 'Nitra', 'Slovenská republika', '94901', FALSE, '2024-09-30');
CALL sp_RA_VyradTP('770404', '0004', 'Senec', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, FALSE, '2024-10-31');
SELECT is(test_support.rows_text($$SELECT count(*), min(TP_DatSkonc), min(NvTP_Obec), min(NvTP_Ulica), min(TP_Ulica), min(Vzdel_Prist),
                                          min(PorCis_Prist), min(Vzdel_Odst), min(PorCis_Odst), bool_and(Adopcia), bool_and(ObcanSR)
                                     FROM VyradTP WHERE RC1 = '770404'$$),
          '1|2024-10-31|Senec|NULL|Hlavná|1|2|NULL|NULL|false|true',
          'sp_RA_VyradTP archives the residence without departure data, a second call overwriting the row');
SELECT is((SELECT t::text FROM TP t WHERE RC1 = '770404'), current_setting('test.tp'), 'and leaves the TP row as it was');
SELECT throws_ok($$CALL sp_RA_VyradTP('779999', '0009', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, FALSE, '2024-09-30')$$,
                 'R2501', NULL, 'a person not in the register is refused');
SELECT throws_ok($$CALL sp_RA_VyradTP('770505', '0005', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, FALSE, '2024-09-30')$$,
                 'R2502', NULL, 'and so is a person without a permanent residence');

SELECT * FROM finish();
ROLLBACK;
