-- The registration entry points (sp_RA_TP, sp_RA_PP, sp_RA_ZP, sp_RA_cTP) on a small municipality:
-- what each leaves in the person, residence and archive tables, the residence flags after every
-- change, and a refusal deep inside a call leaving the database exactly as before.
BEGIN;
SELECT plan(37);

SELECT test_support.sample_municipality();

-- The register's rows as one text, to compare before and after a refused call.
CREATE FUNCTION pg_temp.register_state() RETURNS text LANGUAGE sql AS $$
    SELECT concat_ws('|', (SELECT string_agg(o::text, ';' ORDER BY o.RC1, o.RC2) FROM Osoby o),
                          (SELECT string_agg(t::text, ';' ORDER BY t.RC1, t.RC2) FROM TP t),
                          (SELECT string_agg(p::text, ';' ORDER BY p.RC1, p.RC2) FROM PP p),
                          (SELECT string_agg(z::text, ';' ORDER BY z.RC1, z.RC2) FROM ZP z),
                          (SELECT string_agg(c::text, ';' ORDER BY c.RC1, c.RC2) FROM cTP c),
                          (SELECT string_agg(v::text, ';' ORDER BY v.RC1, v.RC2, v.TP_DatPrihl) FROM VyradTP v),
                          (SELECT string_agg(v::text, ';' ORDER BY v.RC1, v.RC2, v.PP_DatPrihl) FROM VyradPP v));
$$;
CREATE FUNCTION pg_temp.flags(p1 text, p2 text) RETURNS text LANGUAGE sql AS $$
    SELECT (o.TP, o.PP, o.ZP, o.cTP)::text FROM Osoby o WHERE o.RC1 = p1 AND o.RC2 = p2;
$$;
-- A permanent residence at address id with flat byt, registered on datum, under the stored number
-- orig (the new one when not given).
CREATE FUNCTION pg_temp.tp(rc1 text, rc2 text, id int, byt text, datum text, extra jsonb DEFAULT '{}')
    RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_RA_TP', test_support.citizen(rc1, rc2)
        || jsonb_build_object('IdAdresa', id, 'CisByt', byt, 'DatPrihl', datum, 'TP_Bez', FALSE,
                              'RC1_Orig', rc1, 'RC2_Orig', rc2, 'Vzdel', 2, 'Dovod', 1)
        || extra);
$$;

-- First registration, with the next report number of the year: 1 + the greatest of 2024 (9, a
-- departure); a number of another year does not count.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('600001', '0001', 'Iný', 'I', TRUE);
INSERT INTO VyradTP (RC1, RC2, DatNar, TP_DatPrihl, TP_DatSkonc, PorCis_Odst)
    VALUES ('600002', '0002', '1960-01-01', '2000-01-01', '2024-02-01', 9),
           ('600003', '0003', '1960-01-01', '2023-01-01', '2023-02-01', 40);
SELECT pg_temp.tp('700101', '0001', 1, '5', '2024-03-01', '{"SetPorCis": true, "PorCis": 77}');
SELECT results_eq($$SELECT IdAdresa::int, CisByt::text, DatPrihl, PorCis, Vzdel::int, DatZmeny FROM TP WHERE RC1 = '700101'$$,
                  $$VALUES (1, '5', DATE '2024-03-01', 10, 2, NULL::date)$$,
                  'sp_RA_TP registers the permanent residence with the next report number of its year');
SELECT is(pg_temp.flags('700101', '0001'), '(t,f,f,f)', 'and the person with the TP flag');
SELECT is((SELECT Priezv::text || '/' || ManzMeno FROM Osoby WHERE RC1 = '700101'), 'Novák/Eva',
          'and all person values');

-- A change: the same row, values rewritten (an empty PorCis included when SetPorCis is false).
SELECT pg_temp.tp('700101', '0001', 1, '6', '2024-03-01', '{"SetPorCis": false, "PorCis": null, "Vzdel": null}');
SELECT results_eq($$SELECT count(*)::int, min(CisByt)::text, min(PorCis), min(Vzdel), min(DatZmeny) FROM TP WHERE RC1 = '700101'$$,
                  $$VALUES (1, '6', NULL::int, NULL::smallint, current_date)$$,
                  'a change rewrites the one TP row, empty values included, and dates it');
