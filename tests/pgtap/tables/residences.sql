-- The residence triggers: NULL replacements, PrveTPIdx, DatZmeny, the refusals between TP, PP, ZP
-- and cTP, and the person's flags kept by the writes.
BEGIN;
SELECT plan(41);

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1), ('500011', '0001', 2), ('500011', '0001', 3);
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR)
SELECT '10000' || n, '000' || n, 'Občan', 'Číslo ' || n, TRUE FROM generate_series(1, 9) n;
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('12', '34', 'Krátky', 'Rč', TRUE),
    ('200001', '0001', 'Cudzinec', 'John', FALSE);

-- PrveTP, PrveTPIdx and TP_Bez as the insert stores them.
CREATE TEMP TABLE prve_cases (n int, prve text, idx text, bez text, expected text);
INSERT INTO prve_cases VALUES
    (1, 'TRUE', '5', 'NULL', '(t,0,f)'),
    (2, 'TRUE', '1', 'FALSE', '(t,1,f)'),
    (3, 'TRUE', 'NULL', 'TRUE', '(t,0,t)'),
    (4, 'NULL', '1', 'NULL', '(f,,f)'),
    (5, 'FALSE', '0', 'NULL', '(f,,f)');
SELECT lives_ok(format('INSERT INTO TP (RC1, RC2, IdAdresa, PrveTP, PrveTPIdx, TP_Bez, DatZmeny)
                        VALUES (%L, %L, 1, %s, %s, %s, %L)', '10000' || n, '000' || n, prve, idx, bez, '2001-01-01'),
                'TP insert case ' || n)
  FROM prve_cases ORDER BY n;
SELECT is((SELECT (PrveTP, PrveTPIdx, TP_Bez)::text FROM TP WHERE RC1 = '10000' || n), expected,
          'TP case ' || n || ': PrveTP ' || prve || ', PrveTPIdx ' || idx || ', TP_Bez ' || bez)
  FROM prve_cases ORDER BY n;
SELECT is((SELECT DatZmeny FROM TP WHERE RC1 = '100001'), '2001-01-01'::date, 'an insert keeps the given DatZmeny');
UPDATE TP SET PrveTPIdx = 7, DatZmeny = '2001-01-01' WHERE RC1 = '100001';
SELECT is((SELECT (PrveTPIdx, DatZmeny)::text FROM TP WHERE RC1 = '100001'), (0, current_date)::text,
          'an update works PrveTPIdx out again and sets DatZmeny to today');

-- 100006 has a temporary residence at address 2, flat 1; 100007 at address 2 with no flat number.
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES
    ('100006', '0006', 2, '1', '2020-01-01', '2030-01-01'), ('100007', '0007', 2, NULL, '2020-01-01', '2030-01-01');
INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('200001', '0001', 3);

CREATE TEMP TABLE refusal_cases (n int, sql text, expected text);
INSERT INTO refusal_cases VALUES
    (1, $$INSERT INTO TP (RC1, RC2, IdAdresa) VALUES ('200001', '0001', 3)$$, 'R2543 Osoba je evidovaná ako cudzinec'),
    (2, $$INSERT INTO TP (RC1, RC2, IdAdresa, TP_Bez) VALUES ('200001', '0001', 3, TRUE)$$, 'R2543 Osoba je evidovaná ako cudzinec'),
    (3, $$INSERT INTO TP (RC1, RC2, IdAdresa, CisByt) VALUES ('100006', '0006', 2, '1')$$,
        'R2513 Občan na aktuálnej adrese je prihlásený na prechodný pobyt'),
    (4, $$INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez) VALUES ('100006', '0006', 2, '1', TRUE)$$, 'ok'),
    (5, $$INSERT INTO TP (RC1, RC2, IdAdresa, CisByt) VALUES ('100006', '0006', 2, '2')$$, 'ok'),
    (6, $$INSERT INTO TP (RC1, RC2, IdAdresa, CisByt) VALUES ('100007', '0007', 2, '')$$,
        'R2513 Občan na aktuálnej adrese je prihlásený na prechodný pobyt'),
    (7, $$UPDATE TP SET IdAdresa = 2, CisByt = NULL WHERE RC1 = '100001'$$, 'ok'),
    -- 100001 lives at address 1 with no flat, 100003 without address (TP_Bez) at address 1.
    (8, $$INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES ('100001', '0001', 1, '', '2020-01-01', '2030-01-01')$$,
        'R2513 Občan na aktuálnej adrese je prihlásený na trvalý pobyt'),
    (9, $$INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do) VALUES ('100003', '0003', 1, '2020-01-01', '2030-01-01')$$, 'ok'),
    (10, $$UPDATE PP SET IdAdresa = 1, CisByt = NULL WHERE RC1 = '100006'$$, 'ok'),
    (11, $$INSERT INTO ZP (RC1, RC2, Stat) VALUES ('12', '34', 'Rakúsko')$$,
        'R2522 Občan s RČ 12/34 nie je prihlásený na TP v obci'),
    (12, $$INSERT INTO ZP (RC1, RC2, Stat) VALUES ('100002', '0002', 'Rakúsko')$$, 'ok'),
    (13, $$UPDATE Osoby SET ObcanSR = FALSE WHERE RC1 = '100008'$$, 'ok'),
    (14, $$INSERT INTO ZP (RC1, RC2, Stat) VALUES (NULL, '0002', 'Rakúsko')$$,
        'R2522 Občan s RČ /0002 nie je prihlásený na TP v obci'),
    -- The update triggers refuse as the insert triggers do.
    (15, $$UPDATE TP SET RC1 = '200001', RC2 = '0001' WHERE RC1 = '100002'$$, 'R2543 Osoba je evidovaná ako cudzinec'),
    (16, $$UPDATE PP SET RC1 = '100001', RC2 = '0001', IdAdresa = 1, CisByt = '' WHERE RC1 = '100006'$$,
        'R2513 Občan na aktuálnej adrese je prihlásený na trvalý pobyt'),
    -- The ranges of TP answer with their messages.
    (17, $$INSERT INTO TP (RC1, RC2, IdAdresa, Vzdel) VALUES ('100008', '0008', 1, 5)$$, '23514 Neplatný kód vzdelania'),
    (18, $$INSERT INTO TP (RC1, RC2, IdAdresa, Dovod) VALUES ('100008', '0008', 1, 10)$$, '23514 Neplatný kód dôvodu sťahovania'),
    (19, $$INSERT INTO TP (RC1, RC2, IdAdresa, PorCis) VALUES ('100008', '0008', 1, -1)$$,
        '23514 Neplatné poradové číslo hlásenia o sťahovaní');
