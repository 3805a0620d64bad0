-- EmptyTables: every table of the register empty afterwards, for an editor (group Power) with the
-- rights the users script gives; the dictionary usable afterwards; a failure empties nothing.
BEGIN;
SELECT plan(5);

GRANT EXECUTE ON FUNCTION EmptyTables() TO "Power";
CALL sp_CreateNewUser('empty_editor', 'x', TRUE, FALSE, FALSE);
CALL sp_CreateNewUser('empty_reader', 'x', FALSE, FALSE, FALSE);
GRANT EXECUTE ON FUNCTION EmptyTables() TO empty_reader;

-- A register with a row in each of its seventeen tables.
SELECT test_support.sample_municipality();
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES
    ('780101', '0001', 'Plný', 'A', TRUE), ('780202', '0002', 'Cudzí', 'B', FALSE), ('780303', '0003', 'Prechodný', 'C', TRUE);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez) VALUES ('780101', '0001', 1, '1', FALSE);
INSERT INTO ZP (RC1, RC2, Stat, PobytOd) VALUES ('780101', '0001', 'Rakúsko', '2024-01-01');
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES ('780303', '0003', 2, '1', '2024-01-01', '2030-01-01');
INSERT INTO cTP (RC1, RC2, IdAdresa, TP_Bez) VALUES ('780202', '0002', 4, FALSE);
CALL sp_Udrzba_Osoby();
INSERT INTO VyradTP (RC1, RC2, Priezv, DatNar, TP_DatPrihl, TP_DatSkonc) VALUES ('790101', '0001', 'Z', '1950-01-01', '2000-01-01', '2001-01-01');
INSERT INTO VyradPP (RC1, RC2, PP_DatPrihl, PP_DatSkonc) VALUES ('790101', '0001', '2000-01-01', '2001-01-01');
INSERT INTO VyradZP (RC1, RC2, ZP_PobytOd, ZP_DatSkonc) VALUES ('790101', '0001', '2000-01-01', '2001-01-01');
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('790101', '0001', 'Z', 'Z', '2020-01-01');
INSERT INTO VPreukaz (DruhVolby, DatumVolby, RC1, RC2, TP_Obec, Okrsok, DatumVydania)
    VALUES (1, '2024-09-30', '780101', '0001', 'Gabčíkovo', 1, '2024-09-01');
INSERT INTO Okrsky (Okrsok, NazVolM, IdAdresa) VALUES (1, 'Škola', 3);
INSERT INTO Okr_Def (Pc, IdentUl, IdCObce, CisDomu_Od, CisDomu_Do, Okrsok) VALUES ('01', 0, '0001', 1, 999, 1);
INSERT INTO Budovy (IdObce, IdCObce, CisDomu) VALUES ('501522', '0001', 100);

CREATE FUNCTION pg_temp.rows() RETURNS text LANGUAGE sql AS $$
    SELECT concat_ws(',', (SELECT count(*) FROM OcU), (SELECT count(*) FROM CastiObc), (SELECT count(*) FROM Ulice),
                          (SELECT count(*) FROM Adresy), (SELECT count(*) FROM Budovy), (SELECT count(*) FROM Osoby),
                          (SELECT count(*) FROM TP), (SELECT count(*) FROM PP), (SELECT count(*) FROM ZP),
                          (SELECT count(*) FROM cTP), (SELECT count(*) FROM VyradTP), (SELECT count(*) FROM VyradPP),
                          (SELECT count(*) FROM VyradZP), (SELECT count(*) FROM VyradUM), (SELECT count(*) FROM Okrsky),
                          (SELECT count(*) FROM Okr_Def), (SELECT count(*) FROM VPreukaz));
$$;
SELECT set_config('test.before', pg_temp.rows(), true);

-- A reader may not delete: the call fails and nothing is emptied.
SET SESSION AUTHORIZATION empty_reader;
SELECT test_support.outcome_of($$SELECT * FROM EmptyTables()$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome') || ' ' || pg_temp.rows(), '42501 ' || current_setting('test.before'),
          'a caller who may not empty the tables is refused and every table keeps its rows');

SET SESSION AUTHORIZATION empty_editor;
SELECT test_support.result_of($$SELECT OK::text FROM EmptyTables()$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), 'true', 'an editor empties the register and gets OK TRUE');
SELECT is(pg_temp.rows(), '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0', 'every table of the register is empty');

-- The dictionary stays usable: a new office, address and registration.
CALL sp_UPSERT_OcU('501522');
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('501522', '0001', 5);
SELECT lives_ok($$SELECT test_support.call_with('sp_RA_TP', test_support.citizen('780101', '0001')
                      || '{"IdAdresa": 1, "DatPrihl": "2024-10-01", "TP_Bez": false, "RC1_Orig": "780101", "RC2_Orig": "0001"}')$$,
                'after emptying, a person can be registered again');
SELECT is((SELECT (TP, PP, ZP, cTP)::text FROM Osoby WHERE RC1 = '780101'), '(t,f,f,f)', 'with the flags of the new residence');

SELECT * FROM finish();
ROLLBACK;
