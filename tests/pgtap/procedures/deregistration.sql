-- Deregistration (sp_RA_OdhlasenieTP, sp_RA_OdhlaseniePP, sp_RA_OdhlasenieZP) and cancellation of the
-- permanent residence (sp_RA_ZrusenieTP): the archive rows written, the live rows left, the person
-- removed when nothing is left, and a failure leaving nothing.
BEGIN;
SELECT plan(15);

SELECT test_support.sample_municipality();
-- 710101/0001: permanent (address 1, flat 5), temporary (address 2) and abroad residence.
-- 710202/0002: permanent residence only.   710303/0003: a temporary residence that ran out yesterday.
-- 710404/0004: permanent (address 1, flat 7, note, NevoliEP) and abroad residence.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, DatNar, ObcanSR) VALUES
    ('710101', '0001', 'Prvý', 'A', '1971-01-01', TRUE), ('710202', '0002', 'Druhý', 'B', '1971-02-02', TRUE),
    ('710303', '0003', 'Tretí', 'C', '1971-03-03', TRUE), ('710404', '0004', 'Štvrtý', 'D', '1971-04-04', TRUE);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez, DatPrihl, Pozn, Vzdel, Dovod, PorCis, Suhlas, NevoliEP) VALUES
    ('710101', '0001', 1, '5', FALSE, '2010-01-01', NULL, NULL, NULL, NULL, NULL, NULL),
    ('710202', '0002', 4, NULL, FALSE, '2011-01-01', NULL, NULL, NULL, NULL, NULL, NULL),
    ('710404', '0004', 1, '7', FALSE, '2012-01-01', 'poznámka', 3, 4, 5, 'súhlas', TRUE);
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES
    ('710101', '0001', 2, '1', '2023-01-01', current_date + 30),
    ('710303', '0003', 2, '2', '2023-01-01', current_date - 1);
INSERT INTO ZP (RC1, RC2, Obec, Stat, PobytOd) VALUES
    ('710101', '0001', 'Wien', 'Rakúsko', '2024-01-01'), ('710404', '0004', 'Praha', 'Česko', '2024-02-01');
CALL sp_Udrzba_Osoby();

CREATE FUNCTION pg_temp.register_state() RETURNS text LANGUAGE sql AS $$
    SELECT concat_ws('|', (SELECT string_agg(o::text, ';' ORDER BY o.RC1) FROM Osoby o),
                          (SELECT string_agg(t::text, ';' ORDER BY t.RC1) FROM TP t),
                          (SELECT string_agg(p::text, ';' ORDER BY p.RC1) FROM PP p),
                          (SELECT string_agg(z::text, ';' ORDER BY z.RC1) FROM ZP z),
                          (SELECT count(*)::text FROM VyradTP), (SELECT count(*)::text FROM VyradPP),
                          (SELECT count(*)::text FROM VyradZP));
$$;
CREATE FUNCTION pg_temp.odhlasenie_tp(rc1 text, rc2 text, datum date) RETURNS void LANGUAGE sql AS $$
    CALL sp_RA_OdhlasenieTP(rc1, rc2, 'Nitra', 'Staré Mesto', 'Dlhá', '5', '6b', '2', 'Nitra',
                            'Slovenská republika', '94901', FALSE, 1, 2, TRUE, 99, datum);
$$;

-- The archiving reads the code lists' names from the register's copy, not through the link: with the
-- code-list dictionary unreachable a deregistration works all the same (rolled back to the savepoint,
-- so that the tests below start from the same register).
SAVEPOINT unreachable;
ALTER SERVER linktostatcis OPTIONS (SET dbname 'crk_no_such_code_lists');
SELECT lives_ok($$SELECT pg_temp.odhlasenie_tp('710101', '0001', '2024-06-30')$$,
                'a deregistration works without the code-list dictionary');
SELECT results_eq($$SELECT TP_Obec::text, TP_Okres::text, (SELECT count(*)::int FROM TP WHERE RC1 = '710101')
                      FROM VyradTP WHERE RC1 = '710101'$$,
                  $$VALUES ('Gabčíkovo', 'Dunajská Streda', 0)$$,
                  'with the names from the register''s copy');
ROLLBACK TO SAVEPOINT unreachable;

