-- The fourteen referential rules: key changes cascade, deletes of referred rows are refused.
BEGIN;
SELECT plan(15);

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred'), ('0002', 'Okraj');
INSERT INTO Ulice (IdUlica, NazUlica, IdCObce, LenACO) VALUES ('0001', 'Hlavná', '0001', FALSE), ('0002', 'Bočná', '0002', FALSE);
INSERT INTO Adresy (IdObce, IdCObce, CisDomu, IdUlice) VALUES
    ('500011', '0001', 1, '0001'), ('500011', '0001', 2, '0001'), ('500011', '0002', 3, NULL), ('500011', '0002', 4, NULL),
    ('500011', '0002', 5, NULL);
INSERT INTO Budovy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0002', 5);
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('100001', '0001', 'A', 'A', TRUE), ('200001', '0001', 'B', 'B', FALSE);
INSERT INTO TP (RC1, RC2, IdAdresa) VALUES ('100001', '0001', 1);
INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do) VALUES ('100001', '0001', 2, '2020-01-01', '2030-01-01');
INSERT INTO ZP (RC1, RC2, Stat) VALUES ('100001', '0001', 'Rakúsko');
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('200001', '0001', 3);
INSERT INTO Okrsky (Okrsok, NazVolM, IdAdresa) VALUES (1, 'Škola', 4);
INSERT INTO Okr_Def (Pc, IdentUl, IdUlica) VALUES ('01', 1, '0001');
INSERT INTO Okr_Def (Pc, IdentUl, IdCObce) VALUES ('02', 0, '0002');

-- The server holds exactly the fourteen rules as foreign keys: child fields onto the parent's key,
-- key changes cascading, deletes restricted. Budovy, VPreukaz and the archives take part in none.
CREATE FUNCTION pg_temp.fields(tbl oid, cols int2[]) RETURNS text LANGUAGE sql AS $$
    SELECT string_agg(a.attname, ';' ORDER BY k.i)
      FROM unnest(cols) WITH ORDINALITY k(n, i) JOIN pg_attribute a ON a.attrelid = tbl AND a.attnum = k.n
$$;
SELECT results_eq(
    $$SELECT conname::text COLLATE "default", conrelid::regclass::text, pg_temp.fields(conrelid, conkey),
             confrelid::regclass::text, pg_temp.fields(confrelid, confkey), confupdtype::text, confdeltype::text
        FROM pg_constraint WHERE contype = 'f' AND connamespace = 'public'::regnamespace ORDER BY 1$$,
    $$VALUES ('adresy_castiobc', 'adresy', 'idcobce', 'castiobc', 'idcobce', 'c', 'r'),
             ('adresy_ocu', 'adresy', 'idobce', 'ocu', 'kodobce', 'c', 'r'),
             ('adresy_ulice', 'adresy', 'idulice', 'ulice', 'idulica', 'c', 'r'),
             ('ctp_adresy', 'ctp', 'idadresa', 'adresy', 'idadresa', 'c', 'r'),
             ('ctp_osoby', 'ctp', 'rc1;rc2', 'osoby', 'rc1;rc2', 'c', 'r'),
             ('okr_def_castiobc', 'okr_def', 'idcobce', 'castiobc', 'idcobce', 'c', 'r'),
             ('okr_def_ulice', 'okr_def', 'idulica', 'ulice', 'idulica', 'c', 'r'),
             ('okrsky_adresy', 'okrsky', 'idadresa', 'adresy', 'idadresa', 'c', 'r'),
             ('pp_adresy', 'pp', 'idadresa', 'adresy', 'idadresa', 'c', 'r'),
             ('pp_osoby', 'pp', 'rc1;rc2', 'osoby', 'rc1;rc2', 'c', 'r'),
             ('tp_adresy', 'tp', 'idadresa', 'adresy', 'idadresa', 'c', 'r'),
             ('tp_osoby', 'tp', 'rc1;rc2', 'osoby', 'rc1;rc2', 'c', 'r'),
             ('ulice_castiobc', 'ulice', 'idcobce', 'castiobc', 'idcobce', 'c', 'r'),
             ('zp_tp', 'zp', 'rc1;rc2', 'tp', 'rc1;rc2', 'c', 'r')$$,
    'the fourteen rules are foreign keys with their fields, cascading updates and restricted deletes');

CREATE TEMP TABLE restrict_cases (n int, sql text, expected text);
INSERT INTO restrict_cases VALUES
    (1, 'DELETE FROM Adresy WHERE IdAdresa = 1', '23503'),  -- TP_Adresy
    (2, 'DELETE FROM Adresy WHERE IdAdresa = 2', '23503'),  -- PP_Adresy
    (3, 'DELETE FROM Adresy WHERE IdAdresa = 3', '23503'),  -- cTP_Adresy
    (4, 'DELETE FROM Adresy WHERE IdAdresa = 4', '23503'),  -- Okrsky_Adresy
    (5, $$DELETE FROM TP WHERE RC1 = '100001'$$, '23503'),  -- ZP_TP
    (6, $$DELETE FROM CastiObc WHERE IdCObce = '0001'$$, '23503'),  -- streets, addresses, rules
    (7, $$DELETE FROM Ulice WHERE IdUlica = '0001'$$, '23503'),
    (8, $$INSERT INTO TP (RC1, RC2, IdAdresa) VALUES ('300001', '0001', 1)$$, '23503'),  -- TP_Osoby
    (9, $$INSERT INTO Adresy (IdObce, CisDomu) VALUES ('999999', 1)$$, '23503'),  -- Adresy_OcU
    (10, $$INSERT INTO Okr_Def (Pc, IdentUl, IdUlica) VALUES ('03', 1, '0009')$$, '23503');  -- Okr_Def_Ulice
SELECT is(test_support.sqlstate_of(sql), expected, 'rule case ' || n) FROM restrict_cases ORDER BY n;

DELETE FROM Adresy WHERE IdAdresa = 5;
SELECT is((SELECT count(*)::int FROM Budovy), 0, 'an address no row refers to is deleted, and its last building with it');

UPDATE Ulice SET IdUlica = '0009' WHERE IdUlica = '0001';
SELECT results_eq($$SELECT (SELECT count(*)::int FROM Adresy WHERE IdUlice = '0009'), (SELECT IdUlica FROM Okr_Def WHERE Pc = '01')$$,
                  $$VALUES (2, '0009'::char(4))$$, 'a street''s new code reaches its addresses and district rules');

UPDATE Osoby SET RC1 = '100009' WHERE RC1 = '100001';
SELECT results_eq($$SELECT (SELECT RC1 FROM TP), (SELECT RC1 FROM PP), (SELECT RC1 FROM ZP)$$,
                  $$VALUES ('100009'::char(6), '100009'::char(6), '100009'::char(6))$$,
                  'a new birth number reaches TP and PP, and from TP the residence abroad');

UPDATE OcU SET KodObce = '500012';
SELECT is((SELECT count(*)::int FROM Adresy WHERE IdObce = '500012'), 4, 'a new municipality code reaches the addresses');

SELECT * FROM finish();
ROLLBACK;