SELECT pg_temp.tp('700101', '0001', 1, '6', '2024-03-01', '{"PorCis": 12}');
SELECT is((SELECT PorCis FROM TP WHERE RC1 = '700101'), 12, 'without SetPorCis the given number is stored');

-- A corrected birth number: the person, the TP row and the ZP row move to the new number.
INSERT INTO ZP (RC1, RC2, Stat, PobytOd) VALUES ('700101', '0001', 'Rakúsko', '2024-04-01');
SELECT pg_temp.tp('700102', '0002', 1, '6', '2024-03-01', '{"RC1_Orig": "700101", "RC2_Orig": "0001", "PorCis": 12}');
SELECT results_eq($$SELECT (SELECT count(*) FROM Osoby WHERE RC1 IN ('700101', '700102'))::int,
                           (SELECT count(*) FROM TP WHERE RC1 IN ('700101', '700102'))::int,
                           (SELECT string_agg(RC1 || RC2, ',') FROM Osoby WHERE RC1 IN ('700101', '700102')),
                           (SELECT string_agg(RC1 || RC2, ',') FROM TP WHERE RC1 IN ('700101', '700102')),
                           (SELECT string_agg(RC1 || RC2, ',') FROM ZP WHERE RC1 IN ('700101', '700102'))$$,
                  $$VALUES (1, 1, '7001020002', '7001020002', '7001020002')$$,
                  'a corrected birth number leaves one person and one TP row, under the new number, and moves ZP');
SELECT is(pg_temp.flags('700102', '0002'), '(t,f,t,f)', 'the flags follow the person to the new number');

-- A move within the municipality: the old residence archived with the new address as successor.
SELECT pg_temp.tp('700102', '0002', 4, '7', '2024-06-01', '{"StahVObci": true, "SetPorCis": true}');
SELECT results_eq(
    $$SELECT TP_DatPrihl, TP_DatSkonc, TP_Obec::text, TP_Cast::text, TP_Ulica::text, TP_CisDomu, TP_CisOrien,
             TP_CisOrienZn::text, TP_CisByt::text, TP_Okres::text, TP_PSC::text, TP_PCD::text, PorCis_Prist,
             NvTP_Obec::text, NvTP_Cast::text, NvTP_Ulica::text, NvTP_CisDomu::text, NvTP_CisOrien::text,
             NvTP_CisByt::text, NvTP_Okres::text, NvTP_Stat::text, NvTP_PSC::text, NvTP_Zahr, PorCis_Odst,
             Priezv::text, ManzMeno::text, ObcanSR
        FROM VyradTP WHERE RC1 = '700102'$$,
    $$VALUES (DATE '2024-03-01', DATE '2024-06-01', 'Gabčíkovo', 'Stred', 'Hlavná', 100, 12, 'b', '6',
              'Dunajská Streda', '93005', 'PCD100', 12, 'Gabčíkovo', 'Stred', 'Hlavná', '102', '14', '7',
              'Dunajská Streda', 'Slovenská republika', '93005', FALSE, NULL::int, 'Novák', 'Eva', TRUE)$$,
    'a move archives the old residence with the new address as its successor and the new date as its end');
SELECT results_eq($$SELECT IdAdresa::int, CisByt::text, DatPrihl, PorCis FROM TP WHERE RC1 = '700102'$$,
                  $$VALUES (4, '7', DATE '2024-06-01', 13)$$,
                  'and the TP row holds the new address, with the next number of the year');

-- A move to a residence without address: the successor is the office's municipality and district.
SELECT pg_temp.tp('700102', '0002', 3, NULL, '2024-08-01', '{"StahVObci": true, "TP_Bez": true}');
SELECT results_eq($$SELECT NvTP_Obec::text, NvTP_Okres::text, NvTP_Stat::text, NvTP_Cast, NvTP_Ulica, NvTP_CisDomu,
                           NvTP_CisOrien, NvTP_CisByt, NvTP_PSC
                      FROM VyradTP WHERE RC1 = '700102' AND TP_DatPrihl = '2024-06-01'$$,
                  $$VALUES ('Gabčíkovo', 'Dunajská Streda', 'Slovenská republika', NULL::bpchar, NULL::bpchar,
                            NULL::bpchar, NULL::bpchar, NULL::bpchar, NULL::bpchar)$$,
                  'a move to a residence without address names the municipality as successor');