-- sp_RA_OdhlasenieTP with a residence abroad and a temporary one.
SELECT pg_temp.odhlasenie_tp('710101', '0001', '2024-06-30');
SELECT results_eq($$SELECT (SELECT count(*) FROM VyradZP WHERE RC1 = '710101')::int,
                           (SELECT ZP_DatSkonc FROM VyradZP WHERE RC1 = '710101'),
                           (SELECT count(*) FROM VyradTP WHERE RC1 = '710101')::int,
                           (SELECT TP_DatSkonc FROM VyradTP WHERE RC1 = '710101')$$,
                  $$VALUES (1, DATE '2024-06-30', 1, DATE '2024-06-30')$$,
                  'deregistration from permanent residence archives the residence abroad and the permanent one');
SELECT results_eq($$SELECT NvTP_Obec::text, NvTP_Cast::text, NvTP_Ulica::text, NvTP_CisOrien::text, NvTP_PSC::text,
                           Vzdel_Odst::int, Dovod_Odst::int, PorCis_Odst, TP_Ulica::text, TP_CisByt::text
                      FROM VyradTP WHERE RC1 = '710101'$$,
                  $$VALUES ('Nitra', 'Staré Mesto', 'Dlhá', '6b', '94901', 1, 2, 1, 'Hlavná', '5')$$,
                  'with the new address as successor, the departure data and the year''s next report number');
SELECT results_eq($$SELECT (SELECT count(*) FROM TP WHERE RC1 = '710101')::int, (SELECT count(*) FROM ZP WHERE RC1 = '710101')::int,
                           (SELECT (TP, PP, ZP, cTP)::text FROM Osoby WHERE RC1 = '710101'),
                           test_support.rows_text($q$SELECT TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisByt,
                                                            TP_Okres, TP_Stat, TP_PSC, TP_Zahr FROM PP WHERE RC1 = '710101'$q$)$$,
                  $$VALUES (0, 0, '(f,t,f,f)', 'Nitra|Staré Mesto|Dlhá|5|6b|2|Nitra|Slovenská republika|94901|false')$$,
                  'the live rows go; the person keeps the temporary residence, which carries the new address');

-- The same without other residences: the person goes; without a permanent residence nothing happens.
SELECT pg_temp.odhlasenie_tp('710202', '0002', '2024-07-31');
SELECT results_eq($$SELECT (SELECT count(*) FROM VyradTP WHERE RC1 = '710202')::int,
                           (SELECT count(*) FROM Osoby WHERE RC1 = '710202')::int$$,
                  $$VALUES (1, 0)$$, 'a person with only a permanent residence is archived and removed');
SELECT set_config('test.before', pg_temp.register_state(), true);
SELECT pg_temp.odhlasenie_tp('710303', '0003', '2024-07-31');
SELECT is(pg_temp.register_state(), current_setting('test.before'),
          'a person with only a temporary residence is left as is');

-- sp_RA_OdhlaseniePP: a period that ran out ends on its last day unless AjNepl; the person goes with
-- the last residence.
CALL sp_RA_OdhlaseniePP('710303', '0003', '2024-08-31', FALSE);
CALL sp_RA_OdhlaseniePP('710101', '0001', '2024-08-31', TRUE);
SELECT results_eq($$SELECT RC1::text, PP_DatSkonc, PP_Obec::text, (SELECT count(*) FROM PP p WHERE p.RC1 = v.RC1)::int,
                           (SELECT count(*) FROM Osoby o WHERE o.RC1 = v.RC1)::int
                      FROM VyradPP v ORDER BY RC1$$,
                  $$VALUES ('710101', DATE '2024-08-31', 'Gabčíkovo', 0, 0), ('710303', current_date - 1, 'Gabčíkovo', 0, 0)$$,
                  'deregistration from temporary residence archives it, ends it and removes the person left without residence');

