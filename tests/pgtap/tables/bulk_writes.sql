-- The person and residence triggers on statements of many rows: the names a statement's new persons
-- copy into those who name them (the insert's after-part runs once per statement), the refusals of
-- the insert check on a later row, the TP check that asks for the temporary residence only when
-- the person has one, the flags that a PP insert refreshes once per statement, and the names that an
-- update of many persons carries into those who name them (a statement trigger, and a row trigger
-- for a changed birth number).
BEGIN;
SELECT plan(20);

INSERT INTO OcU (KodObce, IdAdresa) VALUES ('501433', 0);
INSERT INTO CastiObc (IdCObce, NazCObce, cKU) VALUES ('0001', 'Stred', '832910');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu, PSC) VALUES ('501433', '0001', 1, '92901'), ('501433', '0001', 2, '92901');

-- One statement: a child who names both parents before them, the parents who name each other, and a
-- person nobody names.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, OtecRC1, OtecRC2, MatkaRC1, MatkaRC2, ManzRC1, ManzRC2, DatZmeny)
VALUES ('900101', '0001', 'Dieťa', 'Ján', TRUE, '900101', '0002', '900101', '0003', NULL, NULL, '2001-01-01'),
       ('900101', '0002', 'Otec', 'Karol', TRUE, NULL, NULL, NULL, NULL, '900101', '0003', NULL),
       ('900101', '0003', 'Matka', 'Eva', TRUE, NULL, NULL, NULL, NULL, '900101', '0002', NULL),
       ('900101', '0004', 'Sám', 'Peter', TRUE, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
SELECT results_eq($$SELECT OtecPriezv, OtecMeno, MatkaPriezv, MatkaMeno, DatZmeny FROM Osoby WHERE RC2 = '0001'$$,
                  $$VALUES ('Otec'::char(36), 'Karol'::char(24), 'Matka'::char(36), 'Eva'::char(24), current_date)$$,
                  'parents inserted after their child in one statement copy their names into it, which dates it');
SELECT results_eq($$SELECT RC2, ManzPriezv, ManzMeno FROM Osoby WHERE RC2 IN ('0002', '0003') ORDER BY RC2$$,
                  $$VALUES ('0002'::char(4), 'Matka'::char(36), 'Eva'::char(24)),
                           ('0003'::char(4), 'Otec'::char(36), 'Karol'::char(24))$$,
                  'spouses inserted together take each other''s names and do not loop');
SELECT is((SELECT DatZmeny FROM Osoby WHERE RC2 = '0004'), NULL::date, 'a person nobody names is not updated');
SELECT is((SELECT count(*) FROM system.own_writes), 0::bigint, 'no mark outlives the statement');

-- A statement refused on a later row leaves nothing, the copies of its earlier rows included.
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('900101', '0009', 'Mŕtvy', 'Ján', '2020-01-01');
SELECT is(test_support.attempt($$INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, ManzRC1, ManzRC2)
                            VALUES ('900101', '0005', 'Nový', 'Adam', TRUE, '900101', '0004'),
                                   ('900101', '0009', 'Znovu', 'Ján', TRUE, NULL, NULL)$$),
          'R2531 Rodné číslo 900101/0009 už existuje v evidencii zomrelých', 'a deceased birth number on the second row');
SELECT is((SELECT count(*)::int FROM Osoby WHERE RC2 IN ('0005', '0009')), 0, 'leaves no row of the statement');

-- A foreigner's birth number on the third row, a citizen's check reading cTP only.
SET LOCAL session_replication_role = replica;
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('900101', '0008', 1);
INSERT INTO TP (RC1, RC2, IdAdresa) VALUES ('900101', '0007', 1);
SET LOCAL session_replication_role = origin;
SELECT is(test_support.attempt($$INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR)
                            VALUES ('900101', '0006', 'A', 'B', TRUE), ('900101', '0007', 'C', 'D', TRUE),
                                   ('900101', '0008', 'E', 'F', TRUE)$$),
          'R2531 Rodné číslo 900101/0008 už existuje v tabuľke cTP', 'a foreigner''s birth number on the third row');
SELECT is(test_support.attempt($$INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR)
                            VALUES ('900101', '0006', 'A', 'B', NULL), ('900101', '0007', 'C', 'D', NULL)$$),
          'R2522 Rodné číslo 900101/0007 už existuje v tabuľke TP', 'a TP row refuses a person who is no citizen');

-- TP: the temporary residence is read only when the person has one, and refuses its address and flat.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('900102', '0001', 'A', 'B', TRUE), ('900102', '0002', 'C', 'D', TRUE);
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES ('900102', '0001', 2, '5', '2020-01-01', '2030-01-01');
SELECT is(test_support.attempt($$INSERT INTO TP (RC1, RC2, IdAdresa, CisByt) VALUES ('900102', '0002', 2, '5'),
                                                                            ('900102', '0001', 2, '5')$$),
          'R2513 Občan na aktuálnej adrese je prihlásený na prechodný pobyt', 'TP at the PP''s address and flat, second row');
