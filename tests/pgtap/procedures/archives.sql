-- The archivers (sp_TP_VyradTP, sp_PP_VyradPP, sp_ZP_VyradZP, sp_TP_VyradUM) and the archive upserts
-- (sp_RA_UPSERT_Vyrad*): what an archive row holds, its key corrected, nothing archived when a lookup
-- refuses, and the code lists' names archived from the register's copy when the code-list dictionary
-- cannot be reached.
BEGIN;
SELECT plan(24);

SELECT test_support.sample_municipality();
-- A citizen with a permanent residence at address 1 (flat 5, report number 4, previous residence in
-- Trnava), a temporary one at address 2 and one abroad; his mother, resident at address 4, is his
-- representative (KodZastupca 2).
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, TitulPred, DatNar, ObcanSR, Trest, MatkaRC1, MatkaRC2, MatkaPriezv,
                   KodZastupca, Zastupca, DatUmr, MiestoUmr) VALUES
    ('700101', '0001', 'Novák', 'Ján', 'Ing.', '2010-05-15', TRUE, 1, '485101', '0002', 'Nováková', 2, 'uložený',
     '2024-05-05', 'Dunajská Streda'),
    ('485101', '0002', 'Nováková', 'Anna', NULL, '1948-01-01', TRUE, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez, DatPrihl, PrveTP, PrveTPIdx, PrTP_Obec, PrTP_CisOrien, PrTP_Zahr,
                Pozn, Vzdel, Dovod, PorCis, Suhlas, NevoliEP) VALUES
    ('700101', '0001', 1, '5', FALSE, '2020-01-01', TRUE, 0, 'Trnava', '7a', FALSE, 'karta', 2, 3, 4, 'súhlas', TRUE),
    ('485101', '0002', 4, NULL, FALSE, '1990-01-01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do, TP_Obec, TP_CisOrien, Pozn) VALUES
    ('700101', '0001', 2, '1', '2024-01-01', current_date - 1, 'Trnava', '12345', 'pozn');
INSERT INTO ZP (RC1, RC2, Obec, Stat, PobytOd, PobytDo, Pozn, PoznI) VALUES
    ('700101', '0001', 'Wien', 'Rakúsko', '2024-01-01', '2025-01-01', 'práca', 'memo');
CALL sp_Udrzba_Osoby();
SELECT set_config('test.person', (SELECT o::text FROM Osoby o WHERE RC1 = '700101'), true);

-- The archivers read the code lists' names from the register's copy (schema statcis), never through
-- the link: with the code-list dictionary unreachable they archive all the same, with its names. Rolled
-- back to the savepoint afterwards, so that the tests below start from the same register.
SAVEPOINT unreachable;
ALTER SERVER linktostatcis OPTIONS (SET dbname 'crk_no_such_code_lists');
SELECT throws_ok($$SELECT count(*) FROM LinkToStatCis.Obce$$, '08001', NULL,
                 'the code-list dictionary cannot be reached through the link');
SELECT lives_ok($$CALL sp_TP_VyradTP('700101', '0001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, FALSE, NULL,
                                     NULL, FALSE, NULL, '2024-06-30', FALSE, FALSE)$$,
                'an archiver works without the code-list dictionary');
SELECT results_eq($$SELECT TP_Obec::text, TP_Okres::text FROM VyradTP WHERE RC1 = '700101'$$,
                  $$VALUES ('Gabčíkovo', 'Dunajská Streda')$$,
                  'and archives the municipality''s and district''s names from the register''s copy');
SELECT lives_ok($$SELECT test_support.call_with('sp_RA_TP', test_support.citizen('485101', '0002')
                      || '{"IdAdresa": 1, "DatPrihl": "2024-09-01", "StahVObci": true, "RC1_Orig": "485101", "RC2_Orig": "0002"}')$$,
                'so does a move within the municipality');
SELECT results_eq($$SELECT IdAdresa::int, (SELECT count(*)::int FROM VyradTP WHERE RC1 = '485101') FROM TP WHERE RC1 = '485101'$$,
                  $$VALUES (1, 1)$$, 'which moves the residence and archives the former one');
ROLLBACK TO SAVEPOINT unreachable;
SELECT test_support.call_with('sp_RA_TP', test_support.citizen('730101', '0001')
                              || '{"IdAdresa": 4, "DatPrihl": "2024-09-01", "RC1_Orig": "730101", "RC2_Orig": "0001"}');


-- sp_TP_VyradTP: the person with the computed representative, the residence with its address, the
-- successor and departure data; loss of citizenship archives ObcanSR FALSE and leaves Osoby.
INSERT INTO VyradTP (RC1, RC2, DatNar, TP_DatPrihl, TP_DatSkonc, PorCis_Odst)
    VALUES ('600002', '0002', '1960-01-01', '2000-01-01', '2024-02-01', 9);
CALL sp_TP_VyradTP('700101', '0001', 'Nitra', NULL, 'Dlhá', '5', '6b', '2', 'Nitra', 'Slovenská republika', '94901',
                   FALSE, 1, 2, TRUE, 77, '2024-06-30', TRUE, FALSE);
SELECT results_eq(
    $$SELECT Priezv::text, TitulPred::text, Trest::int, ObcanSR, Zastupca::text, DatUmr, MiestoUmr::text, MatkaPriezv::text,
             TP_DatPrihl, TP_DatSkonc, TP_Bez, TP_Obec::text, TP_Cast::text, TP_Ulica::text, TP_CisDomu, TP_CisOrien,
             TP_CisOrienZn::text, TP_CisByt::text, TP_Okres::text, TP_PSC::text, TP_PCD::text, PrveTP, PrveTPIdx::int,
             PrTP_Obec::text, PrTP_CisOrien::text, NvTP_Obec::text, NvTP_Ulica::text, NvTP_CisOrien::text,
             NvTP_PSC::text, TP_Pozn::text, Vzdel_Prist::int, Dovod_Prist::int, PorCis_Prist, Vzdel_Odst::int,
             Dovod_Odst::int, PorCis_Odst, Adopcia, Suhlas, NevoliEP, DatZmeny
        FROM VyradTP WHERE RC1 = '700101'$$,
    $$VALUES ('Novák', 'Ing.', 1, FALSE, 'Anna Nováková, Hlavná 102/14, 93005  Gabčíkovo', DATE '2024-05-05',
              'Dunajská Streda', 'Nováková', DATE '2020-01-01', DATE '2024-06-30', FALSE, 'Gabčíkovo', 'Stred',
              'Hlavná', 100, 12, 'b', '5', 'Dunajská Streda', '93005', 'PCD100', TRUE, 0, 'Trnava', '7a', 'Nitra',
              'Dlhá', '6b', '94901', 'karta', 2, 3, 4, 1, 2, 10, FALSE, 'súhlas', TRUE, current_date)$$,
    'sp_TP_VyradTP archives the person, the residence, its successor and the next departure number');
SELECT is((SELECT o::text FROM Osoby o WHERE RC1 = '700101'), current_setting('test.person'),
          'and leaves the person row as it was, ObcanSR included');
SELECT is((SELECT count(*)::int FROM TP WHERE RC1 = '700101'), 1, 'and the TP row in place');

-- Archiving the same residence again overwrites its row; a departure number given is kept.
CALL sp_TP_VyradTP('700101', '0001', 'Nitra', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, FALSE, NULL, NULL, FALSE, 55,
                   '2024-07-31', FALSE, TRUE);
SELECT results_eq($$SELECT count(*)::int, min(TP_DatSkonc), min(PorCis_Odst), bool_and(ObcanSR), bool_and(Adopcia), min(NvTP_Ulica)
                      FROM VyradTP WHERE RC1 = '700101'$$,
                  $$VALUES (1, DATE '2024-07-31', 55, TRUE, TRUE, NULL::bpchar)$$,
                  'archiving the same residence again leaves one row with the second call''s values');

-- sp_PP_VyradPP: the end date.
CREATE TEMP TABLE ends (pp_do date, aj_nepl boolean, expected date, what text);
INSERT INTO ends VALUES
    (current_date - 1, FALSE, current_date - 1, 'a period that ran out yesterday ends on its last day'),
    (current_date - 1, NULL,  current_date - 1, 'so it does with AjNepl empty'),
    (current_date - 1, TRUE,  DATE '2024-06-30', 'with AjNepl the given date'),
    (current_date,     FALSE, DATE '2024-06-30', 'a period ending today ends on the given date'),
    (current_date + 9, FALSE, DATE '2024-06-30', 'so does a later one');
CREATE FUNCTION pg_temp.pp_end(ends_on date, nepl boolean) RETURNS date LANGUAGE plpgsql AS $$
BEGIN
    UPDATE PP SET PP_Do = ends_on WHERE RC1 = '700101';
    CALL sp_PP_VyradPP('700101', '0001', '2024-06-30', nepl, FALSE, FALSE);
    RETURN (SELECT PP_DatSkonc FROM VyradPP WHERE RC1 = '700101');
END $$;
SELECT is(pg_temp.pp_end(pp_do, aj_nepl), expected, 'sp_PP_VyradPP: ' || what) FROM ends;
SELECT results_eq($$SELECT count(*)::int, min(PP_DatPrihl), min(PP_Obec)::text, min(PP_Cast)::text, min(PP_CisDomu),
                           min(PP_Ulica)::text, min(PP_CisByt)::text, min(TP_Obec)::text, min(TP_CisOrien)::text,
                           min(PP_Pozn)::text, min(Zastupca)::text
                      FROM VyradPP WHERE RC1 = '700101'$$,
                  $$VALUES (1, DATE '2024-01-01', 'Gabčíkovo', 'Stred', 101, '', '1', 'Trnava', '12345', 'pozn',
                            'Anna Nováková, Hlavná 102/14, 93005  Gabčíkovo')$$,
                  'it copies the residence and the permanent address recorded with it, into one row');

-- sp_ZP_VyradZP.
CALL sp_ZP_VyradZP('700101', '0001', '2024-09-01', TRUE, FALSE);
SELECT results_eq($$SELECT ZP_PobytOd, ZP_PobytDo, ZP_DatSkonc, ZP_Obec::text, ZP_Stat::text, TP_Obec::text, TP_Ulica::text,
                           TP_CisOrien, TP_CisByt::text, TP_Okres::text, TP_Bez, ZP_Pozn::text, PoznI, ObcanSR
                      FROM VyradZP WHERE RC1 = '700101'$$,
                  $$VALUES (DATE '2024-01-01', DATE '2025-01-01', DATE '2024-09-01', 'Wien', 'Rakúsko', 'Gabčíkovo',
                            'Hlavná', 12, '5', 'Dunajská Streda', FALSE, 'práca', 'memo', FALSE)$$,
                  'sp_ZP_VyradZP archives the residence abroad with the permanent residence');
SELECT throws_ok($$CALL sp_ZP_VyradZP('485101', '0002', '2024-09-01', FALSE, FALSE)$$, 'R2503',
                 'Osoba s rodným číslom 485101/0002 nemá ohlásený prechodný pobyt v zahraničí',
                 'a person without a residence abroad is refused');
SELECT throws_ok($$CALL sp_ZP_VyradZP('799999', '0009', '2024-09-01', FALSE, FALSE)$$, 'R2501', NULL,
                 'a person not in the register is refused by the person lookup');

-- sp_TP_VyradUM: the death record, overwritten by a second call.
CALL sp_TP_VyradUM('700101', '0001');
UPDATE Osoby SET MiestoUmr = 'Bratislava' WHERE RC1 = '700101';
CALL sp_TP_VyradUM('700101', '0001');
SELECT results_eq($$SELECT count(*)::int, min(DatUmr), min(MiestoUmr)::text, min(TP_DatPrihl), min(TP_Ulica)::text,
                           min(PorCis), min(Vzdel)::int, bool_and(Adopcia), bool_and(ObcanSR), min(Zastupca)::text
                      FROM VyradUM WHERE RC1 = '700101'$$,
                  $$VALUES (1, DATE '2024-05-05', 'Bratislava', DATE '2020-01-01', 'Hlavná', 4, 2, FALSE, TRUE,
                            'Anna Nováková, Hlavná 102/14, 93005  Gabčíkovo')$$,
                  'sp_TP_VyradUM writes the death record, and a second call overwrites it');

-- Key corrections through the archive upserts.
CREATE FUNCTION pg_temp.upsert_vyradtp(rc1 text, datum text, orig jsonb) RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_RA_UPSERT_VyradTP', jsonb_build_object(
        'RC1', rc1, 'RC2', '0001', 'Priezv', 'Opravený', 'DatNar', '1950-01-01', 'TP_DatPrihl', datum,
        'TP_DatSkonc', '2020-01-01') || orig);
