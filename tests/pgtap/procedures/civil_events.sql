-- The civil events: birth (sp_RA_Narodenie), death (sp_RA_Umrtie), marriage and divorce
-- (sp_RA_Sobas_Rozvod), loss of citizenship (sp_RA_Obcianstvo) and adoption (sp_RA_Adopcia).
BEGIN;
SELECT plan(23);

SELECT test_support.sample_municipality();
CREATE FUNCTION pg_temp.register_state() RETURNS text LANGUAGE sql AS $$
    SELECT concat_ws('|', (SELECT string_agg(o::text, ';' ORDER BY o.RC1) FROM Osoby o),
                          (SELECT string_agg(t::text, ';' ORDER BY t.RC1) FROM TP t),
                          (SELECT string_agg(p::text, ';' ORDER BY p.RC1) FROM PP p),
                          (SELECT string_agg(z::text, ';' ORDER BY z.RC1) FROM ZP z),
                          (SELECT count(*)::text FROM VyradTP), (SELECT count(*)::text FROM VyradPP),
                          (SELECT count(*)::text FROM VyradZP), (SELECT count(*)::text FROM VyradUM));
$$;
-- A birth of rc1/rc2 at address 1, with the values of extra in place of these.
CREATE FUNCTION pg_temp.birth(rc1 text, rc2 text, extra jsonb DEFAULT '{}') RETURNS void LANGUAGE sql AS $$
    SELECT test_support.call_with('sp_RA_Narodenie', jsonb_build_object(
        'RC1', rc1, 'RC2', rc2, 'Priezv', 'Malý', 'Meno', 'Jakub', 'DatNar', '2024-03-01', 'ZahrNar', FALSE,
        'Pohlavie', 'M', 'RodStav', '1', 'StatObc', 'SR', 'MatkaRC1', '755101', 'MatkaRC2', '0001',
        'MatkaPriezv', 'Malá', 'KodZastupca', 2, 'IdAdresa', 1, 'TP_Bez', FALSE, 'DatPrihl', '2024-03-01',
        'CisByt', '4', 'Suhlas', 'súhlas matky') || extra);
$$;

-- The residents. 720101/0001 dies: permanent (address 1, flat 3), temporary (address 2, ran out
-- yesterday) and abroad residence; 720202/0002 is his wife (RodStav 2), 720303/0003 his former wife
-- (RodStav 3). 730101/0001 and 735101/0002 marry. 740101/0001 loses citizenship, 740202/0002 is
-- adopted. 750101/0001 is a foreigner.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, DatNar, ObcanSR, RodStav, ManzRC1, ManzRC2, ManzPriezv, Trest) VALUES
    ('720101', '0001', 'Starý', 'Karol', '1940-01-01', TRUE, '2', '720202', '0002', 'Stará', 2),
    ('720202', '0002', 'Stará', 'Mária', '1942-01-01', TRUE, '2', '720101', '0001', 'Starý', 0),
    ('720303', '0003', 'Iná', 'Eva', '1943-01-01', TRUE, '3', '720101', '0001', 'Starý', 0),
    ('730101', '0001', 'Mladý', 'Peter', '1990-01-01', TRUE, '1', NULL, NULL, NULL, 0),
    ('735101', '0002', 'Mladá', 'Jana', '1991-01-01', TRUE, '1', '730101', '0001', 'Mladý', 0),
    ('740101', '0001', 'Občan', 'Ivan', '1980-01-01', TRUE, '1', NULL, NULL, NULL, 0),
    ('740202', '0002', 'Dieťa', 'Ján', '2015-01-01', TRUE, '1', NULL, NULL, NULL, 0),
    ('750101', '0001', 'Smith', 'John', '1970-01-01', FALSE, NULL, NULL, NULL, NULL, NULL);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez, DatPrihl) VALUES
    ('720101', '0001', 1, '3', FALSE, '2000-01-01'), ('720202', '0002', 1, '3', FALSE, '2000-01-01'),
    ('720303', '0003', 4, NULL, FALSE, '2000-01-01'), ('730101', '0001', 4, '1', FALSE, '2010-01-01'),
    ('735101', '0002', 4, '2', FALSE, '2011-01-01'), ('740101', '0001', 1, '9', FALSE, '2012-01-01'),
    ('740202', '0002', 1, '8', FALSE, '2015-01-01');
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do) VALUES
    ('720101', '0001', 2, '1', '2023-01-01', current_date - 1), ('740202', '0002', 2, '2', '2023-01-01', '2030-01-01');
