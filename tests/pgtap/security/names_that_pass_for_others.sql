-- Attacks with names: an editor (made by sp_CreateNewUser, so with Power's right to create objects in
-- schema public) names objects of its own so that a session's default search path ("$user", public,
-- system) would find them in place of the server's; an administrator makes users whose names look like
-- others' or carry a new line; a login whose name folds to DbSys's asks GetUser for its roles.
BEGIN;
SELECT plan(10);

CALL sp_CreateNewUser('nm_editor', 'nm-heslo', TRUE, FALSE, FALSE);

-- 1. Objects of every kind named like a relation or type of schema system, or renamed to one.
SET SESSION AUTHORIZATION 'nm_editor';
CREATE TABLE public.nm_rows (name text);
INSERT INTO public.nm_rows VALUES ('the editor''s row');
CREATE INDEX nm_index ON public.nm_rows (name);
CREATE SEQUENCE public.nm_sequence;
CREATE TYPE public.nm_type AS (a integer);
SELECT test_support.result_of($$SELECT string_agg(test_support.sqlstate_of(d), ',' ORDER BY n) FROM unnest(ARRAY[
    'ALTER INDEX public.nm_index RENAME TO users',
    'CREATE SEQUENCE public.iota',
    'ALTER SEQUENCE public.nm_sequence RENAME TO principals',
    'CREATE TYPE public.own_writes AS (trigger_name text, depth integer)',
    'CREATE TYPE public."Links" AS ENUM (''x'')',
    'ALTER TYPE public.nm_type RENAME TO creation',
    'CREATE DOMAIN public.dictionary AS text',
    'CREATE MATERIALIZED VIEW public.usergroupmembers AS SELECT name AS user_name, name AS group_name FROM public.nm_rows',
    'CREATE TABLE public.nm_keyed (a integer CONSTRAINT numbering_locks PRIMARY KEY)',
    'CREATE TABLE public.nm_plain (a integer)']) WITH ORDINALITY AS t (d, n)$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42710,42710,42710,42710,42710,42710,42710,42710,42710,ok',
          'an index, sequence, type, domain, view or key index may not take or be renamed to a name of system');
SELECT ok(NOT EXISTS (SELECT FROM pg_class WHERE relname = 'users' AND relnamespace = 'public'::regnamespace),
          'so no index users stands in public');
SELECT results_eq($$SELECT count(*) FROM users$$, $$SELECT count(*) FROM system.principals WHERE kind = 'user'$$,
                  'and DbSys''s unqualified users reads the dictionary''s users, not the editor''s rows');

-- 2. A schema named like a principal would come first on that principal's path ("$user"): refused,
-- created or renamed, even to a principal that may create schemas.
DO $$ BEGIN EXECUTE format('GRANT CREATE ON DATABASE %I TO nm_editor', current_database()); END $$;
SET SESSION AUTHORIZATION 'nm_editor';
CREATE SCHEMA nm_schema;
SELECT test_support.result_of($$SELECT string_agg(test_support.sqlstate_of(d), ',' ORDER BY n) FROM unnest(ARRAY[
    'CREATE SCHEMA "DbSys"',
    'CREATE SCHEMA dbsys',
    'ALTER SCHEMA nm_schema RENAME TO "Admin"',
    'CREATE TABLE nm_schema.osoby (a integer)',
    'CREATE TABLE nm_schema.nm_own (a integer)']) WITH ORDINALITY AS t (d, n)$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42710,42710,42710,42710,ok',
          'a schema may not be named like a role, nor hold a table named like the register''s');

-- 3. User names that look like others', or carry characters that split a line or hide: refused with
-- one message that names neither the name given nor the role it resembles.
SELECT is(string_agg(test_support.attempt(format('CALL sp_CreateNewUser(%L, %L, FALSE, FALSE, FALSE)', given, 'x')),
                     ' | ' ORDER BY n),
          '42710 Meno používateľa alebo skupiny je už obsadené, zvoľte iné. | '
          '42710 Meno používateľa alebo skupiny je už obsadené, zvoľte iné. | '
          '42710 Meno používateľa alebo skupiny je už obsadené, zvoľte iné. | '
          '42710 Meno používateľa alebo skupiny je už obsadené, zvoľte iné. | '
          '42710 Meno používateľa alebo skupiny je už obsadené, zvoľte iné. | '
          '42602 Meno používateľa alebo skupiny obsahuje riadiaci alebo neviditeľný znak, také meno nie je dovolené. | '
          '42602 Meno používateľa alebo skupiny obsahuje riadiaci alebo neviditeľný znak, také meno nie je dovolené. | '
          '42602 Meno používateľa alebo skupiny obsahuje riadiaci alebo neviditeľný znak, také meno nie je dovolené.',
          'look-alikes of Admin, DbSys and Power (dotless ı, İ, long s, full-width letters, ß) and names with a new '
          'line, a zero-width space or a right-to-left override are refused')
FROM (VALUES (1, 'Admın'), (2, 'ADMİN'), (3, 'dbſys'), (4, 'ＰＯＷＥＲ'), (5, 'nm_Editor'),
             (6, E'nm_forged\nzmenené: vlastnosť'), (7, 'nm' || U&'\200B' || 'editor'),
             (8, 'nm' || U&'\202E' || 'rotide')) AS t (n, given);
SELECT lives_ok($$CALL sp_CreateNewUser('nm_Strasse', 'x', FALSE, FALSE, FALSE)$$, 'a name of its own is taken');
SELECT throws_ok($$CALL sp_CreateUser('nm_STRAßE', 'x', '')$$, '42710', NULL,
                 'and then refused when it differs only by a folding (ß is ss) through sp_CreateUser too');

-- 4. GetUser and v_Users know DbSys and DB:Admin by identity, not by a folded name. A role named so
-- that upper() makes it DBSYS, adopted into the dictionary as a user, and a group like DB:Admin.
CREATE ROLE "dbſys" LOGIN;
CREATE ROLE "db:admın" NOLOGIN;
SELECT system.adopt_principal('dbſys', 'user');
SELECT system.adopt_principal('db:admın', 'group');
GRANT "db:admın" TO "dbſys";
SET SESSION AUTHORIZATION "dbſys";
SELECT test_support.result_of($$SELECT g::text FROM GetUser() g$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '(dbſys,f,f,t,f)', 'GetUser gives dbſys none of DbSys''s roles');
SELECT is((SELECT (IsAdmin, IsBackup, IsPower)::text FROM v_Users WHERE Name = 'dbſys'), '(f,f,f)',
          'nor does v_Users, although the user is in a group named like DB:Admin');
SELECT is((SELECT (IsAdmin, IsBackup, IsPower, IsPublic)::text FROM v_Users WHERE Name = 'DbSys'), '(t,t,t,t)',
          'DbSys itself keeps every role');

SELECT * FROM finish();
ROLLBACK;
