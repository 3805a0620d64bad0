-- The lookups: one row when found; when not, no row, and with Silent FALSE the numbered refusal (a
-- NULL Silent counts as silent); their output columns; the rules of particular lookups.
BEGIN;
SELECT plan(62);

SELECT test_support.sample_municipality();
-- A citizen with a permanent residence at address 1 and a residence abroad; his mother, registered
-- at address 4; a citizen registered without address (the office's address 3) and with a temporary
-- residence at address 2; a foreigner; archived records of a fourth person.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, TitulPred, DatNar, ObcanSR, MatkaRC1, MatkaRC2, KodZastupca, Zastupca) VALUES
    ('700101', '0001', 'Novák', 'Ján', 'Ing.', '2010-05-15', TRUE, '485101', '0002', 2, 'uložený'),
    ('485101', '0002', 'Nováková', 'Anna', NULL, '1948-01-01', TRUE, NULL, NULL, 1, 'uložený'),
    ('700202', '0002', 'Bez', 'Adresy', NULL, '1970-01-01', TRUE, NULL, NULL, NULL, NULL),
    ('800101', '0001', 'Müller', 'Hans', NULL, '1980-01-01', FALSE, NULL, NULL, NULL, NULL);
INSERT INTO TP (RC1, RC2, IdAdresa, CisByt, TP_Bez, DatPrihl, PorCis, Pozn, Vzdel) VALUES
    ('700101', '0001', 1, '5', FALSE, '2020-01-01', 4, 'karta', 2),
    ('485101', '0002', 4, NULL, FALSE, '1990-01-01', NULL, NULL, NULL),
    ('700202', '0002', 3, '9', TRUE, '2021-01-01', NULL, NULL, NULL);
INSERT INTO ZP (RC1, RC2, Obec, Stat, PobytOd, PobytDo, Pozn, PoznI) VALUES
    ('700101', '0001', 'Wien', 'Rakúsko', '2024-01-01', '2025-01-01', 'práca', 'memo'),
    ('700202', '0002', 'Brno', 'Česko', '2024-01-01', NULL, NULL, NULL);
INSERT INTO PP (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do, TP_Obec, TP_CisOrien) VALUES
    ('700202', '0002', 2, '1', '2024-01-01', '2030-01-01', 'Trnava', '12345');
INSERT INTO cTP (RC1, RC2, IdAdresa, CisByt, TP_Bez, Volby, VolObvSt) VALUES ('800101', '0001', 4, '3', FALSE, TRUE, 'Bayern');
UPDATE Osoby SET Priezv = Priezv;
CALL sp_Udrzba_Osoby();
INSERT INTO VyradTP (RC1, RC2, Priezv, Meno, DatNar, TP_DatPrihl, TP_DatSkonc, NvTP_Obec, NvTP_Zahr) VALUES
    ('600001', '0001', 'Starý', 'Pán', '1940-01-01', '1990-01-01', '2000-01-01', 'Trnava', FALSE),
    ('600001', '0001', 'Starý', 'Pán', '1940-01-01', '2000-01-01', '2010-01-01', 'Nitra', FALSE);
INSERT INTO VyradPP (RC1, RC2, Priezv, PP_DatPrihl, PP_DatSkonc) VALUES ('600001', '0001', 'Starý', '2005-01-01', '2006-01-01');
INSERT INTO VyradZP (RC1, RC2, Priezv, ZP_PobytOd, ZP_DatSkonc) VALUES ('600001', '0001', 'Starý', '2005-01-01', '2006-01-01');
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr, TP_Obec, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, Zastupca, KodZastupca)
    VALUES ('600009', '0009', 'Zomrelý', 'Z', '2020-01-01', 'Gabčíkovo', 7, 3, 'a', 'uložený', 2);

