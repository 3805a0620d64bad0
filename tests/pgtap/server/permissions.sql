-- sp_ModifyPermission, sp_ZapTable and the rights every dictionary starts with.
BEGIN;
SELECT plan(44);

CREATE TABLE srvt_adresy (IdAdresa integer, PSC char(6));
CREATE VIEW srvt_v_adresy AS SELECT IdAdresa FROM srvt_adresy;
CREATE FUNCTION srvt_f() RETURNS integer LANGUAGE sql RETURN 1;
CALL sp_CreateUser('srvt_Reader', 'r', '');
CALL sp_CreateGroup('srvt_Power', '');

-- What a new dictionary grants and takes away by itself.
SELECT ok(NOT has_database_privilege('public', current_database(), 'CONNECT')
          AND NOT has_database_privilege('public', current_database(), 'TEMPORARY'),
          'only the dictionary''s own principals may connect or make temporary tables');
SELECT ok(NOT has_function_privilege('public', 'srvt_f()', 'EXECUTE'), 'a new routine is not executable by everybody');
SELECT ok(has_function_privilege('DB:Admin', 'srvt_f()', 'EXECUTE')
          AND has_table_privilege('DB:Admin', 'srvt_adresy', 'SELECT, INSERT, UPDATE, DELETE'),
          'DB:Admin has every right on the dictionary''s objects');
SELECT ok(has_table_privilege('DB:Backup', 'srvt_adresy', 'SELECT') AND NOT has_table_privilege('DB:Backup', 'srvt_adresy', 'DELETE'),
          'DB:Backup reads every table');
SELECT ok(has_schema_privilege('public', 'system', 'USAGE') AND has_table_privilege('public', 'system.iota', 'SELECT')
          AND has_table_privilege('public', 'system.usergroupmembers', 'SELECT'),
          'every principal reaches schema system and reads what triggers and views need');
SELECT ok(NOT has_function_privilege('public', f, 'EXECUTE'), f || ' runs only inside the system procedures')
FROM unnest(ARRAY['system.scram_verifier(text)', 'system.move_to_fail_table(regclass, text, text, text)',
                  'system.resolve_table(text)']) AS f;

-- Grants and revocations by object type.
CALL sp_ModifyPermission(1, 'SRVT_ADRESY', NULL, 'srvt_power', 2 | 16 | 32, TRUE);
CALL sp_ModifyPermission(4, 'psc', 'srvt_Adresy', 'srvt_Power', 2 | 16, TRUE);
CALL sp_ModifyPermission(6, 'srvt_v_Adresy', NULL, 'DB:Public', 1, TRUE);
CALL sp_ModifyPermission(17, 'SRVT_F', NULL, 'srvt_Reader', 4 | 2147483648, TRUE);
CALL sp_ModifyPermission(11, NULL, NULL, 'srvt_Reader', 8, TRUE);
CALL sp_ModifyPermission(11, NULL, NULL, 'srvt_Reader', 2147483904, FALSE);
CALL sp_ModifyPermission(11, NULL, NULL, 'srvt_Power', 128, TRUE);
SELECT ok(has_table_privilege('srvt_Power', 'srvt_adresy', 'UPDATE, INSERT, DELETE')
          AND NOT has_table_privilege('srvt_Power', 'srvt_adresy', 'SELECT'), 'table rights: update, insert, delete');
SELECT ok(has_column_privilege('srvt_Power', 'srvt_adresy', 'psc', 'UPDATE, INSERT'), 'field rights are column rights');
SELECT ok(has_table_privilege('public', 'srvt_v_adresy', 'SELECT'), 'DB:Public is PUBLIC');
SELECT ok(has_function_privilege('srvt_Reader', 'srvt_f()', 'EXECUTE WITH GRANT OPTION'), 'execute WITH GRANT');
SELECT ok(has_schema_privilege('srvt_Power', 'public', 'CREATE'), 'create on the dictionary');
SELECT ok(NOT has_schema_privilege('srvt_Reader', 'public', 'CREATE'), 'inherit and alter give and take nothing');
CALL sp_ModifyPermission(1, 'srvt_adresy', NULL, 'srvt_Power', 32, FALSE);
SELECT ok(NOT has_table_privilege('srvt_Power', 'srvt_adresy', 'DELETE') AND has_table_privilege('srvt_Power', 'srvt_adresy', 'INSERT'),
          'a revocation takes only the right named');
