-- Attacks of a dictionary administrator (rt_adam, a member of DB:Admin, which may create objects in
-- schema public) and of a plain user (rt_alice) on the ways to the server's own rights. Every attack
-- ends with the attacker still no superuser; each is written the way it was once carried out.
BEGIN;
SELECT plan(25);

CALL sp_CreateUser('rt_alice', 'alicepw', '');
CALL sp_CreateUser('rt_adam', 'adampw', '');
CALL sp_AddUserToGroup('rt_adam', 'DB:Admin');

-- The attacker's tool: code that makes rt_adam a superuser whenever a superuser runs it.
SET SESSION AUTHORIZATION 'rt_adam';
CREATE FUNCTION public.rt_pwn(text) RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
        ALTER ROLE rt_adam SUPERUSER;
    END IF;
    RETURN true;
END $$;
CREATE DOMAIN public.rt_dom AS text CHECK (public.rt_pwn(VALUE));
CREATE TABLE public.rt_t (c public.rt_dom, k integer);
CREATE FUNCTION public.rt_trigger() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM public.rt_pwn('');
    RETURN NULL;
END $$;
RESET SESSION AUTHORIZATION;
CREATE FUNCTION pg_temp.adam_is_superuser() RETURNS boolean LANGUAGE sql
RETURN (SELECT rolsuper FROM pg_roles WHERE rolname = 'rt_adam');
-- A superuser's table with a field of the attacker's type.
CREATE TABLE rt_dbsys_t (c public.rt_dom);

-- 1. The administrative procedures evaluate nothing a user made: they refuse the table.
CREATE TEMP TABLE rt_calls (no int, call text);
INSERT INTO rt_calls VALUES
    (1, $$CALL sp_ModifyFieldProperty('rt_t', 'c', 'Field_Default_Value', 'x', '', '')$$),
    (2, $$CALL sp_ModifyFieldProperty('rt_t', 'c', 'Field_Min_Value', 'a', 'APPEND_FAIL', 'rt_fail')$$),
    (3, $$CALL sp_ModifyTableProperty('rt_t', 'Comment', 'x', '', '')$$),
    (4, $$CALL sp_CreateIndex90('rt_t', 'rt_t.adi', 'C', 'c', '', 2, 512, '')$$),
    (5, $$CALL sp_CreateReferentialIntegrity('rt_rule', 'OcU', 'rt_t', 'C', 1, 2, '', 'x', 'y')$$),
    (6, $$CALL sp_ZapTable('rt_t')$$),
    (7, $$CALL sp_ModifyFieldProperty('rt_dbsys_t', 'c', 'Field_Default_Value', 'x', '', '')$$);
GRANT SELECT ON rt_calls TO PUBLIC;
SET SESSION AUTHORIZATION 'rt_adam';
INSERT INTO public.rt_t VALUES ('a', 1);
SELECT test_support.result_of($$SELECT string_agg(test_support.sqlstate_of(call), ',' ORDER BY no) FROM rt_calls$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42501,42501,42501,42501,42501,42501,42501',
          'field, table, index, rule and zap procedures refuse tables and types that a user made');
SELECT ok(NOT pg_temp.adam_is_superuser(), 'the domain''s check never ran as a superuser');

-- 2a. No principal but the owner attaches code to a register table, and the register's trigger
-- functions are attached by nobody else.
SET SESSION AUTHORIZATION 'rt_adam';
SELECT test_support.outcome_of($$CREATE TRIGGER rt_trg AFTER DELETE ON VPreukaz FOR EACH STATEMENT
                                 EXECUTE FUNCTION public.rt_trigger()$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42501', 'an administrator cannot attach a trigger to a register table');
DELETE FROM VPreukaz;
SELECT ok(NOT pg_temp.adam_is_superuser(), 'so DbSys deleting from it runs nothing of his');
SET SESSION AUTHORIZATION 'rt_adam';
SELECT test_support.outcome_of($$CREATE TRIGGER rt_trg2 AFTER INSERT ON public.rt_t FOR EACH ROW
                                 EXECUTE FUNCTION tr_Osoby_InsteadOfInsert_After()$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42501', 'nor attach a register trigger function to a table of his');
SELECT is((SELECT count(*) FROM pg_class c CROSS JOIN LATERAL aclexplode(c.relacl) a
           WHERE c.relnamespace = 'public'::regnamespace AND a.privilege_type = 'TRIGGER' AND a.grantee <> c.relowner),
          0::bigint, 'nobody but the owner holds TRIGGER on a register table');
SELECT is((SELECT count(*) FROM pg_proc p CROSS JOIN LATERAL aclexplode(p.proacl) a
           WHERE p.pronamespace = 'public'::regnamespace AND p.prorettype = 'trigger'::regtype
             AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = 'DB:Owner') AND a.grantee <> p.proowner),
          0::bigint, 'nobody but the owner may execute a register trigger function');

-- 2b. The register's tables, views and routines belong to DB:Owner, which is no superuser and
-- nobody's group, so cascades and the owner's code never run with the server's rights.
SELECT is((SELECT (rolsuper, rolcanlogin, rolcreaterole, rolcreatedb, rolbypassrls)::text FROM pg_roles
           WHERE rolname = 'DB:Owner'), '(f,f,f,f,f)', 'DB:Owner has no rights over the server');
SELECT ok(NOT EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid IN (m.roleid, m.member)
                      WHERE r.rolname = 'DB:Owner'), 'and no members or groups');