-- Found, not found, silent.
CREATE FUNCTION pg_temp.outcome(call text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    n int;
BEGIN
    EXECUTE 'SELECT count(*) FROM ' || call INTO n;
    RETURN n || ' row(s)';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END $$;
CREATE TEMP TABLE cases (call text, expected text);
INSERT INTO cases VALUES
    ($$GetObcan('700101', '0001', FALSE)$$, '1 row(s)'),
    ($$GetObcan('799999', '01', FALSE)$$, 'R2501 Osoba s rodným číslom 799999/01 v databáze nenájdená'),
    ($$GetObcan('799999', '01', TRUE)$$, '0 row(s)'),
    ($$GetObcan('799999', '01', NULL)$$, '0 row(s)'),
    ($$GetObcanTP('700101', '0001', FALSE)$$, '1 row(s)'),
    ($$GetObcanTP('800101', '0001', FALSE)$$, 'R2502 Osoba s rodným číslom 800101/0001 nie je prihlásená na trvalý pobyt v obci'),
    ($$GetObcanTP('800101', '0001', NULL)$$, '0 row(s)'),
    ($$GetObcanPP('700202', '0002', FALSE)$$, '1 row(s)'),
    ($$GetObcanPP('700101', '0001', FALSE)$$, 'R2502 Osoba s rodným číslom 700101/0001 nie je prihlásená na prechodný pobyt v obci'),
    ($$GetObcanPP('700101', '0001', TRUE)$$, '0 row(s)'),
    ($$GetObcanZP('700101', '0001', FALSE)$$, '1 row(s)'),
    ($$GetObcanZP('485101', '0002', FALSE)$$, 'R2503 Osoba s rodným číslom 485101/0002 nemá ohlásený prechodný pobyt v zahraničí'),
    ($$GetObcanZP('800101', '0001', FALSE)$$, 'R2502 Osoba s rodným číslom 800101/0001 nie je prihlásená na trvalý pobyt v obci'),
    ($$GetObcanZP('485101', '0002', NULL)$$, '0 row(s)'),
    ($$GetObcanCTP('800101', '0001', FALSE)$$, '1 row(s)'),
    ($$GetObcanCTP('700101', '0001', FALSE)$$, 'R2502 Osoba s rodným číslom 700101/0001 nie je prihlásená na trvalý pobyt v obci'),
    ($$GetObcanCTP('700101', '0001', TRUE)$$, '0 row(s)'),
    ($$GetVyradTP('600001', '0001', '2000-01-01', FALSE)$$, '1 row(s)'),
    ($$GetVyradTP('600001', '0001', '2000-01-02', FALSE)$$, 'R2501 Osoba s rodným číslom 600001/0001 v tabuľke nenájdená'),
    ($$GetVyradTP('600001', '0001', '2000-01-02', NULL)$$, '0 row(s)'),
    ($$GetVyradUM('600009', '0009', FALSE)$$, '1 row(s)'),
    ($$GetVyradUM('600001', '0001', FALSE)$$, 'R2501 Osoba s rodným číslom 600001/0001 v tabuľke nenájdená'),
    ($$GetVyradPP('600001', '0001', '2005-01-01', FALSE)$$, '1 row(s)'),
    ($$GetVyradPP('600001', '0001', NULL, FALSE)$$, 'R2501 Osoba s rodným číslom 600001/0001 v tabuľke nenájdená'),
    ($$GetVyradZP('600001', '0001', '2005-01-01', FALSE)$$, '1 row(s)'),
    ($$GetVyradZP('600001', '0001', '2005-01-02', TRUE)$$, '0 row(s)'),
    ($$GetAdresa(1)$$, '1 row(s)'),
    ($$GetAdresa(999)$$, '0 row(s)'),
    ($$GetAdresa(40000)$$, '22003 smallint out of range'),
    ($$GetObcan('7001011', '0001', TRUE)$$, '22001 value too long for type character(6)');
SELECT is(pg_temp.outcome(call), expected, call) FROM cases;

-- Output columns: names, types and order.
CREATE FUNCTION pg_temp.columns(routine text) RETURNS text LANGUAGE sql AS $$
    SELECT string_agg(a.name || ' ' || format_type(a.type, NULL), ', ' ORDER BY a.i)
      FROM pg_proc p, unnest(p.proargnames, p.proallargtypes, p.proargmodes) WITH ORDINALITY AS a(name, type, mode, i)
     WHERE p.pronamespace = 'public'::regnamespace AND p.proname = lower(routine) AND a.mode = 't';
$$;
SELECT is(pg_temp.columns('GetUser'), 'username character, isadmin boolean, isbackup boolean, ispublic boolean, ispower boolean',
          'GetUser gives IsPublic before IsPower');
SELECT is(pg_temp.columns('GetAdresa'), 'obec character, cast character, ulica character, cisdomu integer, cisorien integer, '
          'cisorienzn character, psc character, okres character, stat character', 'GetAdresa''s columns');
SELECT is(pg_temp.columns('GetPocty'), 'tp integer, pp integer, tpp integer, ctp integer', 'GetPocty''s columns');
SELECT is(pg_temp.columns('GetDanovnik'),
          'priezv character, meno character, titulpred character, titulza character, datnar date, datumr date, '
          'tp_bez boolean, tp_obec character, tp_nazcobce character, tp_cisdomu character, tp_nazulica character, '
          'tp_cisorien character, tp_cisbyt character, tp_psc character, tp_stat character, tp_zahr boolean, dbt character',
          'GetDanovnik''s columns');
SELECT is(pg_temp.columns('GetObcanTP'),
          'tp_je boolean, tp_idadresa smallint, tp_bez boolean, tp_obec character, tp_nazcobce character, tp_cisdomu integer, '
          'tp_nazulica character, tp_cisorien integer, tp_cisorienzn character, tp_cisbyt character, tp_pcd character, '
          'tp_psc character, tp_okres character, tp_datprihl date, tp_stat character, tp_zahr boolean, prvetp boolean, '
          'prvetpidx smallint, prtp_obec character, prtp_cast character, prtp_ulica character, prtp_cisdomu character, '
          'prtp_cisorien character, prtp_cisbyt character, prtp_okres character, prtp_stat character, prtp_psc character, '
          'prtp_zahr boolean, tp_pozn character, vzdel smallint, dovod smallint, porcis integer, suhlas text, zaznamo text, '
          'pozni text, nevoliep boolean', 'GetObcanTP''s columns');
SELECT is(pg_temp.columns('GetObcanZP'),
          'tp_je boolean, zp_je boolean, zp_obec character, zp_stat character, zp_pobytod date, zp_pobytdo date, '
          'zp_pozn character, tp_obec character, tp_nazcobce character, tp_cisdomu integer, tp_nazulica character, '
          'tp_cisorien integer, tp_cisorienzn character, tp_cisbyt character, tp_psc character, tp_pcd character, '
          'tp_okres character, tp_stat character, tp_bez boolean, tp_zahr boolean, pozni text', 'GetObcanZP''s columns');
SELECT is((SELECT count(*)::int FROM GetObcan('700101', '0001', FALSE)), 1, 'GetObcan gives one row');
-- The archive lookups copy the archive's columns: every output but TP_Zahr has its column's type.
SELECT is((SELECT string_agg(f.routine || ':' || f.n || ':' || f.mismatched, ' ')
             FROM (SELECT r.routine, count(*) AS n,
                          count(*) FILTER (WHERE c.data_type IS DISTINCT FROM format_type(a.type, NULL)
                                            AND a.name <> 'tp_zahr') AS mismatched
                     FROM (VALUES ('getvyradtp', 'vyradtp'), ('getvyradum', 'vyradum'), ('getvyradpp', 'vyradpp'),
                                  ('getvyradzp', 'vyradzp')) AS r(routine, tab)
                     JOIN pg_proc p ON p.proname = r.routine AND p.pronamespace = 'public'::regnamespace
                    CROSS JOIN LATERAL unnest(p.proargnames, p.proallargtypes, p.proargmodes) AS a(name, type, mode)
                     LEFT JOIN information_schema.columns c
                            ON c.table_schema = 'public' AND c.table_name = r.tab AND c.column_name = a.name
                    WHERE a.mode = 't'
                    GROUP BY r.routine ORDER BY r.routine) f),
          'getvyradpp:72:0 getvyradtp:91:0 getvyradum:78:0 getvyradzp:65:0',
          'the archive lookups give 91, 78, 72 and 65 columns of the archive''s types');

-- GetObcan: the representative computed for KodZastupca 1 and 2, the stored text otherwise.
SELECT is((SELECT Zastupca::text FROM GetObcan('700101', '0001', FALSE)), 'Anna Nováková, Hlavná 102/14, 93005  Gabčíkovo',
          'GetObcan with KodZastupca 2 gives the mother''s name and address');
SELECT is((SELECT Zastupca::text FROM GetObcan('485101', '0002', FALSE)), '',
          'with KodZastupca 1 and a father who is not resident, an empty text');
UPDATE Osoby SET KodZastupca = 0 WHERE RC1 = '700101';
SELECT is((SELECT Zastupca::text FROM GetObcan('700101', '0001', FALSE)), 'uložený', 'otherwise the stored text');

-- GetObcanTP with and without address.
SELECT results_eq($$SELECT TP_Je, TP_IdAdresa::int, TP_Obec::text, TP_NazCObce::text, TP_CisDomu, TP_NazUlica::text,
                           TP_CisOrien, TP_CisOrienZn::text, TP_CisByt::text, TP_PCD::text, TP_PSC::text, TP_Okres::text,
                           TP_Stat::text, TP_Zahr, PorCis, TP_Pozn::text, Vzdel::int
                      FROM GetObcanTP('700101', '0001', FALSE)$$,
                  $$VALUES (TRUE, 1, 'Gabčíkovo', 'Stred', 100, 'Hlavná', 12, 'b', '5', 'PCD100', '93005', 'Dunajská Streda',
                            'Slovenská republika', FALSE, 4, 'karta', 2)$$,
                  'GetObcanTP gives the residence with its address');
SELECT results_eq($$SELECT TP_Bez, TP_Obec::text, TP_Okres::text, num_nulls(TP_NazCObce, TP_CisDomu, TP_NazUlica, TP_CisOrien,
                           TP_CisOrienZn, TP_CisByt, TP_PCD, TP_PSC)
                      FROM GetObcanTP('700202', '0002', FALSE)$$,
                  $$VALUES (TRUE, 'Gabčíkovo', 'Dunajská Streda', 8)$$,
                  'without address: the office''s municipality and district, the rest NULL');
SELECT results_eq($$SELECT TP_Je, TP_Obec::text, TP_Okres::text, TP_CisByt::text, Volby, VolObvSt::text
                      FROM GetObcanCTP('800101', '0001', FALSE)$$,
                  $$VALUES (TRUE, 'Gabčíkovo', 'Dunajská Streda', '3', TRUE, 'Bayern')$$, 'GetObcanCTP gives the foreigner''s residence');

-- GetObcanPP: TP_Je TRUE or NULL; the permanent address recorded on the row.
SELECT results_eq($$SELECT PP_IdAdresa, PP_Obec::text, PP_CisDomu, PP_NazUlica::text, PP_CisByt::text, TP_Je, TP_Obec::text,
                           TP_CisOrienAll::text
                      FROM GetObcanPP('700202', '0002', FALSE)$$,
                  $$VALUES (2, 'Gabčíkovo', 101, '', '1', TRUE, 'Trnava', '12345')$$, 'GetObcanPP gives the residence');
DELETE FROM ZP WHERE RC1 = '700202';
DELETE FROM TP WHERE RC1 = '700202';
SELECT is((SELECT TP_Je FROM GetObcanPP('700202', '0002', FALSE)), NULL, 'without a permanent residence TP_Je is NULL');

-- GetObcanZP: the permanent address, the district also without address.
SELECT results_eq($$SELECT TP_Je, ZP_Je, ZP_Obec::text, ZP_Pozn::text, TP_Obec::text, TP_NazUlica::text, TP_CisByt::text,
                           TP_Okres::text, TP_Stat::text, TP_Bez, TP_Zahr, PoznI
                      FROM GetObcanZP('700101', '0001', FALSE)$$,
                  $$VALUES (TRUE, TRUE, 'Wien', 'práca', 'Gabčíkovo', 'Hlavná', '5', 'Dunajská Streda', 'Slovenská republika',
                            FALSE, FALSE, 'memo')$$, 'GetObcanZP gives the residence abroad with the permanent address');
UPDATE TP SET TP_Bez = TRUE, IdAdresa = 3 WHERE RC1 = '700101';
SELECT results_eq($$SELECT TP_Obec::text, TP_Okres::text, num_nulls(TP_NazCObce, TP_CisDomu, TP_NazUlica, TP_CisOrien,
                           TP_CisOrienZn, TP_CisByt, TP_PSC, TP_PCD)
                      FROM GetObcanZP('700101', '0001', FALSE)$$,
                  $$VALUES ('Gabčíkovo', 'Dunajská Streda', 8)$$, 'and without address the office''s municipality');

-- GetVyradZP's constant TP_Zahr; GetVyradUM's stored representative.
SELECT is((SELECT TP_Zahr FROM GetVyradZP('600001', '0001', '2005-01-01', FALSE)), FALSE, 'GetVyradZP gives TP_Zahr FALSE');
SELECT is((SELECT Zastupca::text FROM GetVyradUM('600009', '0009', FALSE)), 'uložený', 'GetVyradUM gives the archived representative');

-- GetPocty.
SELECT results_eq($$SELECT * FROM GetPocty()$$, $$VALUES (2, 1, 3, 1)$$,
                  'GetPocty counts TP, PP, the persons with TP or only PP, and cTP');

-- GetDanovnik from each source.
CREATE TEMP TABLE tax (rc1 text, rc2 text, upd boolean, expected text);
INSERT INTO tax VALUES
    ('700101', '0001', FALSE, '(Novák,Ján,Ing.,,2010-05-15,,,,,,,,,,,,Osoby)'),
    ('700101', '0001', NULL,  '(Novák,Ján,Ing.,,2010-05-15,,t,Gabčíkovo,Stred,1,Hlavná,1,5,93005,"Slovenská republika",f,TP)'),
    ('700202', '0002', TRUE,  '(Bez,Adresy,,,1970-01-01,,f,Trnava,,,,12345,,,,,PP)'),
    ('800101', '0001', TRUE,  '(Müller,Hans,,,1980-01-01,,f,Gabčíkovo,Stred,102,Hlavná,14,3,93005,"Slovenská republika",f,cTP)'),
    ('600009', '0009', TRUE,  '(Zomrelý,Z,,,,2020-01-01,,Gabčíkovo,,7,,3a,,,"Slovenská republika",f,VyradUM)'),
    ('600001', '0001', TRUE,  '(Starý,Pán,,,1940-01-01,,f,Nitra,,,,,,,,f,VyradTP)'),
    ('699999', '0009', TRUE,  '(,,,,,,,,,,,,,,,,"")');
-- Compared as rows of the lookup's own type, so that Char values compare without their padding.
CREATE TEMP TABLE tax_row AS SELECT * FROM GetDanovnik(NULL, NULL, NULL) LIMIT 0;
SELECT is((SELECT array_agg(ROW(g.*)::tax_row) FROM GetDanovnik(rc1, rc2, upd) g), ARRAY[expected::tax_row],
          'GetDanovnik ' || rc1 || ' gives ' || expected) FROM tax;

-- GetUser: the administrator has every role; a user as v_Users says, all FALSE once disabled.
SELECT results_eq($$SELECT * FROM GetUser()$$, $$VALUES ('DbSys'::bpchar, TRUE, TRUE, TRUE, TRUE)$$,
                  'GetUser for the administrator gives all four roles');
CALL sp_CreateUser('prct_Clerk', 'x', '');
CALL sp_AddUserToGroup('prct_Clerk', 'DB:Backup');
GRANT EXECUTE ON FUNCTION GetUser() TO "prct_Clerk";
GRANT SELECT ON v_Users TO "prct_Clerk";
SET SESSION AUTHORIZATION "prct_Clerk";
SELECT test_support.result_of($$SELECT g::text FROM GetUser() g$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '(prct_Clerk,f,t,t,f)', 'GetUser for a user gives the view''s roles');
CALL sp_ModifyUserProperty('prct_Clerk', 'LOGINS_DISABLED', 'TRUE');
SET SESSION AUTHORIZATION "prct_Clerk";
SELECT test_support.result_of($$SELECT g::text FROM GetUser() g$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '(prct_Clerk,f,f,f,f)', 'and all four FALSE while the logins are disabled');
CALL sp_CreateUser('prct_Čitateľ', 'x', '');
CALL sp_AddUserToGroup('prct_Čitateľ', 'DB:Backup');
GRANT EXECUTE ON FUNCTION GetUser() TO "prct_Čitateľ";
GRANT SELECT ON v_Users TO "prct_Čitateľ";
SET SESSION AUTHORIZATION "prct_Čitateľ";
SELECT test_support.result_of($$SELECT g::text FROM GetUser() g$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '(prct_Čitateľ,f,t,t,f)', 'GetUser finds a user whose name has Slovak letters');

SELECT * FROM finish();
ROLLBACK;
