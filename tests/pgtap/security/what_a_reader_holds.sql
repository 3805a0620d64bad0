-- What a principal that may only read (the user Public), an editor and an administrator can take hold
-- of: the locks the register's writers wait on, large objects, the link's user mappings.
BEGIN;
SELECT plan(10);

CALL sp_CreateNewUser('rh_editor', 'rh-heslo', TRUE, FALSE, FALSE);
CALL sp_CreateUser('rh_admin', 'rh-heslo', '');
CALL sp_AddUserToGroup('rh_admin', 'DB:Admin');

-- 1. The numbering locks: nobody locks their rows or their table but through system.lock_numbering,
-- and that locks only for a login that may write what is numbered.
SET SESSION AUTHORIZATION 'Public';
SELECT test_support.result_of($$SELECT (SELECT string_agg(test_support.sqlstate_of(d), ',' ORDER BY n) FROM unnest(ARRAY[
    'SELECT FROM system.numbering_locks FOR UPDATE',
    'SELECT FROM system.numbering_locks FOR KEY SHARE',
    'LOCK TABLE system.numbering_locks IN ACCESS SHARE MODE',
    'SELECT FROM Adresy FOR KEY SHARE']) WITH ORDINALITY AS t (d, n))
    || ',' || system.lock_numbering('Adresy.IdAdresa', 'public.adresy')::text$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42501,42501,42501,42501,false',
          'a reader can neither lock the numbering rows nor have lock_numbering lock them');
SET SESSION AUTHORIZATION 'rh_editor';
SELECT test_support.result_of($$SELECT system.lock_numbering('Adresy.IdAdresa', 'public.adresy')::text
                                       || ',' || test_support.sqlstate_of('SELECT FROM system.numbering_locks FOR UPDATE')$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), 'true,42501', 'an editor gets the lock only through lock_numbering');
SELECT is((SELECT string_agg(a.privilege_type || ' ' || pg_get_userbyid(a.grantee), ',')
           FROM pg_class c CROSS JOIN LATERAL aclexplode(c.relacl) a
           WHERE c.oid = 'system.numbering_locks'::regclass AND a.grantee <> c.relowner), NULL,
          'nobody but its owner holds a right on the numbering locks');

-- 2. Transactions left idle end after a bounded time for everybody but DbSys.
SELECT is((SELECT array_to_string(s.setconfig, ' ') FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
           WHERE d.datname = current_database() AND s.setrole = 0) ~ 'idle_in_transaction_session_timeout=5min', true,
          'the database ends a session idle in a transaction for 5 minutes');
SELECT is((SELECT array_to_string(s.setconfig, ' ') FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
           WHERE d.datname = current_database() AND s.setrole = '"DbSys"'::regrole::oid),
          'idle_in_transaction_session_timeout=0', 'but not DbSys''s');

-- 3. Large objects: nobody but DbSys creates one, by any of the server's ways (a client's lo_import
-- calls lo_creat or lo_create).
CREATE TEMP TABLE rh_outcomes (who text, outcome text);
GRANT INSERT ON rh_outcomes TO PUBLIC;
DO $$
DECLARE
    who text;
BEGIN
    FOREACH who IN ARRAY ARRAY['Public', 'rh_editor', 'rh_admin'] LOOP
        EXECUTE format('SET SESSION AUTHORIZATION %I', who);
        INSERT INTO rh_outcomes
        SELECT who, string_agg(test_support.sqlstate_of(d), ',' ORDER BY n) FROM unnest(ARRAY[
            'SELECT lo_create(0)', 'SELECT lo_creat(-1)', 'SELECT lo_from_bytea(0, ''\x00''::bytea)',
            'SELECT lo_import(''/etc/hostname'')']) WITH ORDINALITY AS t (d, n);
        RESET SESSION AUTHORIZATION;
    END LOOP;
END
$$;
SELECT is((SELECT string_agg(who || ' ' || outcome, '; ' ORDER BY who) FROM rh_outcomes),
          'Public 42501,42501,42501,42501; rh_admin 42501,42501,42501,42501; rh_editor 42501,42501,42501,42501',
          'no reader, editor or administrator creates a large object');
SELECT isnt(lo_create(0), 0::oid, 'DbSys still does');

-- 4. The link: reading its code lists needs no right on its foreign server, so nobody holds one, and
-- nobody can make a user mapping of its own for it (to try passwords of the code-list dictionary's
-- roles) or change the link's.
TRUNCATE rh_outcomes;
DO $$
DECLARE
    who text;
BEGIN
    FOREACH who IN ARRAY ARRAY['Public', 'rh_editor', 'rh_admin'] LOOP
        EXECUTE format('SET SESSION AUTHORIZATION %I', who);
        INSERT INTO rh_outcomes
        SELECT who, string_agg(test_support.sqlstate_of(d), ',' ORDER BY n) FROM unnest(ARRAY[
            'CREATE USER MAPPING FOR CURRENT_USER SERVER linktostatcis OPTIONS (user ''DbSys'', password ''guess'')',
            'ALTER USER MAPPING FOR PUBLIC SERVER linktostatcis OPTIONS (SET user ''DbSys'')',
            'CREATE FOREIGN TABLE public.rh_obce (IdObce text) SERVER linktostatcis']) WITH ORDINALITY AS t (d, n);
        RESET SESSION AUTHORIZATION;
    END LOOP;
END
$$;
SELECT is((SELECT string_agg(who || ' ' || outcome, '; ' ORDER BY who) FROM rh_outcomes),
          'Public 42501,42501,42501; rh_admin 42501,42501,42501; rh_editor 42501,42501,42501',
          'nobody makes or changes a user mapping of the link, nor a foreign table on it');
SELECT is((SELECT count(*) FROM pg_foreign_server s CROSS JOIN LATERAL aclexplode(s.srvacl) a
           WHERE a.grantee <> s.srvowner), 0::bigint, 'nobody but its owner holds a right on a foreign server');
SET SESSION AUTHORIZATION 'Public';
SELECT test_support.result_of($$SELECT count(*) FROM v_StatCis_Obce$$);
RESET SESSION AUTHORIZATION;
SELECT CASE WHEN to_regnamespace('linktostatcis') IS NULL
            THEN skip('no table script declared LinkToStatCis, so the code-list instance is not running', 1)
            ELSE is(current_setting('test_support.outcome'), (SELECT count(*)::text FROM v_StatCis_Obce),
                    'Public still reads the code lists through the register''s views')
       END;

SELECT * FROM finish();
ROLLBACK;
