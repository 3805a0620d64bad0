-- User administration: sp_CreateNewUser and sp_UpdateUser (the memberships and logins their flags
-- give, names found without regard to case, names and passwords taken as they stand, callers outside
-- DB:Admin refused) and the rights of an editor and of a reader.
BEGIN;
SELECT plan(15);

-- The group Power with the rights the users script gives.

CREATE FUNCTION pg_temp.user_state(name text) RETURNS text LANGUAGE sql AS $$
    SELECT (r.rolcanlogin, pg_has_role(r.oid, 'Power', 'MEMBER'), pg_has_role(r.oid, 'DB:Backup', 'MEMBER'))::text
      FROM pg_roles r WHERE r.rolname = name;
$$;

-- A name and a password with quotes, semicolons and Slovak letters are taken as they stand.
CALL sp_CreateNewUser('ed''it"; DROP TABLE Osoby; --', 'he''slo"; ľščťž', TRUE, FALSE, FALSE);
CALL sp_CreateNewUser('Čitateľ', 'x', FALSE, TRUE, TRUE);
SELECT is(pg_temp.user_state('ed''it"; DROP TABLE Osoby; --'), '(t,t,t)',
          'an editor is created with its exact name, may log in and belongs to Power and DB:Backup');
SELECT ok(to_regclass('osoby') IS NOT NULL AND (SELECT rolpassword LIKE 'SCRAM-SHA-256$%' FROM pg_authid
                                                 WHERE rolname = 'ed''it"; DROP TABLE Osoby; --'),
          'nothing of the name or password is executed, and the password is kept as a verifier');
SELECT is(pg_temp.user_state('Čitateľ'), '(f,f,f)', 'a user created disabled and without isEdit is in neither group');
-- A name taken here, or by another register on the same server (a role that is no principal of this
-- dictionary): the same Slovak refusal, which names neither the name nor who holds it.
CREATE ROLE "Susedov referent" LOGIN;
SELECT throws_ok(format('CALL sp_CreateNewUser(%L, %L, FALSE, FALSE, FALSE)', name, 'y'), '42710',
                 'Meno používateľa alebo skupiny je už obsadené, zvoľte iné.', description)
FROM (VALUES ('čITATEĽ', 'a name taken in another letter case is refused'),
             ('Susedov referent', 'a name another register on the server holds is refused alike')) AS c (name, description);
SELECT throws_ok($$CALL sp_CreateNewUser('Nový', 'heslo o 21 znakoch!!!', TRUE, FALSE, FALSE)$$, '22001', NULL,
                 'a password longer than its 20 characters is refused');
SELECT is((SELECT count(*)::int FROM pg_roles WHERE rolname = 'Nový'), 0, 'and no user is left half made');

-- sp_UpdateUser finds the user trimmed and without regard to case.
CREATE TEMP TABLE updates (n int, given text, is_edit boolean, disabled boolean, state text, what text);
INSERT INTO updates VALUES
    (1, '  čitateľ ', TRUE, FALSE, '(t,t,t)', 'isEdit TRUE adds both groups, Disabled FALSE enables the logins'),
    (2, 'ČITATEĽ', TRUE, FALSE, '(t,t,t)', 'the same again changes nothing'),
    (3, 'Čitateľ', FALSE, NULL, '(t,f,f)', 'isEdit FALSE takes both groups, Disabled empty leaves the logins'),
    (4, 'čitateľ', NULL, TRUE, '(f,f,f)', 'Disabled TRUE disables the logins, isEdit empty leaves the groups');
CREATE FUNCTION pg_temp.update_user(given text, is_edit boolean, disabled boolean) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    CALL sp_UpdateUser(given, is_edit, NULL, disabled);
    RETURN pg_temp.user_state('Čitateľ');
END $$;
SELECT is(pg_temp.update_user(given, is_edit, disabled), state, 'sp_UpdateUser: ' || what) FROM updates;
SELECT throws_ok($$CALL sp_UpdateUser('nikto', TRUE, NULL, NULL)$$, 'R2551',
                 'Používateľské meno nikto v databáze nenájdené', 'an unknown name is refused with 2551');

-- A caller outside DB:Admin is refused before anything is looked up (given the right to call).
GRANT EXECUTE ON PROCEDURE sp_UpdateUser(bpchar, boolean, boolean, boolean) TO PUBLIC;
GRANT EXECUTE ON PROCEDURE sp_CreateNewUser(bpchar, bpchar, boolean, boolean, boolean) TO PUBLIC;
SET SESSION AUTHORIZATION "ed'it""; DROP TABLE Osoby; --";
SELECT test_support.outcome_of($$CALL sp_UpdateUser('nikto', TRUE, NULL, NULL)$$);
SELECT FROM set_config('test.update', current_setting('test_support.outcome'), true);
SELECT test_support.outcome_of($$CALL sp_CreateNewUser('Iný', 'x', TRUE, NULL, NULL)$$);
SELECT FROM set_config('test.create', current_setting('test_support.outcome'), true);
-- The editor's rights.
SELECT test_support.outcome_of($$INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0009', 'Nová')$$);
SELECT FROM set_config('test.editor', current_setting('test_support.outcome'), true);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test.update') || ' ' || current_setting('test.create'), '42501 42501',
          'a caller outside DB:Admin is refused by both');
SELECT is(current_setting('test.editor'), 'ok', 'an editor may write the register''s tables');
CALL sp_UpdateUser('Čitateľ', NULL, NULL, FALSE);
SET SESSION AUTHORIZATION "Čitateľ";
SELECT test_support.outcome_of($$INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0008', 'Iná')$$);
SELECT FROM set_config('test.reader', current_setting('test_support.outcome'), true);
SELECT test_support.result_of($$SELECT count(*) FROM CastiObc$$);
SELECT FROM set_config('test.reads', current_setting('test_support.outcome'), true);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test.reader') || ' ' || current_setting('test.reads'), '42501 1',
          'a user without isEdit may read but not write');

SELECT * FROM finish();
ROLLBACK;