SELECT lives_ok($$INSERT INTO TP (RC1, RC2, IdAdresa, CisByt) VALUES ('900102', '0002', 2, '5'), ('900102', '0001', 2, '6')$$,
                'another flat at the same address is no conflict');
SELECT is(test_support.attempt($$UPDATE TP SET CisByt = '5' WHERE RC1 = '900102'$$),
          'R2513 Občan na aktuálnej adrese je prihlásený na prechodný pobyt', 'nor may an update move it there');
SELECT is((SELECT string_agg(RC2 || ':' || coalesce(DatZmeny::text, '-'), ',' ORDER BY RC2) FROM TP WHERE RC1 = '900102'),
          '0001:-,0002:-', 'the inserts keep DatZmeny as given');

-- PP: one statement refreshes the flags of all its persons, each dated by the person triggers; a
-- person who is no citizen is refused there, on a later row too, and the statement leaves nothing.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, DatZmeny)
VALUES ('900104', '0001', 'A', 'B', TRUE, '2001-01-01'), ('900104', '0002', 'C', 'D', TRUE, NULL),
       ('900104', '0003', 'E', 'F', FALSE, NULL), ('900104', '0004', 'G', 'H', TRUE, NULL);
INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do)
VALUES ('900104', '0001', 1, '2020-01-01', '2030-01-01'), ('900104', '0002', 1, '2020-01-01', '2030-01-01');
SELECT is((SELECT string_agg(RC2 || ':' || coalesce(PP::text, '-') || ':' || coalesce(DatZmeny::text, '-'), ',' ORDER BY RC2)
             FROM Osoby WHERE RC1 = '900104'),
          format('0001:true:%1$s,0002:true:%1$s,0003:-:-,0004:-:-', current_date),
          'a PP insert of two persons sets both flags and dates both persons');
SELECT is(test_support.attempt($$INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do)
                                 VALUES ('900104', '0004', 1, '2020-01-01', '2030-01-01'),
                                        ('900104', '0003', 1, '2020-01-01', '2030-01-01')$$),
          'R2523 Rodné číslo 900104/0003 už existuje v tabuľke PP', 'a PP row of a person who is no citizen, second row');
SELECT is((SELECT count(*)::int FROM PP WHERE RC1 = '900104' AND RC2 > '0002'), 0, 'leaves no PP row of the statement');

-- An update of many persons carries their names into those who name them; a changed birth number
-- is carried by the old one, also when another row of the statement takes that number over.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, OtecRC1, OtecRC2, MatkaRC1, MatkaRC2)
VALUES ('900105', '0001', 'Prvý', 'A', TRUE, NULL, NULL, NULL, NULL),
       ('900105', '0002', 'Druhý', 'B', TRUE, NULL, NULL, NULL, NULL),
       ('900105', '0011', 'Dieťa', 'C', TRUE, '900105', '0001', '900105', '0002'),
       ('900105', '0012', 'Dieťa', 'D', TRUE, '900105', '0002', NULL, NULL);
UPDATE Osoby SET Priezv = upper(Priezv) WHERE RC1 = '900105' AND RC2 IN ('0001', '0002');
SELECT results_eq($$SELECT RC2, OtecPriezv, MatkaPriezv FROM Osoby WHERE RC1 = '900105' AND RC2 > '0010' ORDER BY RC2$$,
                  $$VALUES ('0011'::char(4), 'PRVÝ'::char(36), 'DRUHÝ'::char(36)), ('0012', 'DRUHÝ', NULL)$$,
                  'an update of two persons copies both names into their children');
UPDATE Osoby SET RC2 = CASE RC2 WHEN '0001' THEN '0003' ELSE '0001' END, Meno = Meno || '2'
 WHERE RC1 = '900105' AND RC2 IN ('0001', '0002');
SELECT results_eq($$SELECT RC2, OtecRC2, OtecMeno, MatkaRC2, MatkaMeno FROM Osoby
                     WHERE RC1 = '900105' AND RC2 > '0010' ORDER BY RC2$$,
                  $$VALUES ('0011'::char(4), '0003'::char(4), 'A2'::char(24), '0001'::char(4), 'B2'::char(24)),
                           ('0012', '0001', 'B2', NULL, NULL)$$,
                  'birth numbers 0001 to 0003 and 0002 to 0001 in one statement: each child follows its parent');
SELECT is((SELECT string_agg(RC2 || ':' || DatZmeny, ',' ORDER BY RC2) FROM Osoby WHERE RC1 = '900105' AND RC2 < '0010'),
          format('0001:%1$s,0003:%1$s', current_date), 'the updated persons are dated');
SELECT is((SELECT count(*) FROM system.own_writes), 0::bigint, 'no mark outlives the updates');

-- A person written in a WITH query together with the residence that names it.
SELECT lives_ok($$WITH person AS (INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR)
                                  VALUES ('900103', '0001', 'A', 'B', TRUE) RETURNING RC1, RC2)
                  INSERT INTO TP (RC1, RC2, IdAdresa) SELECT p.RC1, p.RC2, 1 FROM person p$$,
                'a person and its residence in one statement');

SELECT * FROM finish();
ROLLBACK;