SELECT is(test_support.attempt(sql), expected, 'refusal case ' || n) FROM refusal_cases ORDER BY n;

-- A foreigner's residence is refused while the person is registered for TP or PP: a row there
-- and the person's flag set. 100002 has a TP row; 100009 gets a PP row, whose trigger sets PP.
UPDATE Osoby SET TP = TRUE, PP = FALSE WHERE RC1 = '100002';
INSERT INTO PP (RC1, RC2, IdAdresa, DatPrihl, PP_Do) VALUES ('100009', '0009', 3, '2020-01-01', '2030-01-01');
SELECT is(test_support.attempt($$INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('100002', '0002', 3)$$),
          'R2553 Občan je prihlásený na trvalý alebo prechodný pobyt', 'cTP for a person with TP is refused (2553)');
SELECT is(test_support.attempt($$INSERT INTO cTP (RC1, RC2, IdAdresa) VALUES ('100009', '0009', 3)$$),
          'R2553 Občan je prihlásený na trvalý alebo prechodný pobyt', 'cTP for a person with PP is refused (2553)');
SELECT is(test_support.attempt($$UPDATE cTP SET RC1 = '100002', RC2 = '0002'$$),
          'R2553 Občan je prihlásený na trvalý alebo prechodný pobyt', 'a cTP update onto a person with TP is refused (2553)');
UPDATE cTP SET TP_Bez = NULL, Volby = TRUE;
SELECT is((SELECT TP_Bez FROM cTP), FALSE, 'a cTP update stores a NULL TP_Bez as FALSE');

-- The person's flags follow the writes (sp_RA_Pobyty): a PP row sets PP, and deleting the only
-- residence deletes the person.
SELECT is((SELECT PP FROM Osoby WHERE RC1 = '100006'), TRUE, 'a PP insert sets the person''s PP flag');
DELETE FROM PP WHERE RC1 = '100007';
SELECT is((SELECT count(*)::int FROM Osoby WHERE RC1 = '100007'), 0, 'deleting a person''s only PP row deletes the person');

-- Residences without address follow the office's address (sp_RA_IdTPBez); others stay.
UPDATE OcU SET IdAdresa = 3;
SELECT results_eq('SELECT RC1, IdAdresa::int FROM TP ORDER BY RC1',
                  $$VALUES ('100001'::char(6), 1), ('100002', 1), ('100003', 3), ('100004', 1), ('100005', 1)$$,
                  'a new office address moves only the residences without address');
UPDATE TP SET IdAdresa = 1 WHERE RC1 = '100003';
UPDATE OcU SET vObci = 'Obci';
SELECT is((SELECT IdAdresa::int FROM TP WHERE RC1 = '100003'), 1, 'an office update that keeps the address moves nothing');

-- A temporary table of the same name does not stand in for the register's own in a trigger's check.
CREATE TEMP TABLE cTP (RC1 char(6), RC2 char(4));
DISCARD PLANS; -- as in a new session, where the trigger's queries are planned afresh
SELECT is(test_support.attempt($$INSERT INTO TP (RC1, RC2, IdAdresa) VALUES ('200001', '0001', 3)$$),
          'R2543 Osoba je evidovaná ako cudzinec', 'a temporary cTP does not hide a foreigner from the TP check');
DROP TABLE pg_temp.cTP;
SELECT is_empty($$SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang
                   WHERE p.pronamespace = 'public'::regnamespace AND l.lanname = 'plpgsql'
                     AND NOT ('search_path=public, system, pg_temp' = ANY (coalesce(p.proconfig, '{}')))
                     AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')$$,
                'every PL/pgSQL routine of the register resolves names in the register''s schemas only');

SELECT * FROM finish();
ROLLBACK;