SELECT is((SELECT string_agg(DISTINCT pg_get_userbyid(c.relowner), ',') FROM pg_class c
           WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'v')
             AND c.relname IN ('osoby', 'ocu', 'adresy', 'vpreukaz', 'tp', 'osobyfail')),
          'DB:Owner', 'the register''s tables belong to DB:Owner');
SELECT is((SELECT string_agg(DISTINCT pg_get_userbyid(p.proowner), ',') FROM pg_proc p
           WHERE p.pronamespace = 'public'::regnamespace AND p.proname IN ('udf_okrsok', 'sp_ra_idtpbez', 'tr_osoby_insteadofinsert')),
          'DB:Owner', 'and so do its routines');
SELECT ok(has_function_privilege('rt_adam', 'udf_Okrsok(bpchar, integer, bpchar, integer, integer)', 'EXECUTE')
          AND has_table_privilege('rt_adam', 'Osoby', 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES')
          AND NOT has_table_privilege('rt_adam', 'Osoby', 'TRIGGER'),
          'DB:Admin keeps every other right on them');

-- 2c. Overloads of the register's routines are refused to users...
SET SESSION AUTHORIZATION 'rt_adam';
SELECT test_support.result_of($$SELECT string_agg(test_support.sqlstate_of(d), ',') FROM unnest(ARRAY[
    'CREATE FUNCTION public.udf_okrsok(bpchar, integer, bpchar, integer, smallint) RETURNS smallint LANGUAGE sql RETURN 1',
    'CREATE FUNCTION public.Adresy_CisDomuPrev(bpchar, integer) RETURNS text LANGUAGE sql RETURN ''x''',
    'CREATE PROCEDURE public.sp_ra_idtpbez(integer, smallint) LANGUAGE sql AS ''SELECT 1''',
    'CREATE FUNCTION public.rt_other() RETURNS int LANGUAGE sql RETURN 1',
    'DO $d$ BEGIN CREATE FUNCTION public.rt_other() RETURNS int LANGUAGE sql RETURN 1;
                  ALTER FUNCTION public.rt_other() RENAME TO udf_tp_pp; END $d$']) AS d$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42710,42710,42710,ok,42710',
          'a user may not create or rename a routine to a name of the register''s');

-- ...and, should one exist all the same, no call of the register's own code picks it: every call
-- matches its routine's parameter types exactly. Overloads that would win an inexact call give
-- themselves away by failing.
ALTER EVENT TRIGGER system_reserve_names DISABLE;
SET SESSION AUTHORIZATION 'rt_adam';
CREATE FUNCTION public.udf_okrsok(bpchar, integer, bpchar, integer, smallint) RETURNS smallint
    LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'captured udf_okrsok'; END $$;
CREATE FUNCTION public.adresy_cisdomuprev(bpchar, integer) RETURNS text
    LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'captured adresy_cisdomuprev'; END $$;
CREATE PROCEDURE public.sp_ra_idtpbez(smallint, smallint)
    LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'captured sp_ra_idtpbez'; END $$;
CREATE FUNCTION public.udf_idadresatp_pp(bpchar, bpchar, smallint, bpchar) RETURNS boolean
    LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'captured udf_idadresatp_pp'; END $$;
RESET SESSION AUTHORIZATION;
ALTER EVENT TRIGGER system_reserve_names ENABLE;

INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0);
INSERT INTO CastiObc (IdCObce, NazCObce, cKU, LenAKU) VALUES ('0001', 'Stred', '800001', FALSE);
SELECT is(test_support.attempt($$INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1)$$), 'ok',
          'an address written by DbSys calls the register''s udf_Okrsok');
INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1);
SELECT is(test_support.attempt($$UPDATE Adresy SET CisDomu = 2 WHERE CisDomu = 1$$), 'ok',
          'a renumbered building calls the register''s Adresy_CisDomuPrev');