SELECT throws_ok($$SELECT pg_temp.tp('700102', '0002', 40000, NULL, '2024-09-01', '{"StahVObci": true}')$$,
                 '22003', 'sp_RA_TP_StahVObci: the address identifier 40000 does not fit TP.IdAdresa (at most 32767)',
                 'a new address beyond a Short is refused by name');

-- A registered foreigner becomes a citizen: the cTP row goes, the TP row comes.
CREATE FUNCTION pg_temp.ctp(rc1 text, rc2 text, extra jsonb DEFAULT '{}') RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_RA_cTP', jsonb_build_object(
        'RC1', rc1, 'RC2', rc2, 'Priezv', 'Müller', 'Meno', 'Hans', 'DatNar', '1980-01-01', 'Pohlavie', 'M',
        'ObcanSR', FALSE, 'ObcanEU', TRUE, 'StatObc', 'DE', 'COP', 'X1', 'TP_Bez', FALSE, 'IdAdresa', 2,
        'CisByt', '1', 'Volby', TRUE, 'RC1_Orig', rc1, 'RC2_Orig', rc2) || extra);
$$;
SELECT pg_temp.ctp('800101', '0001');
SELECT is(pg_temp.flags('800101', '0001'), '(f,f,f,t)', 'sp_RA_cTP registers a foreigner with the cTP flag');
SELECT throws_ok($$SELECT pg_temp.tp('800101', '0001', 4, '1', '2024-05-01', '{"PrveTP": true, "PrveTPIdx": 0, "ObcanSR": false}')$$,
                 'R2543', 'Osoba je evidovaná ako cudzinec',
                 'a first residence for another reason than citizenship is refused for a foreigner');
SELECT is((SELECT count(*)::int FROM cTP WHERE RC1 = '800101'), 1, 'and the foreigner row stays');
SELECT pg_temp.tp('800101', '0001', 4, '1', '2024-05-01', '{"PrveTP": true, "PrveTPIdx": 1, "Priezv": "Müller"}');
SELECT results_eq($$SELECT (SELECT count(*) FROM cTP WHERE RC1 = '800101')::int,
                           (SELECT PrveTPIdx FROM TP WHERE RC1 = '800101')::int,
                           (SELECT ObcanSR FROM Osoby WHERE RC1 = '800101')$$,
                  $$VALUES (0, 1, TRUE)$$,
                  'on acquiring citizenship the foreigner row goes and the first permanent residence is stored');
SELECT is(pg_temp.flags('800101', '0001'), '(t,f,f,f)', 'and the flags say so');

