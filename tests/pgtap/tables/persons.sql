-- The person triggers: refusals by birth number, DatZmeny, and names copied to children and spouses.
BEGIN;
SELECT plan(29);

-- Runs one statement and tells how it ended: 'ok', or the SQLSTATE and message of its refusal.
CREATE FUNCTION pg_temp.outcome(sql text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sql;
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END $$;

-- Residence and archive rows of birth numbers that are not (yet) persons: written with triggers and
-- rules switched off, to reach states the register's own writes cannot.
SET LOCAL session_replication_role = replica;
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('111111', '1111', 'Mŕtvy', 'Ján', '2020-01-01');
INSERT INTO TP (RC1, RC2, IdAdresa) VALUES ('222222', '2222', 1), ('12', '34', 1);
INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do) VALUES ('333333', '3333', 1, '2020-01-01', '2030-01-01');
INSERT INTO ZP (RC1, RC2) VALUES ('444444', '4444');
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('555555', '5555', 1), ('666666', '6666', 1);
SET LOCAL session_replication_role = origin;

CREATE TEMP TABLE insert_cases (no int, rc1 text, rc2 text, obcan text, expected text);
INSERT INTO insert_cases VALUES
    (1, '111111', '1111', 'TRUE',  'R2531 Rodné číslo 111111/1111 už existuje v evidencii zomrelých'),
    (2, '111111', '1111', 'FALSE', 'R2531 Rodné číslo 111111/1111 už existuje v evidencii zomrelých'),
    (3, '222222', '2222', 'FALSE', 'R2522 Rodné číslo 222222/2222 už existuje v tabuľke TP'),
    (4, '333333', '3333', 'NULL',  'R2523 Rodné číslo 333333/3333 už existuje v tabuľke PP'),
    (5, '444444', '4444', 'FALSE', 'R2524 Rodné číslo 444444/4444 už existuje v tabuľke ZP'),
    (6, '555555', '5555', 'FALSE', 'ok'),
    (7, '666666', '6666', 'TRUE',  'R2531 Rodné číslo 666666/6666 už existuje v tabuľke cTP'),
    (8, '12', '34', 'NULL',        'R2522 Rodné číslo 12/34 už existuje v tabuľke TP'),
    (9, '222222', '2222', 'TRUE',  'ok'),
    (10, '222222', '2222', 'TRUE', '23505 duplicate key value violates unique constraint "osoby_osoby_rc"');
SELECT is(pg_temp.outcome(format(
              'INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES (%L, %L, %L, %L, %s)',
              rc1, rc2, 'Priezvisko', 'Meno', obcan)),
          expected, 'insert case ' || no || ': ' || rc1 || '/' || rc2 || ' ObcanSR ' || obcan)
  FROM insert_cases ORDER BY no;

-- A refusal leaves nothing of the statement, also the rows before the refused one.
SELECT is(pg_temp.outcome($$INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR)
                            VALUES ('777777', '7777', 'A', 'B', TRUE), ('666666', '6666', 'C', 'D', TRUE)$$),
          'R2531 Rodné číslo 666666/6666 už existuje v tabuľke cTP', 'a statement refused on its second row');
SELECT is((SELECT count(*)::int FROM Osoby WHERE RC1 = '777777'), 0, 'leaves no row of its first');

-- Updates: 222222/2222 is a citizen with a TP row, 555555/5555 a foreigner with a cTP row.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('888888', '8888', 'Iný', 'Peter', TRUE);
CREATE TEMP TABLE update_cases (no int, sql text, expected text);
INSERT INTO update_cases VALUES
    (1, $$UPDATE Osoby SET Meno = 'Jozef' WHERE RC1 = '222222'$$, 'ok'),
    (2, $$UPDATE Osoby SET ObcanSR = FALSE WHERE RC1 = '222222'$$, 'R2522 Rodné číslo 222222/2222 už existuje v tabuľke TP'),
    (3, $$UPDATE Osoby SET ObcanSR = TRUE WHERE RC1 = '555555'$$, 'R2531 Rodné číslo 555555/5555 už existuje v tabuľke cTP'),
    (4, $$UPDATE Osoby SET RC1 = '222222', RC2 = '2222' WHERE RC1 = '888888'$$, 'R2521 Rodné číslo 222222/2222 už existuje v tabuľke Osoby'),
    (5, $$UPDATE Osoby SET RC1 = '111111', RC2 = '1111' WHERE RC1 = '888888'$$, 'R2531 Rodné číslo 111111/1111 už existuje v evidencii zomrelých'),
    (6, $$UPDATE Osoby SET RC1 = '444444', RC2 = '4444' WHERE RC1 = '888888'$$, 'R2524 Rodné číslo 444444/4444 už existuje v tabuľke ZP'),
    (7, $$UPDATE Osoby SET RC1 = '999999', RC2 = '9999', DatZmeny = '2001-01-01' WHERE RC1 = '888888'$$, 'ok'),
    -- a citizen's new birth number is checked against TP, PP and ZP only, not against cTP
    (8, $$UPDATE Osoby SET RC1 = '666666', RC2 = '6666', DatZmeny = '2001-01-01' WHERE RC1 = '999999'$$, 'ok');