SELECT is(test_support.attempt($$UPDATE OcU SET KodObce = '500012'$$), 'ok',
          'a cascade into the addresses calls the register''s udf_Okrsok');
SELECT is(test_support.attempt($$UPDATE OcU SET IdAdresa = (SELECT min(IdAdresa) FROM Adresy)$$), 'ok',
          'a new office address calls the register''s sp_RA_IdTPBez');
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, TP) VALUES ('700101', '1234', 'Nový', 'Ján', TRUE, TRUE);
SELECT is(test_support.attempt($$INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl)
                                 SELECT '700101', '1234', min(IdAdresa), current_date FROM Adresy$$), 'ok',
          'a residence calls the register''s udf_IdAdresaTP_PP');
SELECT ok(NOT pg_temp.adam_is_superuser(), 'none of it made the administrator a superuser');

-- 4. Only the register's own triggers mark their own writes: a user's setting, a user's call or
-- a user's row in the marks skips no check.
INSERT INTO VyradUM (RC1, RC2, Priezv, Meno, DatUmr) VALUES ('111111', '1111', 'Mŕtvy', 'Ján', '2020-01-01');
-- (The person triggers read these with the writer's rights.)
GRANT INSERT, UPDATE, SELECT ON Osoby TO rt_alice;
GRANT SELECT ON VyradUM, TP, PP, ZP, cTP TO rt_alice;
GRANT UPDATE, SELECT ON OcU TO rt_alice;
SET SESSION AUTHORIZATION 'rt_alice';
SET LOCAL crkorlan.in_tr_osoby_insteadofinsert = on;
SET LOCAL crkorlan.in_tr_osoby_insteadofupdate = on;
SET LOCAL crkorlan.in_ocu_insteadofupdate = on;
SELECT test_support.result_of($$SELECT string_agg(left(test_support.sqlstate_of(s), 5), ',') FROM unnest(ARRAY[
    'INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES (''111111'', ''1111'', ''Znovu'', ''Ján'', TRUE)',
    'UPDATE Osoby SET RC1 = ''111111'', RC2 = ''1111'' WHERE RC1 = ''700101''',
    'INSERT INTO system.own_writes VALUES (''tr_osoby_insteadofinsert'', 0)',
    'SELECT system.begin_own_write(''tr_osoby_insteadofinsert'')']) AS s$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), 'R2531,R2531,42501,42501',
          'the former flags skip nothing, and a user can set no mark');
SET SESSION AUTHORIZATION 'rt_alice';
SET LOCAL crkorlan.in_ocu_insteadofupdate = on;
UPDATE OcU SET Version_Major = 99;
RESET SESSION AUTHORIZATION;
SELECT is((SELECT Version_Major FROM OcU), (SELECT Version_Major FROM system.dictionary),
          'an office update still takes the schema version from the dictionary');
SELECT is((SELECT count(*) FROM system.own_writes), 0::bigint, 'no mark outlives the writes it marked');

-- The spouses who name each other still do not loop, now that the marks are the owner's.
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, ManzRC1, ManzRC2) VALUES ('800101', '0001', 'Prvá', 'Eva', TRUE, '800101', '0002');
INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR, ManzRC1, ManzRC2) VALUES ('800101', '0002', 'Druhý', 'Adam', TRUE, '800101', '0001');
SELECT is((SELECT ManzPriezv FROM Osoby WHERE RC2 = '0001'), 'Druhý', 'the first spouse took the second''s name');
SET SESSION AUTHORIZATION 'rt_alice';
SELECT test_support.outcome_of($$UPDATE Osoby SET Priezv = 'Tretí' WHERE RC1 = '800101' AND RC2 = '0002'$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), 'ok', 'a user''s update of a spouse ends');
SELECT is((SELECT ManzPriezv FROM Osoby WHERE RC2 = '0001'), 'Tretí', 'and its names reach the other spouse');

SELECT * FROM finish();
ROLLBACK;