INSERT INTO ZP (RC1, RC2, Obec, Stat, PobytOd) VALUES
    ('720101', '0001', 'Wien', 'Rakúsko', '2024-01-01'), ('740202', '0002', 'Győr', 'Maďarsko', '2024-01-01');
INSERT INTO cTP (RC1, RC2, IdAdresa, TP_Bez) VALUES ('750101', '0001', 2, FALSE);
CALL sp_Udrzba_Osoby();

-- Birth: the refusals write nothing. A birth number with a TP row and no person cannot be made with
-- the referential rules in force, so that row is written with them off.
SET LOCAL session_replication_role = replica;
INSERT INTO TP (RC1, RC2, IdAdresa, TP_Bez) VALUES ('240202', '0002', 1, FALSE);
SET LOCAL session_replication_role = origin;
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('240303', '0003', 'Zomrelý', 'Z', '2020-01-01');
SELECT set_config('test.before', pg_temp.register_state(), true);
CREATE TEMP TABLE refused (rc1 text, rc2 text, extra jsonb, outcome text, what text);
INSERT INTO refused VALUES
    ('730101', '0001', '{}', 'R2511 Rodné číslo 730101/0001 už existuje v tabuľke Osoby', 'a birth number of a person'),
    ('240202', '0002', '{}', 'R2512 Rodné číslo 240202/0002 už existuje v tabuľke TP', 'a birth number with a permanent residence'),
    ('240101', '0001', '{"IdAdresa": 77}', 'R2513 Neplatný interný identifikačný kód adresy: 77', 'an address that does not exist'),
    ('240101', '0001', '{"IdAdresa": 77, "TP_Bez": true}', 'R2513 Neplatný interný identifikačný kód adresy: 77',
     'so also for a residence without address'),
    ('240303', '0003', '{}', 'R2531 Rodné číslo 240303/0003 už existuje v evidencii zomrelých', 'a birth number of the dead');
SELECT is(test_support.attempt(format('SELECT pg_temp.birth(%L, %L, %L)', rc1, rc2, extra)), outcome,
          'sp_RA_Narodenie refuses ' || what)
  FROM refused;
SELECT is(pg_temp.register_state(), current_setting('test.before'), 'and the refusals write nothing');

SELECT pg_temp.birth('240101', '0001', '{"PrveTP": null}');
SELECT pg_temp.birth('240404', '0004', '{"PrveTP": true, "CisByt": "6", "TP_Bez": true, "IdAdresa": 3}');
SELECT results_eq(
    $$SELECT o.RC1::text, o.ObcanSR, o.ObcanEU, o.Trest::int, o.Svojpravny, (o.TP, o.PP, o.ZP, o.cTP)::text, o.MatkaPriezv::text,
             o.TitulPred, o.ManzRC1, o.KodZastupca::int, t.PrveTP, t.PrveTPIdx::int, t.TP_Bez, t.IdAdresa::int, t.Suhlas,
             t.DatPrihl, t.PorCis, t.DatZmeny
        FROM Osoby o JOIN TP t USING (RC1, RC2) WHERE o.RC1 LIKE '24%' ORDER BY o.RC1$$,
    $$VALUES ('240101', TRUE, FALSE, 0, TRUE, '(t,f,f,f)', 'Malá', NULL::bpchar, NULL::bpchar, 2, FALSE, NULL::int, FALSE, 1,
              'súhlas matky', DATE '2024-03-01', NULL::int, NULL::date),
             ('240404', TRUE, FALSE, 0, TRUE, '(t,f,f,f)', 'Malá', NULL::bpchar, NULL::bpchar, 2, TRUE, 0, TRUE, 3,
              'súhlas matky', DATE '2024-03-01', NULL::int, NULL::date)$$,
    'a birth stores a citizen with Trest 0 and legal capacity, and a first residence from birth only with PrveTP');
-- Clear the TP row written with the rules off.
SET LOCAL session_replication_role = replica;
DELETE FROM TP WHERE RC1 = '240202';
SET LOCAL session_replication_role = origin;