-- sp_RA_OdhlasenieZP: the person keeps the permanent residence; a second call finds nothing.
CALL sp_RA_OdhlasenieZP('710404', '0004', '2024-09-30');
SELECT set_config('test.before', pg_temp.register_state(), true);
CALL sp_RA_OdhlasenieZP('710404', '0004', '2024-10-31');
SELECT results_eq($$SELECT ZP_DatSkonc, ZP_Obec::text, (SELECT count(*) FROM ZP WHERE RC1 = '710404')::int,
                           (SELECT (TP, PP, ZP, cTP)::text FROM Osoby WHERE RC1 = '710404')
                      FROM VyradZP WHERE RC1 = '710404'$$,
                  $$VALUES (DATE '2024-09-30', 'Praha', 0, '(t,f,f,f)')$$,
                  'deregistration from residence abroad archives and deletes it; the person keeps the rest');
SELECT is(pg_temp.register_state(), current_setting('test.before'), 'and a second call changes nothing');

-- sp_RA_ZrusenieTP: exactly one TP row, without address at the office's address, with the cancelled
-- address as its previous residence; one VyradTP row with the municipality as successor.
CALL sp_RA_ZrusenieTP('710404', '0004', '2024-11-15');
SELECT results_eq(
    $$SELECT TP_Bez, IdAdresa::int, CisByt, DatPrihl, PrveTP, PrveTPIdx, PrTP_Zahr, PrTP_Obec::text, PrTP_Cast::text,
             PrTP_CisDomu::text, PrTP_Ulica::text, PrTP_CisOrien::text, PrTP_CisByt::text, PrTP_Okres::text,
             PrTP_Stat::text, PrTP_PSC::text, Pozn::text, Vzdel, Dovod, PorCis, Suhlas, ZaznamO, PoznI, NevoliEP
        FROM TP WHERE RC1 = '710404'$$,
    $$VALUES (TRUE, 3, NULL::bpchar, DATE '2024-11-15', FALSE, NULL::smallint, FALSE, 'Gabčíkovo', 'Stred', '100', 'Hlavná',
              '12b', '7', 'Dunajská Streda', 'Slovenská republika', '93005', 'poznámka', NULL::smallint,
              NULL::smallint, NULL::int, NULL::text, NULL::text, NULL::text, TRUE)$$,
    'cancellation leaves exactly one TP row, without address at the office, with the old address as previous');
SELECT results_eq(
    $$SELECT TP_DatPrihl, TP_DatSkonc, TP_Ulica::text, NvTP_Obec::text, NvTP_Okres::text, NvTP_Stat::text, NvTP_Zahr,
             NvTP_Cast, NvTP_Ulica, NvTP_CisDomu, NvTP_CisOrien, NvTP_CisByt, NvTP_PSC, Vzdel_Prist::int,
             Vzdel_Odst, PorCis_Odst
        FROM VyradTP WHERE RC1 = '710404'$$,
    $$VALUES (DATE '2012-01-01', DATE '2024-11-15', 'Hlavná', 'Gabčíkovo', 'Dunajská Streda', 'Slovenská republika',
              FALSE, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar, 3,
              NULL::smallint, NULL::int)$$,
    'and one VyradTP row with the municipality as successor');
SELECT is((SELECT (TP, PP, ZP, cTP)::text FROM Osoby WHERE RC1 = '710404'), '(t,f,f,f)', 'the person keeps the flags');

-- A cancelled residence cancelled again: archived from the office's municipality, still one TP row.
CALL sp_RA_ZrusenieTP('710404', '0004', '2024-12-01');
SELECT results_eq($$SELECT (SELECT count(*) FROM TP WHERE RC1 = '710404')::int,
                           (SELECT string_agg(TP_Obec || '/' || coalesce(TP_Ulica, '-'), ',' ORDER BY TP_DatPrihl) FROM VyradTP WHERE RC1 = '710404'),
                           (SELECT PrTP_Obec || '/' || coalesce(PrTP_Ulica, '-') FROM TP WHERE RC1 = '710404')$$,
                  $$VALUES (1, 'Gabčíkovo/Hlavná,Gabčíkovo/-', 'Gabčíkovo/-')$$,
                  'a residence without address is cancelled from the municipality alone');
SELECT set_config('test.before', pg_temp.register_state(), true);
CALL sp_RA_ZrusenieTP('710303', '0003', '2024-12-01');
SELECT is(pg_temp.register_state(), current_setting('test.before'), 'cancellation without a permanent residence changes nothing');

SELECT * FROM finish();
ROLLBACK;