-- A refusal deep inside leaves nothing: the person upsert and the archive ran before the TP row was
-- refused (a TP at the person's temporary address and flat).
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES ('800101', '0001', 2, '9', '2024-01-01', '2030-01-01');
SELECT set_config('test.before', pg_temp.register_state(), true);
SELECT throws_ok($$SELECT pg_temp.tp('800101', '0001', 2, '9', '2024-07-01', '{"StahVObci": true, "Priezv": "Zmenený"}')$$,
                 'R2513', NULL, 'the refusal of the TP row reaches the caller');
SELECT is(pg_temp.register_state(), current_setting('test.before'), 'and the register is exactly as before the call');
-- Inside a transaction the caller keeps using: the refused call leaves nothing, the caller's work stays.
CREATE FUNCTION pg_temp.caller() RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    UPDATE Osoby SET Meno = 'Volajúci' WHERE RC1 = '600001';
    BEGIN
        PERFORM pg_temp.tp('800101', '0001', 2, '9', '2024-07-01', '{"StahVObci": true}');
    EXCEPTION WHEN SQLSTATE 'R2513' THEN
        NULL;
    END;
    RETURN (SELECT Meno FROM Osoby WHERE RC1 = '600001');
END $$;
SELECT is(pg_temp.caller(), 'Volajúci', 'a caller''s own work in the same transaction stays');
SELECT is((SELECT count(*)::int FROM VyradTP WHERE RC1 = '800101'), 0, 'while nothing of the refused call is archived');

-- The permanent address is copied onto the temporary residence by sp_RA_TP.
SELECT pg_temp.tp('800101', '0001', 1, '3', '2024-05-01', '{"PrveTP": true, "PrveTPIdx": 1}');
SELECT results_eq($$SELECT TP_Obec::text, TP_Cast::text, TP_Ulica::text, TP_CisDomu::text, TP_CisOrien::text, TP_CisByt::text,
                           TP_Okres::text, TP_Stat::text, TP_PSC::text, TP_Zahr FROM PP WHERE RC1 = '800101'$$,
                  $$VALUES ('Gabčíkovo', 'Stred', 'Hlavná', '100', '12b', '3', 'Dunajská Streda', 'Slovenská republika', '93005', FALSE)$$,
                  'sp_RA_TP writes the permanent address onto the person''s temporary residence');

-- sp_RA_PP: registration and the extension of a period (PredlzPP) archiving the current one.
CREATE FUNCTION pg_temp.pp(rc1 text, rc2 text, od text, do_ text, extra jsonb DEFAULT '{}') RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_RA_PP', test_support.citizen(rc1, rc2)
        || jsonb_build_object('IdAdresa', 4, 'CisByt', '2', 'DatPrihl', od, 'PP_Do', do_, 'TP_Obec', 'Trnava',
                              'TP_Stat', 'Slovenská republika', 'PP_Pozn', 'pozn', 'RC1_Orig', rc1, 'RC2_Orig', rc2)
        || extra);
$$;
SELECT pg_temp.pp('710101', '0001', '2023-01-01', (current_date - 1)::text);
SELECT is(pg_temp.flags('710101', '0001'), '(f,t,f,f)', 'sp_RA_PP registers a temporary residence with the PP flag');
SELECT pg_temp.pp('710101', '0001', '2024-02-01', (current_date + 100)::text, '{"PredlzPP": true}');
SELECT pg_temp.pp('710101', '0001', (current_date + 10)::text, (current_date + 200)::text, '{"PredlzPP": true}');
SELECT results_eq($$SELECT PP_DatPrihl, PP_Do, PP_DatSkonc, PP_Obec::text, PP_Ulica::text, PP_CisOrien, TP_Obec::text, PP_Pozn::text
                      FROM VyradPP WHERE RC1 = '710101' ORDER BY PP_DatPrihl$$,
                  $$VALUES (DATE '2023-01-01', current_date - 1, current_date - 1, 'Gabčíkovo', 'Hlavná', 14, 'Trnava', 'pozn'),
                           (DATE '2024-02-01', current_date + 100, current_date + 10, 'Gabčíkovo', 'Hlavná', 14, 'Trnava', 'pozn')$$,
                  'an extension archives an expired period at its own end and a current one at the new start');
SELECT results_eq($$SELECT count(*)::int, min(DatPrihl), min(PP_Do) FROM PP WHERE RC1 = '710101'$$,
                  $$VALUES (1, current_date + 10, current_date + 200)$$, 'and PP holds one row, the new period');

-- sp_RA_ZP with and without UpdOsoby.
CREATE FUNCTION pg_temp.zp(rc1 text, rc2 text, upd boolean, priezv text) RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_RA_ZP', (test_support.citizen(rc1, rc2) - 'ObcanEU')
        || jsonb_build_object('UpdOsoby', upd, 'Priezv', priezv, 'ObcanEU', FALSE, 'PobytOd', '2024-01-01',
                              'PobytDo', '2025-01-01', 'Obec', 'Wien', 'Stat', 'Rakúsko', 'ZP_Pozn', 'práca',
                              'RC1_Orig', rc1, 'RC2_Orig', rc2));
