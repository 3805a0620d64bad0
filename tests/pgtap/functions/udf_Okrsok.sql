-- udf_Okrsok: the district of an address by the office's OkrskyDef and the rules of Okr_Def.
BEGIN;
SELECT plan(40);

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 1, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred'), ('0002', 'Sever');
INSERT INTO Ulice (IdUlica, NazUlica, IdCObce) VALUES ('0011', 'Hlavná', '0001'), ('0012', 'Krátka', '0001'),
    ('0013', 'Dlhá', '0001');
INSERT INTO Okr_Def (Pc, IdentUl, IdCObce, IdUlica, CisDomu_Od, CisDomu_Do, CisDomu_P, CisDomu_N, Okrsok) VALUES
    ('01', 0, '0001', NULL, 1, 10, TRUE, FALSE, 11),   -- part 0001, even houses 2..10
    ('02', 0, '0001', NULL, 5, 20, TRUE, TRUE, 12),    -- part 0001, houses 5..20
    ('03', 0, '0002', NULL, NULL, 10, TRUE, TRUE, 13), -- no lower bound: never matches
    ('04', 1, NULL, '0011', NULL, NULL, TRUE, TRUE, 14), -- street 0011 without orientation numbers
    ('05', 1, NULL, '0012', NULL, 20, TRUE, FALSE, 15),  -- street 0012, even orientation numbers up to 20
    ('06', 1, NULL, '0013', 10, 20, FALSE, TRUE, 16),    -- street 0013, odd orientation numbers 11..19
    ('07', 2, NULL, '0013', 1, 5, TRUE, TRUE, 17);       -- street 0013, houses 1..5

-- The office's method, then the district for part, house, street, orientation number and the given district.
CREATE FUNCTION pg_temp.okrsok(method int, part text, house int, street text, orientation int, given int)
    RETURNS smallint LANGUAGE plpgsql AS $$
BEGIN
    UPDATE OcU SET OkrskyDef = method;
    RETURN udf_Okrsok(part, house, street, orientation, given);
END $$;

CREATE TEMP TABLE cases (n serial, method int, part text, house int, street text, orientation int, given int,
                         expected int);
INSERT INTO cases (method, part, house, street, orientation, given, expected) VALUES
    -- 0: one district; 2, 3 and NULL: the district given.
    (0, '0001', 4, NULL, NULL, 5, 1), (0, NULL, NULL, NULL, NULL, NULL, 1),
    (2, '0001', 4, NULL, NULL, 5, 5), (2, '0001', 4, NULL, NULL, NULL, NULL),
    (3, '0001', 4, NULL, NULL, 7, 7), (NULL, '0001', 4, NULL, NULL, 8, 8),
    -- 1, part and house: bounds inclusive, parity, the last matching rule wins.
    (1, '0001', 4, NULL, NULL, 5, 11), (1, '0001', 6, NULL, NULL, 5, 12), (1, '0001', 3, NULL, NULL, 5, NULL),
    (1, '0001', 1, NULL, NULL, 5, NULL), (1, '0001', 5, NULL, NULL, 5, 12), (1, '0001', 20, NULL, NULL, 5, 12),
    (1, '0001', 21, NULL, NULL, 5, NULL), (1, '0001', NULL, NULL, NULL, 5, NULL),
    (1, '0002', 4, NULL, NULL, 5, NULL), (1, NULL, 4, NULL, NULL, 5, NULL),
    -- 1, street and orientation number.
    (1, NULL, 1, '0011', NULL, 5, 14), (1, NULL, 1, '0011', 4, 5, NULL),
    (1, NULL, 1, '0012', 20, 5, 15), (1, NULL, 1, '0012', 0, 5, 15), (1, NULL, 1, '0012', 22, 5, NULL),
    (1, NULL, 1, '0012', 3, 5, NULL), (1, NULL, 1, '0012', NULL, 5, 15),
    (1, NULL, 6, '0013', 11, 5, 16), (1, NULL, 6, '0013', 19, 5, 16), (1, NULL, 6, '0013', 12, 5, NULL),
    (1, NULL, 6, '0013', 9, 5, NULL), (1, NULL, 6, '0013', 21, 5, NULL), (1, NULL, 6, '0013', NULL, 5, NULL),
    -- 1, street and house; a street rule after a part rule wins.
    (1, NULL, 3, '0013', NULL, 5, 17), (1, NULL, 3, '0013', 11, 5, 17), (1, NULL, 6, '0011', NULL, 5, 14),
    (1, '0001', 4, '0011', NULL, 5, 14), (1, '0001', 4, '0011', 2, 5, 11);
SELECT is(pg_temp.okrsok(method, part, house, street, orientation, given)::int, expected,
          format('case %s: method %s, part %s, house %s, street %s, orientation %s, given %s', n,
                 method, part, house, street, orientation, given))
  FROM cases ORDER BY n;

-- A rule of an unknown kind clears the result of the rules before it. The table refuses such a
-- rule, so this transaction lifts its rules on IdentUl (and the triggers that answer for them).
DO $$
DECLARE
    rule name;
BEGIN
    FOR rule IN SELECT conname FROM pg_constraint WHERE conrelid = 'okr_def'::regclass AND contype = 'c' LOOP
        EXECUTE format('ALTER TABLE Okr_Def DROP CONSTRAINT %I', rule);
    END LOOP;
    ALTER TABLE Okr_Def ALTER COLUMN IdentUl DROP NOT NULL;
    ALTER TABLE Okr_Def DISABLE TRIGGER USER;
END $$;
INSERT INTO Okr_Def (Pc, IdentUl, Okrsok) VALUES ('08', 3, 18);
INSERT INTO Okr_Def (Pc, IdentUl, IdCObce, CisDomu_Od, CisDomu_Do, CisDomu_P, CisDomu_N, Okrsok) VALUES
    ('09', 0, '0001', 1, 10, TRUE, TRUE, 19);
SELECT is(pg_temp.okrsok(1, '0001', 15, NULL, NULL, 5), NULL, 'a rule of kind 3 after the matching one clears the district');
SELECT is(pg_temp.okrsok(1, '0001', 4, NULL, NULL, 5)::int, 19, 'a rule matching after the clearing one sets it again');
UPDATE Okr_Def SET IdentUl = NULL WHERE Pc = '08';
SELECT is(pg_temp.okrsok(1, '0001', 15, NULL, NULL, 5), NULL, 'so does a rule without a kind');

-- Without an office row, no district (whatever the rules or the district given).
DELETE FROM OcU;
SELECT is(udf_Okrsok('0001', 4, NULL, NULL, 6), NULL, 'without an office row there is no district');

-- Over-long arguments are refused, not compared cut.
SELECT throws_ok($$SELECT udf_Okrsok('00011', 4, NULL, NULL, 6)$$, '22001', NULL, 'a part code over 4 characters is refused');
SELECT throws_ok($$SELECT udf_Okrsok('0001', 4, NULL, NULL, 32768)$$, '22003', NULL, 'a district beyond a Short is refused');

SELECT * FROM finish();
ROLLBACK;
