-- Voter cards (sp_VPreukaz, sp_UPSERT_VPreukaz), the district mode (sp_Okrsky_Def) and the
-- municipality code (sp_UPSERT_OcU).
BEGIN;
SELECT plan(18);

-- sp_UPSERT_OcU on an empty office table inserts the row, which the office triggers complete.
CALL sp_UPSERT_OcU('501522');
SELECT results_eq($$SELECT count(*)::int, min(KodObce)::text, bool_and(Udrzba), min(Version_Major) IS NOT NULL FROM OcU$$,
                  $$VALUES (1, '501522', TRUE, TRUE)$$,
                  'sp_UPSERT_OcU on an empty table inserts one row with the code');
DELETE FROM OcU;

SELECT test_support.sample_municipality();
-- Districts stored on the addresses (mode 2): 5 on address 1, 7 on the office's address 3, none on 4.
UPDATE Adresy SET Okrsok = CASE IdAdresa WHEN 1 THEN 5 WHEN 2 THEN 6 WHEN 3 THEN 7 END;
-- 760101/0001 citizen at address 1, flat 5; 760202/0002 citizen without address; 760303/0003 foreigner
-- at address 4, flat 3; 760404/0004 citizen with only a temporary residence.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ObcanSR) VALUES
    ('760101', '0001', 'Volič', 'Adam', 'Volič', 'Ing.', 'PhD.', '1976-01-01', TRUE),
    ('760202', '0002', 'Bezdomová', 'Beáta', NULL, NULL, NULL, '1976-02-02', TRUE),
    ('760303', '0003', 'Müller', 'Hans', NULL, NULL, NULL, '1976-03-03', FALSE),
    ('760404', '0004', 'Prechodná', 'Dana', NULL, NULL, NULL, '1976-04-04', TRUE);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez, DatPrihl) VALUES
    ('760101', '0001', 1, '5', FALSE, '2000-01-01'), ('760202', '0002', 3, NULL, TRUE, '2000-01-01');
INSERT INTO cTP (RC1, RC2, IdAdresa, CisByt, TP_Bez) VALUES ('760303', '0003', 4, '3', FALSE);
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES ('760404', '0004', 2, '1', '2020-01-01', '2030-01-01');
CALL sp_Udrzba_Osoby();

CREATE TEMP TABLE cards (rc1 text, rc2 text, outcome text, card text, what text);
INSERT INTO cards VALUES
    ('760101', '0001', 'ok', 'Volič|Adam|Volič|Ing.|PhD.|1976-01-01|true|false|Gabčíkovo|Stred|100|Hlavná|12|b|5|PCD100|93005|Dunajská Streda|5',
     'a citizen''s card holds the permanent address and its district'),
    ('760202', '0002', 'ok', 'Bezdomová|Beáta|NULL|NULL|NULL|1976-02-02|true|true|Gabčíkovo|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|Dunajská Streda|7',
     'a residence without address gives the municipality and district, no street or numbers, and the office''s district'),
    ('760303', '0003', 'ok', 'Müller|Hans|NULL|NULL|NULL|1976-03-03|false|false|Gabčíkovo|Stred|102|Hlavná|14|NULL|3|NULL|93005|Dunajská Streda|0',
     'a foreigner''s card holds the foreigner''s address, district 0 where the address has none'),
    ('760404', '0004', 'R2502 Osoba s rodným číslom 760404/0004 nie je prihlásená na trvalý pobyt v obci', NULL,
     'a citizen without permanent residence is refused'),
    ('769999', '0009', 'R2502 Osoba s rodným číslom 769999/0009 nie je evidovaná v evidencii cudzincov', NULL,
     'a birth number not in the register is refused as a non-citizen without foreigner''s residence');
SELECT is(test_support.attempt(format('CALL sp_VPreukaz(%L, %L, 1, %L, %L, %L)', rc1, rc2, '2024-09-30', 'A-' || rc1,
                                      '2024-09-01')),
          outcome, 'sp_VPreukaz: ' || what || ' (outcome)')
  FROM cards;
CALL sp_VPreukaz('760101', '0001', 1, '2024-09-30', 'A-760101', '2024-09-01');
CALL sp_VPreukaz('760202', '0002', 1, '2024-09-30', 'A-760202', '2024-09-01');
CALL sp_VPreukaz('760303', '0003', 1, '2024-09-30', 'A-760303', '2024-09-01');
SELECT is(test_support.rows_text(format($$SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ObcanSR, TP_Bez,
                                                 TP_Obec, TP_Cast, TP_CisDomu, TP_Ulica, TP_CisOrien, TP_CisOrienZn,
                                                 TP_CisByt, TP_PCD, TP_PSC, TP_Okres, Okrsok
                                            FROM VPreukaz WHERE RC1 = %L$$, rc1)),
          card, 'sp_VPreukaz: ' || what)
  FROM cards WHERE card IS NOT NULL;

