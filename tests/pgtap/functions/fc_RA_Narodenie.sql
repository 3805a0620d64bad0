-- fc_RA_Narodenie: a birth recorded as a person and a permanent residence, or a code with nothing
-- written; the call never ends the caller's transaction.
BEGIN;
SELECT plan(18);

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1), ('500011', '0001', 2);
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('300001', '0001', 'Matka', 'Eva', TRUE);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt) VALUES ('300001', '0001', 1, '1');
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('390001', '0001', 'Zomrelý', 'Ján', '2020-01-01');

-- A birth of the child rc1/rc2 at the address, to the mother 300001/0001.
CREATE FUNCTION pg_temp.birth(rc1 text, rc2 text, address integer) RETURNS integer LANGUAGE sql AS $$
    SELECT fc_RA_Narodenie(rc1, rc2, 'Nová', 'Anna', 'Nová', '2024-05-01', FALSE, 'Slovenská republika',
                           'Trnava', 'Trnava', 'slovenská', 'Z', '1', 'SR', NULL, NULL, NULL, NULL, NULL, NULL,
                           NULL, '300001', '0001', 'Matka', 'Eva', 'Stará', NULL, NULL, NULL, address, FALSE,
                           '2024-05-01', '1', TRUE)
$$;
-- What the register holds, to show that a refused birth wrote nothing.
CREATE FUNCTION pg_temp.register() RETURNS text LANGUAGE sql AS $$
    SELECT format('%s persons, %s permanent residences', (SELECT count(*) FROM Osoby), (SELECT count(*) FROM TP))
$$;
CREATE TEMP TABLE before AS SELECT pg_temp.register() AS register;

CREATE TEMP TABLE cases (n serial, rc1 text, rc2 text, address integer, expected integer, why text);
INSERT INTO cases (rc1, rc2, address, expected, why) VALUES
    ('300001', '0001', 1, 2511, 'the birth number is a person'),
    ('310001', '0001', 2, 2513, 'nobody has permanent residence at the address'),
    ('310001', '0001', 3, 2513, 'there is no such address'),
    ('310001', '0001', 0, 5154, 'address 0 skips the check, and the residence is refused (no address 0)'),
    ('390001', '0001', 1, 5154, 'the person trigger refuses a deceased birth number');
SELECT is(pg_temp.birth(rc1, rc2, address), expected, format('%s/%s at %s: %s', rc1, rc2, address, why))
  FROM cases ORDER BY n;
SELECT is(pg_temp.register(), (SELECT register FROM before), 'the refused births wrote nothing');

-- A failure inside the call leaves the caller's own earlier writes and its transaction alone.
INSERT INTO Ulice (IdUlica, NazUlica, IdCObce) VALUES ('0011', 'Hlavná', '0001');
SELECT is(pg_temp.birth('390001', '0001', 1), 5154, 'a refused birth after a write of the caller');
SELECT is((SELECT count(*)::integer FROM Ulice WHERE IdUlica = '0011'), 1, 'the caller''s write stays');

-- Success: the newborn as sp_RA_Narodenie stores one, a citizen with its residence flags set.
SELECT is(pg_temp.birth('310001', '0001', 1), 0, 'a birth at an address where somebody lives');
SELECT results_eq(
    $$SELECT ObcanSR, ObcanEU, Trest, Svojpravny, TP, PP, ZP, cTP, MatkaRC1::text, trim(Meno)
        FROM Osoby WHERE RC1 = '310001'$$,
    $$VALUES (TRUE, FALSE, 0::smallint, TRUE, TRUE, FALSE, FALSE, FALSE, '300001', 'Anna')$$,
    'the child is a citizen, with the mother''s birth number and its flags set');
SELECT results_eq(
    $$SELECT IdAdresa, CisByt::text, TP_Bez, PrveTP, PrveTPIdx, DatPrihl FROM TP WHERE RC1 = '310001'$$,
    $$VALUES (1::smallint, '1', FALSE, TRUE, 0::smallint, '2024-05-01'::date)$$,
    'its first permanent residence, born there');
SELECT lives_ok($$UPDATE Osoby SET Meno = 'Anna Mária' WHERE RC1 = '310001'$$,
                'the new person can be changed afterwards');
SELECT lives_ok($$UPDATE TP SET CisByt = '2' WHERE RC1 = '310001'$$,
                'and so can the residence');
SELECT is(pg_temp.birth('310001', '0001', 1), 2511, 'the same birth again');

-- A residence without a person: only a register without the TP_Osoby rule can hold one.
ALTER TABLE TP DROP CONSTRAINT tp_osoby;
INSERT INTO TP (RC1, RC2, IdAdresa) VALUES ('320001', '0001', 1);
SELECT is(pg_temp.birth('320001', '0001', 1), 2512, 'the birth number has a permanent residence');
SELECT is((SELECT count(*)::integer FROM Osoby WHERE RC1 = '320001'), 0, 'and no person was written');

-- Over-long arguments are refused, not stored cut.
SELECT throws_ok($$SELECT pg_temp.birth('3100011', '0001', 1)$$, '22001', NULL, 'a birth number part over 6 characters');
SELECT throws_ok($$SELECT pg_temp.birth('310002', '0001', 40000)$$, '22003', NULL, 'an address beyond a Short');

SELECT * FROM finish();
ROLLBACK;