CALL sp_ModifyPermission(17, 'srvt_f', NULL, 'srvt_Reader', 4 | 2147483648, FALSE);
SELECT ok(NOT has_function_privilege('srvt_Reader', 'srvt_f()', 'EXECUTE WITH GRANT OPTION')
          AND has_function_privilege('srvt_Reader', 'srvt_f()', 'EXECUTE'), 'revoking WITH GRANT takes the grant option only');

SELECT throws_ok(format('CALL sp_ModifyPermission(%s, %L, %L, %L, %s, TRUE)', t, o, p, g, f), code, NULL, description)
FROM (VALUES (3, 'srvt_adresy', NULL, 'srvt_Reader', 1, '22023', 'an unknown object type'),
             (1, 'srvt_adresy', NULL, 'srvt_Reader', 4, '22023', 'execute on a table'),
             (1, 'srvt_adresy', NULL, 'srvt_Reader', 1024, '22023', 'an unknown flag'),
             (11, NULL, NULL, 'srvt_Reader', 1, '22023', 'read on the dictionary'),
             (1, 'srvt_nothing', NULL, 'srvt_Reader', 1, '42P01', 'an unknown table'),
             (6, 'srvt_adresy', NULL, 'srvt_Reader', 1, '42P01', 'a table named as a view'),
             (4, 'nothing', 'srvt_adresy', 'srvt_Reader', 1, '42703', 'an unknown field'),
             (9, 'srvt_nothing', NULL, 'srvt_Reader', 4, '42883', 'an unknown procedure'),
             (1, 'srvt_adresy', NULL, 'pg_read_all_data', 1, '42704', 'a pg_* role as grantee'),
             (1, 'srvt_adresy', NULL, current_user, 1, '42501', 'a superuser as grantee'),
             (1, 'srvt_adresy', NULL, 'srvt_Reader; DROP TABLE srvt_adresy', 1, '42704', 'a grantee carrying SQL'))
    AS c (t, o, p, g, f, code, description);

