-- Office, streets, parts of the municipality, addresses and the building records that follow them.
BEGIN;
SELECT plan(35);

-- The office row: an insert always marks maintenance and takes the dictionary's version.
INSERT INTO OcU (KodObce, Udrzba, Version_Major, Version_Minor, OkrskyDef, IdAdresa)
VALUES ('500011', FALSE, 9, 9, 2, 0);
SELECT results_eq('SELECT Udrzba, Version_Major::int, Version_Minor::int FROM OcU',
                  $$VALUES (TRUE, 1, 2)$$, 'an insert into OcU stores Udrzba TRUE and version 1.2');

-- The maintenance flag on update: (new district mode, Udrzba written) -> flag kept.
CREATE TEMP TABLE udrzba_cases (no int, okrsky_def int, udrzba boolean, expected boolean);
INSERT INTO udrzba_cases VALUES
    (1, 2, FALSE, FALSE),   -- same mode, cleared: stays cleared
    (2, 2, NULL, FALSE),    -- same mode, not given: keeps the old value
    (3, 1, FALSE, TRUE),    -- another mode: TRUE although cleared
    (4, 1, TRUE, TRUE),
    (5, 1, FALSE, FALSE),   -- same mode again
    (6, NULL, FALSE, FALSE),-- a NULL mode counts as no change
    (7, 3, NULL, TRUE);
CREATE FUNCTION pg_temp.udrzba_after(def int, flag boolean) RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    UPDATE OcU SET OkrskyDef = coalesce(def, OkrskyDef), Udrzba = flag, Version_Major = 7;
    RETURN (SELECT Udrzba FROM OcU);
END $$;
SELECT is(pg_temp.udrzba_after(okrsky_def, udrzba), expected, 'OcU update case ' || no)
  FROM udrzba_cases ORDER BY no;
SELECT is((SELECT Version_Major::int FROM OcU), 1, 'an update of OcU refreshes the version from the dictionary');
UPDATE OcU SET OkrskyDef = 2; -- the addresses below keep the district they are given

-- An update writes the office's values into every row of the table: beside a second row it fails on
-- the key and leaves nothing of itself.
INSERT INTO OcU (KodObce) VALUES ('500099');
SELECT throws_ok($$UPDATE OcU SET Starosta = 'Nový' WHERE KodObce = '500011'$$, '23505', NULL,
                 'an update of OcU beside a second row is refused by KODOBCE');
SELECT is((SELECT count(*)::int FROM OcU WHERE Starosta IS NOT NULL), 0, 'and changes no row');
DELETE FROM OcU WHERE KodObce = '500099';

-- Streets and parts: a NULL name is stored empty, and a second empty name is refused by its tag.
INSERT INTO CastiObc (IdCObce, NazCObce, cKU, LenAKU) VALUES ('0001', NULL, '800001', TRUE);
INSERT INTO CastiObc (IdCObce, NazCObce, cKU, LenAKU) VALUES ('0002', 'Druhá', '800002', FALSE);
INSERT INTO Ulice (IdUlica, NazUlica, IdCObce, LenACO) VALUES ('0001', NULL, '0001', FALSE);
SELECT is((SELECT NazCObce FROM CastiObc WHERE IdCObce = '0001'), '', 'a part inserted without a name gets the empty name');
SELECT is((SELECT NazUlica FROM Ulice WHERE IdUlica = '0001'), '', 'a street inserted without a name gets the empty name');
SELECT throws_ok($$INSERT INTO Ulice (IdUlica, NazUlica, IdCObce) VALUES ('0002', NULL, '0001')$$, '23505',
                 NULL, 'a second street with the empty name is refused');

-- Address identifiers: greatest plus 1, the given one ignored.
INSERT INTO Adresy (IdAdresa, IdObce, IdCObce, CisDomu, Okrsok) VALUES (77, '500011', '0001', 12, 3);
INSERT INTO Adresy (IdAdresa, IdObce, IdCObce, CisDomu) VALUES (NULL, '500011', '0001', 20);
INSERT INTO Adresy (IdAdresa, IdObce, IdCObce, CisDomu)
VALUES (1, '500011', '0001', 20), (1, '500011', '0002', 30);
SELECT results_eq('SELECT IdAdresa, CisDomu FROM Adresy ORDER BY IdAdresa',
                  $$VALUES (1, 12), (2, 20), (3, 20), (4, 30)$$,
                  'addresses are numbered 1, 2, ... whatever identifier the insert gives');
SELECT is((SELECT Okrsok::int FROM Adresy WHERE IdAdresa = 1), 3, 'the district given is kept in the mode that keeps it');

-- An update never changes the identifier; a NULL identifier is refused.
SELECT throws_ok('UPDATE Adresy SET IdAdresa = NULL WHERE IdAdresa = 1', 'R2571',
                 'Interny kod adresy nesmie byt NULL', 'an address update with a NULL identifier is refused (2571)');