$$;
SELECT pg_temp.tp('720101', '0001', 1, '8', '2024-01-01');
SELECT pg_temp.zp('720101', '0001', FALSE, 'Iné Priezvisko');
SELECT results_eq($$SELECT o.Priezv::text, z.Obec::text, z.Stat::text, z.Pozn::text, z.PobytDo FROM Osoby o JOIN ZP z USING (RC1, RC2) WHERE o.RC1 = '720101'$$,
                  $$VALUES ('Novák', 'Wien', 'Rakúsko', 'práca', DATE '2025-01-01')$$,
                  'sp_RA_ZP without UpdOsoby writes the residence abroad and leaves the person''s values');
SELECT is(pg_temp.flags('720101', '0001'), '(t,f,t,f)', 'the ZP triggers set the ZP flag');
SELECT pg_temp.zp('720101', '0001', TRUE, 'Iné Priezvisko');
SELECT is((SELECT Priezv::text FROM Osoby WHERE RC1 = '720101'), 'Iné Priezvisko', 'with UpdOsoby it writes the person too');
SELECT throws_ok($$SELECT pg_temp.zp('720199', '0001', FALSE, 'X')$$, 'R2522', NULL,
                 'a residence abroad without a permanent residence is refused');

-- sp_RA_cTP clears the 29 person values it does not take.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, Narodnost, RodStav, Svojpravny, Trest, VydalOP, ManzRC1,
                   ManzPriezv, DatZmRodStav, OtecRC1, OtecMeno, MatkaRodena, MatkaTitulZa, KodZastupca, Zastupca)
    VALUES ('810101', '0001', 'Smith', 'John', FALSE, 'anglická', 'Z', TRUE, 1, 'UK', '815101', 'Smith',
            '2000-01-01', '500101', 'Tom', 'Brown', 'PhD.', 3, 'nikto');
SELECT pg_temp.ctp('810101', '0001', '{"Priezv": "Smith", "Meno": "John", "StatObc": "GB"}');
SELECT is((SELECT num_nonnulls(Narodnost, RodStav, Svojpravny, Trest, VydalOP, ManzRC1, ManzRC2, ManzPriezv,
                               ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2,
                               OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2,
                               MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca)
             FROM Osoby WHERE RC1 = '810101'), 0, 'sp_RA_cTP clears the 29 person values it does not take');
SELECT results_eq($$SELECT o.StatObc::text, c.IdAdresa::int, c.Volby FROM Osoby o JOIN cTP c USING (RC1, RC2) WHERE o.RC1 = '810101'$$,
                  $$VALUES ('GB', 2, TRUE)$$, 'and writes the 17 it takes and the foreigner row');
SELECT is(pg_temp.flags('810101', '0001'), '(f,f,f,t)', 'with the cTP flag');
SELECT throws_ok($$SELECT pg_temp.ctp('720101', '0001', '{"ObcanSR": true}')$$, 'R2553', NULL,
                 'a foreigner row for a registered citizen is refused');

-- Removal: the last residence gone, the person goes; a remaining one keeps the person.
DELETE FROM ZP WHERE RC1 = '720101';
SELECT is(pg_temp.flags('720101', '0001'), '(t,f,f,f)', 'ending the residence abroad clears the ZP flag');
DELETE FROM TP WHERE RC1 = '720101';
SELECT is((SELECT count(*)::int FROM Osoby WHERE RC1 = '720101'), 0, 'ending the last residence removes the person');
DELETE FROM cTP WHERE RC1 = '810101';
SELECT is((SELECT count(*)::int FROM Osoby WHERE RC1 = '810101'), 0, 'so does ending a foreigner''s residence');

-- Over-long values are refused, not cut.
SELECT throws_ok($$SELECT pg_temp.tp('7001011', '0001', 1, '5', '2024-03-01')$$, '22001', NULL,
                 'an over-long birth number is refused');
SELECT throws_ok($$SELECT pg_temp.tp('730101', '0001', 1, '5555', '2024-03-01')$$, '22001', NULL,
                 'an over-long flat number is refused');

SELECT * FROM finish();
ROLLBACK;