-- sp_ZapTable empties a table for a caller that may delete its rows.
INSERT INTO srvt_adresy VALUES (1, '01001'), (2, '01002');
CALL sp_ZapTable('SRVT_Adresy');
SELECT is((SELECT count(*) FROM srvt_adresy), 0::bigint, 'sp_ZapTable empties the table');
SELECT throws_ok($$CALL sp_ZapTable('srvt_nothing')$$, '42P01', NULL, 'sp_ZapTable refuses an unknown table');
INSERT INTO srvt_adresy VALUES (3, '01003');
SET SESSION AUTHORIZATION 'srvt_Reader';
SELECT test_support.outcome_of($$CALL sp_ZapTable('srvt_adresy')$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42501', 'a user without the right to delete may not empty the table');
SELECT is((SELECT count(*) FROM srvt_adresy), 1::bigint, 'and the rows stay');

-- The procedures run as a superuser: no code of a user may run inside them. A trigger whose function a
-- user owns, or a table a user owns (its rules), stops sp_ZapTable and APPEND_FAIL.
CREATE FUNCTION srvt_spy() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RETURN NULL; END $f$;
ALTER FUNCTION srvt_spy() OWNER TO "srvt_Reader";
CREATE TABLE srvt_watched (x integer);
CREATE TRIGGER spy BEFORE TRUNCATE ON srvt_watched FOR EACH STATEMENT EXECUTE FUNCTION srvt_spy();
CREATE TRIGGER spy_rows BEFORE DELETE ON srvt_watched FOR EACH ROW EXECUTE FUNCTION srvt_spy();
CREATE TABLE srvt_theirs (x integer);
ALTER TABLE srvt_theirs OWNER TO "srvt_Reader";
CREATE TABLE srvt_plain (x integer);
INSERT INTO srvt_watched VALUES (-1);
INSERT INTO srvt_theirs VALUES (-1);
INSERT INTO srvt_plain VALUES (-1);
SELECT throws_ok(call, '42501', NULL, description)
FROM (VALUES ($$CALL sp_ZapTable('srvt_watched')$$, 'sp_ZapTable refuses a table with a user''s trigger'),
             ($$CALL sp_ZapTable('srvt_theirs')$$, 'sp_ZapTable refuses a user''s table'),
             ($$CALL sp_ModifyFieldProperty('srvt_watched', 'x', 'Field_Min_Value', '0', 'APPEND_FAIL', 'srvt_f1')$$,
              'APPEND_FAIL refuses a table with a user''s trigger'),
             ($$CALL sp_ModifyFieldProperty('srvt_theirs', 'x', 'Field_Min_Value', '0', 'APPEND_FAIL', 'srvt_f2')$$,
              'APPEND_FAIL refuses a user''s table'),
             ($$CALL sp_ModifyFieldProperty('srvt_plain', 'x', 'Field_Min_Value', '0', 'APPEND_FAIL', 'srvt_theirs')$$,
              'APPEND_FAIL refuses a user''s table as the fail table')) AS c (call, description);

-- Nobody takes a name of schema system in public, where unqualified calls would find it first; a user
-- neither takes the name of a built-in routine or operator. Each statement runs as a user that may
-- create in public; the outcomes are read back as the administrator.
CALL sp_ModifyPermission(11, NULL, NULL, 'srvt_Reader', 128, TRUE);
CREATE FUNCTION pg_temp.outcomes(calls text[]) RETURNS void LANGUAGE plpgsql AS $f$
DECLARE
    call text;
    result text[] := '{}';
BEGIN
    FOREACH call IN ARRAY calls LOOP
        BEGIN
            EXECUTE call;
            result := result || 'ok'::text;
        EXCEPTION
            WHEN OTHERS THEN
                result := result || SQLSTATE::text;
        END;
    END LOOP;
    PERFORM set_config('srvt.outcomes', result::text, true);
END
$f$;
GRANT EXECUTE ON FUNCTION pg_temp.outcomes(text[]) TO PUBLIC;
CREATE TEMP TABLE srvt_names (call text, code text, description text);
INSERT INTO srvt_names VALUES
    ('CREATE FUNCTION public.srvt_cat(bpchar, bpchar) RETURNS text LANGUAGE sql RETURN 1', 'ok', 'a name of its own is free'),
    ('CREATE PROCEDURE public.sp_CreateUser(a text, b text, c text) LANGUAGE sql BEGIN ATOMIC END', '42710',
     'a procedure named like a system procedure'),
    ('CREATE PROCEDURE public.SP_ZAPTABLE(a bpchar) LANGUAGE sql BEGIN ATOMIC END', '42710', 'in another case and a better-matching signature'),
    ('CREATE VIEW public.iota AS SELECT 2 AS iota', '42710', 'a view named like a system table'),
    ('ALTER FUNCTION public.srvt_cat(bpchar, bpchar) RENAME TO referential_message', '42710', 'a renamed routine'),
    ('CREATE FUNCTION public.upper(bpchar) RETURNS text LANGUAGE sql RETURN 1', '42710', 'a function named like a built-in one'),
    ('CREATE OPERATOR public.|| (LEFTARG = bpchar, RIGHTARG = bpchar, FUNCTION = public.srvt_cat)', '42710',
     'an operator named like a built-in one');
SELECT set_config('srvt.calls', (SELECT array_agg(call ORDER BY ctid) FROM srvt_names)::text, true);
SET SESSION AUTHORIZATION 'srvt_Reader';
SELECT pg_temp.outcomes(current_setting('srvt.calls')::text[]);
RESET SESSION AUTHORIZATION;
SELECT is((current_setting('srvt.outcomes')::text[])[n], code, description)
FROM (SELECT code, description, row_number() OVER (ORDER BY ctid) AS n FROM srvt_names) c;
SELECT throws_ok('CREATE TABLE public.Users (x integer)', '42710', NULL, 'nor the administrator takes a system name');

SELECT * FROM finish();
ROLLBACK;