UPDATE Adresy SET IdAdresa = 50, PSC = '90001' WHERE IdAdresa = 1;
SELECT results_eq('SELECT IdAdresa, PSC FROM Adresy WHERE CisDomu = 12',
                  $$VALUES (1, '90001'::char(6))$$, 'an address update keeps its identifier and writes the rest');

-- Building records follow their addresses.
INSERT INTO Budovy (IdObce, IdCObce, CisDomu, CisDomuPrev) VALUES
    ('500011', '0001', 12, ''), ('500011', '0001', 20, NULL), ('500011', '0002', 30, NULL);
CREATE FUNCTION pg_temp.budova(cast_ text, cislo int) RETURNS text LANGUAGE sql AS $$
    SELECT coalesce(CisDomuPrev, '<null>') FROM Budovy WHERE IdCObce = cast_ AND CisDomu = cislo $$;

UPDATE Adresy SET CisDomu = 15 WHERE IdAdresa = 1;
SELECT is(pg_temp.budova('0001', 15), '12', 'the only address 12 -> 15 moves its building, CisDomuPrev 12');
SELECT is(pg_temp.budova('0001', 12), NULL, 'no building is left on number 12');
UPDATE Adresy SET CisDomu = 17 WHERE IdAdresa = 1;
SELECT is(pg_temp.budova('0001', 17), '12, 15', 'a further change appends: 12, 15');
UPDATE Adresy SET IdCObce = '0002' WHERE IdAdresa = 1;
SELECT is(pg_temp.budova('0002', 17), '12, 15', 'a change of the part alone moves the building without touching CisDomuPrev');

UPDATE Adresy SET CisDomu = 21 WHERE IdAdresa = 2;
SELECT is(pg_temp.budova('0001', 20), '<null>', 'a building that still carries another address stays on its number');
SELECT is(pg_temp.budova('0001', 21), NULL, 'and no record is made for the new number');

UPDATE Adresy SET CisDomu = 17, IdCObce = '0002' WHERE IdAdresa = 4;
SELECT is(pg_temp.budova('0002', 17), '12, 15', 'an address that moves onto an existing building joins it');
SELECT is(pg_temp.budova('0002', 30), '<null>', 'and the old building record stays where it is');

-- CisDomuPrev holds 40 characters: the oldest numbers give way to the newest.
UPDATE Budovy SET CisDomuPrev = '10001, 10002, 10003, 10004, 10005, 10006' WHERE IdCObce = '0002' AND CisDomu = 30;
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0002', 30);
UPDATE Adresy SET CisDomu = 31 WHERE CisDomu = 30;
SELECT is(pg_temp.budova('0002', 31), '10002, 10003, 10004, 10005, 10006, 30',
          'a list that would pass 40 characters keeps the newest numbers that fit');

-- Deleting addresses: one of two keeps the building, the last one deletes it.
DELETE FROM Adresy WHERE IdAdresa = 2;
SELECT is(pg_temp.budova('0001', 20), '<null>', 'deleting one of two addresses keeps the building');
DELETE FROM Adresy WHERE IdAdresa = 3;
SELECT is(pg_temp.budova('0001', 20), NULL, 'deleting the last address deletes the building');

-- A street with LenACO carries its addresses into its part; a part with LenAKU into its area.
INSERT INTO Adresy (IdObce, IdCObce, CisDomu, IdUlice, IdKU) VALUES ('500011', '0002', 40, '0001', '700001');
UPDATE Ulice SET LenACO = FALSE, NazUlica = 'Hlavná' WHERE IdUlica = '0001';
SELECT is((SELECT IdCObce FROM Adresy WHERE CisDomu = 40), '0002', 'a street left without LenACO moves nothing');
UPDATE Ulice SET LenACO = TRUE WHERE IdUlica = '0001';
SELECT is((SELECT IdCObce FROM Adresy WHERE CisDomu = 40), '0001', 'LenACO FALSE -> TRUE moves the street''s addresses into its part');
UPDATE Ulice SET IdCObce = '0002' WHERE IdUlica = '0001';
SELECT is((SELECT IdCObce FROM Adresy WHERE CisDomu = 40), '0002', 'a new part of a LenACO street moves its addresses');
UPDATE Ulice SET IdCObce = '0001', LenACO = FALSE WHERE IdUlica = '0001';
SELECT is((SELECT IdCObce FROM Adresy WHERE CisDomu = 40), '0002', 'clearing LenACO together with a new part moves nothing');

UPDATE CastiObc SET cKU = '800009' WHERE IdCObce = '0002';
SELECT is((SELECT IdKU FROM Adresy WHERE CisDomu = 40), '700001', 'a part without LenAKU leaves the area of its addresses');
UPDATE CastiObc SET LenAKU = TRUE WHERE IdCObce = '0002';
SELECT is((SELECT count(*)::int FROM Adresy WHERE IdCObce = '0002' AND IdKU = '800009'),
          (SELECT count(*)::int FROM Adresy WHERE IdCObce = '0002'),
          'LenAKU FALSE -> TRUE gives every address of the part the part''s area');

SELECT * FROM finish();
ROLLBACK;