$$;
INSERT INTO VyradTP (RC1, RC2, Priezv, DatNar, TP_DatPrihl, TP_DatSkonc) VALUES
    ('610001', '0001', 'Pôvodný', '1950-01-01', '2001-01-01', '2010-01-01'),
    ('610001', '0001', 'Druhý', '1950-01-01', '2002-02-02', '2010-01-01');
SELECT pg_temp.upsert_vyradtp('610002', '2001-01-05', '{"RC1_Orig": "610001", "RC2_Orig": "0001", "Datum_Orig": "2001-01-01"}');
SELECT results_eq($$SELECT RC1::text, TP_DatPrihl, Priezv::text FROM VyradTP WHERE RC1 IN ('610001', '610002') ORDER BY RC1, TP_DatPrihl$$,
                  $$VALUES ('610001', DATE '2002-02-02', 'Druhý'), ('610002', DATE '2001-01-05', 'Opravený')$$,
                  'an archive upsert naming a stored key moves that row to the new key, and only that row');
SELECT pg_temp.upsert_vyradtp('610003', '2002-02-02', '{"RC1_Orig": "610001", "RC2_Orig": " "}');
SELECT results_eq($$SELECT RC1::text, TP_DatPrihl, Priezv::text FROM VyradTP WHERE RC1 IN ('610001', '610003') ORDER BY RC1, TP_DatPrihl$$,
                  $$VALUES ('610003', DATE '2002-02-02', 'Opravený')$$,
                  'without Datum_Orig (and with a blank RC2_Orig) the row is found under the old number and the new date');