-- Death.
SELECT set_config('test.before', pg_temp.register_state(), true);
CALL sp_RA_Umrtie('720101', '0001', NULL, 'Bratislava');
SELECT is(pg_temp.register_state(), current_setting('test.before'), 'a death without a date changes nothing');
CALL sp_RA_Umrtie('720101', '0001', '2024-05-05', 'Bratislava');
SELECT results_eq($$SELECT DatUmr, MiestoUmr::text, TP_DatPrihl, TP_Ulica::text, TP_CisByt::text, Trest::int, RodStav::text
                      FROM VyradUM WHERE RC1 = '720101'$$,
                  $$VALUES (DATE '2024-05-05', 'Bratislava', DATE '2000-01-01', 'Hlavná', '3', 2, '2')$$,
                  'a death writes the death record with the date and place of death');
SELECT results_eq($$SELECT (SELECT PP_DatSkonc FROM VyradPP WHERE RC1 = '720101'), (SELECT DatUmr FROM VyradPP WHERE RC1 = '720101'),
                           (SELECT ZP_DatSkonc FROM VyradZP WHERE RC1 = '720101'), (SELECT DatUmr FROM VyradZP WHERE RC1 = '720101')$$,
                  $$VALUES (DATE '2024-05-05', DATE '2024-05-05', DATE '2024-05-05', DATE '2024-05-05')$$,
                  'the temporary residence that had run out and the one abroad end on the date of death');
SELECT is((SELECT (SELECT count(*) FROM Osoby WHERE RC1 = '720101') + (SELECT count(*) FROM TP WHERE RC1 = '720101')
                + (SELECT count(*) FROM PP WHERE RC1 = '720101') + (SELECT count(*) FROM ZP WHERE RC1 = '720101'))::int,
          0, 'and no person or residence row of the deceased is left');
SELECT results_eq($$SELECT RC1::text, RodStav::text, DatZmRodStav FROM Osoby WHERE RC1 IN ('720202', '720303') ORDER BY RC1$$,
                  $$VALUES ('720202', '4', DATE '2024-05-05'), ('720303', '3', NULL::date)$$,
                  'the wife becomes a widow from the date of death; the former wife keeps her status');
SELECT is(test_support.attempt($$SELECT pg_temp.birth('720101', '0001')$$),
          'R2531 Rodné číslo 720101/0001 už existuje v evidencii zomrelých',
          'the birth number of the deceased cannot be given again');
SELECT is(test_support.attempt($$UPDATE Osoby SET RC1 = '720101', RC2 = '0001' WHERE RC1 = '740101'$$),
          'R2531 Rodné číslo 720101/0001 už existuje v evidencii zomrelých',
          'nor can a person''s birth number be changed to it');
CALL sp_RA_Umrtie('750101', '0001', '2024-06-06', 'Wien');
SELECT results_eq($$SELECT DatUmr, MiestoUmr::text, cTP, (SELECT count(*) FROM VyradUM WHERE RC1 = '750101')::int
                      FROM Osoby WHERE RC1 = '750101'$$,
                  $$VALUES (DATE '2024-06-06', 'Wien', TRUE, 0)$$,
                  'a foreigner keeps the residence and the person row, with the date of death');

-- Marriage and divorce: only the named person is rewritten; the spouse receives the names.
SELECT set_config('test.others', (SELECT string_agg(o::text, ';' ORDER BY RC1) FROM Osoby o
                                   WHERE RC1 NOT IN ('730101', '735101')), true);
CALL sp_RA_Sobas_Rozvod('730101', '0001', 'Mladý', 'Peter', 'Mladý', 'Mgr.', NULL, '2', '2024-07-07', '735101', '0002',
                        'Mladá', 'Jana', 'Krásna', NULL, NULL);
SELECT results_eq($$SELECT RodStav::text, DatZmRodStav, ManzPriezv::text, ManzTitulPred::text FROM Osoby WHERE RC1 = '735101'$$,
                  $$VALUES ('1', NULL::date, 'Mladý', 'Mgr.')$$,
                  'the spouse named by the married person receives the names and keeps her own status');
