-- sp_RA_Pobyty: a person's residence flags follow the residence tables; a person with none is deleted.
BEGIN;
SELECT plan(9);

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1), ('500011', '0001', 2);
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES
    ('700001', '0001', 'Všade', 'A', TRUE), ('700002', '0002', 'Prechodný', 'B', TRUE),
    ('700003', '0003', 'Trvalý', 'C', TRUE), ('700004', '0004', 'Nikde', 'D', TRUE),
    ('700005', '0005', 'Nie', 'Občan', FALSE), ('800001', '0001', 'Cudzinec', 'E', FALSE);
INSERT INTO TP (RC1, RC2, IdAdresa) VALUES ('700001', '0001', 1), ('700003', '0003', 1), ('700005', '0005', 1);
INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do) VALUES
    ('700001', '0001', 2, '2020-01-01', '2030-01-01'), ('700002', '0002', 2, '2020-01-01', '2030-01-01');
INSERT INTO ZP (RC1, RC2, Stat) VALUES ('700001', '0001', 'Rakúsko');
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('800001', '0001', 2);
-- Flags that say nothing (NULL) or the opposite of the rows, as the maintenance may find them.
UPDATE Osoby SET TP = NULL, PP = NULL, ZP = NULL, cTP = NULL WHERE RC1 NOT IN ('700004', '700005');
UPDATE Osoby SET TP = TRUE, PP = TRUE, ZP = TRUE, cTP = TRUE WHERE RC1 = '700004';

CREATE TEMP TABLE cases (rc1 text, rc2 text, expected text);
INSERT INTO cases VALUES
    ('700001', '0001', '(t,t,t,f)'),
    ('700002', '0002', '(f,t,f,f)'),
    ('700003', '0003', '(t,f,f,f)'),
    ('800001', '0001', '(f,f,f,t)'),
    ('700004', '0004', NULL);
CREATE FUNCTION pg_temp.flags(p1 text, p2 text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_RA_Pobyty(p1, p2);
    RETURN (SELECT (o.TP, o.PP, o.ZP, o.cTP)::text FROM Osoby o WHERE o.RC1 = p1 AND o.RC2 = p2);
END $$;
SELECT is(pg_temp.flags(rc1, rc2), expected,
          'sp_RA_Pobyty ' || rc1 || '/' || rc2 || CASE WHEN expected IS NULL THEN ' deletes the person' ELSE '' END)
  FROM cases ORDER BY rc1;

SELECT lives_ok($$CALL sp_RA_Pobyty('799999', '0009')$$, 'a birth number not in Osoby is left alone');
SELECT is((SELECT count(*)::int FROM Osoby), 5, 'and nobody else was deleted');
-- No handler: a refusal by the person triggers (a non-citizen with a TP row) fails the call.
SELECT throws_ok($$CALL sp_RA_Pobyty('700005', '0005')$$, 'R2522', NULL, 'a refusal of the person row reaches the caller');
SELECT throws_ok($$CALL sp_RA_Pobyty('7000011', '0001')$$, '22001', NULL, 'an over-long birth number is refused');

SELECT * FROM finish();
ROLLBACK;