-- A second card for the same election replaces the first.
CALL sp_VPreukaz('760101', '0001', 1, '2024-09-30', 'B-760101', '2024-09-15');
SELECT is(test_support.rows_text($$SELECT count(*), min(CisloPreukazu), min(DatumVydania) FROM VPreukaz WHERE RC1 = '760101'$$),
          '1|B-760101|2024-09-15', 'issuing a card again for the same election leaves one card, the second');

-- sp_UPSERT_VPreukaz without key-correction values inserts; a second insert for the same election is
-- refused by the key; with them the card moves.
CREATE FUNCTION pg_temp.upsert_card(datum text, orig jsonb) RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_UPSERT_VPreukaz', jsonb_build_object(
        'RC1', '760101', 'RC2', '0001', 'Priezv', 'Volič', 'Meno', 'Adam', 'TP_Obec', 'Gabčíkovo', 'Okrsok', 5,
        'DruhVolby', 4, 'DatumVolby', datum, 'CisloPreukazu', 'C-1', 'DatumVydania', '2024-03-01') || orig);
$$;
SELECT pg_temp.upsert_card('2024-03-23', '{"RC1_Orig": "760101", "RC2_Orig": "0001", "DruhVolby_Orig": 4}');
SELECT is((SELECT count(*)::int FROM VPreukaz WHERE DruhVolby = 4), 1, 'an upsert with a key-correction value empty inserts');
SELECT throws_ok($$SELECT pg_temp.upsert_card('2024-03-23', '{}')$$, '23505', NULL,
                 'a second card of the same person and election is refused');
SELECT pg_temp.upsert_card('2024-04-06', '{"RC1_Orig": "760101", "RC2_Orig": "0001", "DruhVolby_Orig": 4, "DatumVolby_Orig": "2024-03-23"}');
SELECT is(test_support.rows_text($$SELECT DatumVolby FROM VPreukaz WHERE DruhVolby = 4$$), '2024-04-06',
          'with the card''s key given the card moves to the corrected date');

-- sp_Okrsky_Def: in modes 2 and 3 the stored districts stay; in mode 0 every address is district 1,
-- in mode 1 the rules of Okr_Def decide (the address trigger stores what udf_Okrsok gives).
INSERT INTO Okr_Def (Pc, IdentUl, IdCObce, CisDomu_Od, CisDomu_Do, CisDomu_P, CisDomu_N, Okrsok)
    VALUES ('01', 0, '0001', 100, 101, TRUE, TRUE, 4);
CREATE FUNCTION pg_temp.districts_after(mode int) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    UPDATE OcU SET OkrskyDef = mode;
    CALL sp_Okrsky_Def();
    RETURN (SELECT string_agg(coalesce(Okrsok::text, '-'), ',' ORDER BY IdAdresa) FROM Adresy);
END $$;
CREATE TEMP TABLE modes (mode int, districts text, what text);
INSERT INTO modes VALUES
    (3, '5,6,7,-', 'mode 3 keeps the districts stored on the addresses'),
    (2, '5,6,7,-', 'so does mode 2'),
    (1, '4,4,-,-', 'mode 1 gives each address the district of its rule, none without one'),
    (0, '1,1,1,1', 'mode 0 makes every address district 1');
SELECT is(pg_temp.districts_after(mode), districts, 'sp_Okrsky_Def: ' || what) FROM modes;

-- sp_UPSERT_OcU on a filled table changes only the code.
SELECT set_config('test.office', (SELECT (o.vObci, o.IdAdresa, o.OkrskyDef, o.Udrzba, o.Mensiny)::text FROM OcU o), true);
CALL sp_UPSERT_OcU('501433');
SELECT results_eq($$SELECT count(*)::int, min(KodObce)::text, min((o.vObci, o.IdAdresa, o.OkrskyDef, o.Udrzba, o.Mensiny)::text),
                           (SELECT string_agg(DISTINCT IdObce, ',') FROM Adresy)
                      FROM OcU o$$,
                  format($$VALUES (1, '501433', %L, '501433')$$, current_setting('test.office')),
                  'sp_UPSERT_OcU on a filled table changes only the code, which the addresses follow');

SELECT * FROM finish();
ROLLBACK;