CALL sp_RA_Sobas_Rozvod('735101', '0002', 'Mladá', 'Jana', 'Krásna', NULL, NULL, '2', '2024-07-07', '730101', '0001',
                        'Mladý', 'Peter', 'Mladý', 'Mgr.', NULL);
SELECT results_eq($$SELECT RC1::text, RodStav::text, DatZmRodStav, ManzRC1::text, ManzPriezv::text, ManzRodeny::text,
                           ManzTitulPred::text, TitulPred::text
                      FROM Osoby WHERE RC1 IN ('730101', '735101') ORDER BY RC1$$,
                  $$VALUES ('730101', '2', DATE '2024-07-07', '735101', 'Mladá', 'Krásna', NULL, 'Mgr.'),
                           ('735101', '2', DATE '2024-07-07', '730101', 'Mladý', 'Mladý', 'Mgr.', NULL)$$,
                  'a marriage rewrites each spouse''s names, status and spouse data');
CALL sp_RA_Sobas_Rozvod('735101', '0002', 'Krásna', 'Jana', 'Krásna', 'Ing.', NULL, '3', '2024-12-12', NULL, NULL,
                        NULL, NULL, NULL, NULL, NULL);
SELECT results_eq($$SELECT RC1::text, Priezv::text, RodStav::text, DatZmRodStav, ManzRC1::text, ManzPriezv::text,
                           ManzTitulPred::text
                      FROM Osoby WHERE RC1 IN ('730101', '735101') ORDER BY RC1$$,
                  $$VALUES ('730101', 'Mladý', '2', DATE '2024-07-07', '735101', 'Krásna', 'Ing.'),
                           ('735101', 'Krásna', '3', DATE '2024-12-12', NULL, NULL, NULL)$$,
                  'a divorce of one spouse empties her spouse data; the other receives only her new names');
SELECT is((SELECT string_agg(o::text, ';' ORDER BY RC1) FROM Osoby o WHERE RC1 NOT IN ('730101', '735101')),
          current_setting('test.others'), 'and nobody else is written');
SELECT lives_ok($$CALL sp_RA_Sobas_Rozvod('799999', '0009', 'X', 'Y', NULL, NULL, NULL, '2', NULL, NULL, NULL, NULL, NULL,
                                          NULL, NULL, NULL)$$,
                'a birth number not in the register changes nothing and is no failure');

-- Loss of citizenship and adoption.
CALL sp_RA_Obcianstvo('740101', '0001', '2024-08-08');
SELECT results_eq($$SELECT ObcanSR, TP_DatSkonc, Adopcia, NvTP_Obec, NvTP_Zahr, Vzdel_Odst, PorCis_Odst,
                           (SELECT count(*) FROM Osoby WHERE RC1 = '740101')::int
                      FROM VyradTP WHERE RC1 = '740101'$$,
                  $$VALUES (FALSE, DATE '2024-08-08', FALSE, NULL::bpchar, NULL::boolean, NULL::smallint, NULL::int, 0)$$,
                  'loss of citizenship archives the permanent residence with ObcanSR FALSE, no successor, and removes the person');
CALL sp_RA_Adopcia('740202', '0002', '2024-09-09');
SELECT results_eq($$SELECT (SELECT string_agg(Adopcia::text || ObcanSR::text || ZP_DatSkonc, ',') FROM VyradZP WHERE RC1 = '740202'),
                           (SELECT string_agg(Adopcia::text || ObcanSR::text || PP_DatSkonc, ',') FROM VyradPP WHERE RC1 = '740202'),
                           (SELECT string_agg(Adopcia::text || ObcanSR::text || TP_DatSkonc, ',') FROM VyradTP WHERE RC1 = '740202'),
                           (SELECT count(*) FROM Osoby WHERE RC1 = '740202')::int$$,
                  $$VALUES ('truetrue2024-09-09', 'truetrue2024-09-09', 'truetrue2024-09-09', 0)$$,
                  'adoption archives every residence with Adopcia, ending on the given date, and removes the person');
SELECT set_config('test.before', pg_temp.register_state(), true);
CALL sp_RA_Adopcia('799999', '0009', '2024-09-09');
CALL sp_RA_Obcianstvo('799999', '0009', '2024-09-09');
SELECT is(pg_temp.register_state(), current_setting('test.before'), 'both leave a person without residence alone');

SELECT * FROM finish();
ROLLBACK;