SELECT pg_temp.upsert_vyradtp('610004', '2003-03-03', '{}');
SELECT is((SELECT count(*)::int FROM VyradTP WHERE RC1 = '610004'), 1, 'a key found nowhere inserts a row');
SELECT throws_ok($$SELECT pg_temp.upsert_vyradtp('610003', '2002-02-02', '{"RC1_Orig": "610004", "Datum_Orig": "2003-03-03"}')$$,
                 '23505', NULL, 'a correction onto another row''s key is refused');
-- The other three: a correction of the birth number.
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('620001', '0001', 'Z', 'Z', '2020-01-01');
INSERT INTO VyradPP (RC1, RC2, PP_DatPrihl, PP_DatSkonc) VALUES ('620001', '0001', '2020-01-01', '2021-01-01');
INSERT INTO VyradZP (RC1, RC2, ZP_PobytOd, ZP_DatSkonc) VALUES ('620001', '0001', '2020-01-01', '2021-01-01');
SELECT test_support.call_with(r, jsonb_build_object('RC1', '620002', 'RC2', '0001', 'Priezv', 'Opravený', 'Meno', 'Z',
                                                    'DatUmr', '2020-01-01', 'PP_DatPrihl', '2020-01-01',
                                                    'PP_DatSkonc', '2021-01-01', 'ZP_PobytOd', '2020-01-01',
                                                    'ZP_DatSkonc', '2021-01-01', 'RC1_Orig', '620001', 'RC2_Orig', '0001')
                                 - CASE r WHEN 'sp_RA_UPSERT_VyradPP' THEN ARRAY['DatUmr', 'ZP_PobytOd', 'ZP_DatSkonc']
                                          WHEN 'sp_RA_UPSERT_VyradZP' THEN ARRAY['DatUmr', 'PP_DatPrihl', 'PP_DatSkonc']
                                          ELSE ARRAY['PP_DatPrihl', 'PP_DatSkonc', 'ZP_PobytOd', 'ZP_DatSkonc'] END)
  FROM unnest(ARRAY['sp_RA_UPSERT_VyradUM', 'sp_RA_UPSERT_VyradPP', 'sp_RA_UPSERT_VyradZP']) AS r;
SELECT results_eq($$SELECT (SELECT string_agg(RC1 || Priezv, ',') FROM VyradUM WHERE RC1 LIKE '62%'),
                           (SELECT string_agg(RC1 || Priezv, ',') FROM VyradPP WHERE RC1 LIKE '62%'),
                           (SELECT string_agg(RC1 || Priezv, ',') FROM VyradZP WHERE RC1 LIKE '62%')$$,
                  $$VALUES ('620002Opravený', '620002Opravený', '620002Opravený')$$,
                  'the death, temporary and abroad archives move a row to a corrected birth number');

SELECT * FROM finish();
ROLLBACK;