SELECT is(pg_temp.outcome(sql), expected, 'update case ' || no) FROM update_cases ORDER BY no;
SELECT is((SELECT DatZmeny FROM Osoby WHERE RC1 = '666666'), current_date, 'every update sets DatZmeny to today, whatever it gives');

-- Names follow the person into the children's and the spouse's fields.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, MatkaRC1, MatkaRC2, OtecRC1, OtecRC2, DatZmeny)
VALUES ('010101', '0001', 'Dieťa', 'Anna', TRUE, '700101', '1111', '700101', '2222', '2001-01-01');
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, ObcanSR, ManzRC1, ManzRC2)
VALUES ('700101', '1111', 'Matka', 'Eva', 'Rodná', 'Ing.', 'PhD.', TRUE, '700101', '2222');
SELECT results_eq($$SELECT MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, DatZmeny
                      FROM Osoby WHERE RC1 = '010101'$$,
                  $$VALUES ('Matka'::char(36), 'Eva'::char(24), 'Rodná'::char(36), 'Ing.'::char(10), 'PhD.'::char(10),
                            current_date)$$,
                  'inserting a mother copies her names into her child, an update that dates the child today');
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, ManzRC1, ManzRC2)
VALUES ('700101', '2222', 'Otec', 'Karol', TRUE, '700101', '1111');
SELECT results_eq($$SELECT OtecPriezv, OtecMeno FROM Osoby WHERE RC1 = '010101'$$,
                  $$VALUES ('Otec'::char(36), 'Karol'::char(24))$$, 'inserting a father copies his names into his child');
SELECT results_eq($$SELECT ManzPriezv, ManzMeno FROM Osoby WHERE RC2 = '1111' AND RC1 = '700101'$$,
                  $$VALUES ('Otec'::char(36), 'Karol'::char(24))$$, 'and into his spouse, who names him');
SELECT results_eq($$SELECT ManzPriezv, ManzMeno FROM Osoby WHERE RC2 = '2222' AND RC1 = '700101'$$,
                  $$VALUES ('Matka'::char(36), 'Eva'::char(24))$$,
                  'the spouse''s update brings her names back into the new father');

UPDATE Osoby SET RC1 = '700102', RC2 = '3333', Priezv = 'Otecko' WHERE RC1 = '700101' AND RC2 = '2222';
SELECT results_eq($$SELECT OtecRC1, OtecRC2, OtecPriezv, OtecMeno FROM Osoby WHERE RC1 = '010101'$$,
                  $$VALUES ('700102'::char(6), '3333'::char(4), 'Otecko'::char(36), 'Karol'::char(24))$$,
                  'a father''s new birth number and surname reach his child');
SELECT results_eq($$SELECT ManzRC1, ManzRC2, ManzPriezv FROM Osoby WHERE RC1 = '700101' AND RC2 = '1111'$$,
                  $$VALUES ('700102'::char(6), '3333'::char(4), 'Otecko'::char(36))$$,
                  'and his spouse; the two spouses naming each other do not loop');
UPDATE Osoby SET Priezv = 'Matka2' WHERE RC1 = '700101' AND RC2 = '1111';
SELECT results_eq($$SELECT ManzPriezv FROM Osoby WHERE RC1 = '700102'$$,
                  $$VALUES ('Matka2'::char(36))$$, 'the spouse''s change comes back the other way');

-- A temporary table of the same name does not stand in for the register's own when the insert trigger's
-- condition asks whether a new person could be refused.
CREATE TEMP TABLE VyradUM (RC1 char(6), RC2 char(4));
SET LOCAL search_path = pg_temp, public;
DISCARD PLANS;
SELECT is(test_support.attempt($$INSERT INTO public.Osoby (RC1, RC2, Priezv, Meno, ObcanSR)
                                 VALUES ('111111', '1111', 'Znovu', 'Ján', TRUE)$$),
          'R2531 Rodné číslo 111111/1111 už existuje v evidencii zomrelých',
          'a temporary VyradUM does not let a deceased''s birth number back in');
RESET search_path;
DROP TABLE pg_temp.VyradUM;

SELECT * FROM finish();
ROLLBACK;
