-- Users and groups: sp_CreateUser, sp_CreateGroup, sp_AddUserToGroup, sp_RemoveUserFromGroup,
-- sp_ModifyUserProperty, and who may call them.
BEGIN;
SELECT plan(37);

CALL sp_CreateUser('srvt_Clerk', 'tajné heslo', 'Referent');
CALL sp_CreateUser('srvt O''Neil"; DROP ROLE "DB:Admin"; --', 'x', '');
CALL sp_CreateGroup('srvt_Editors', 'Skupina');
CALL sp_CreateUser('srvt_Chief', 'y', '');

SELECT is((SELECT (rolcanlogin, rolsuper, rolcreaterole, rolinherit)::text FROM pg_roles WHERE rolname = 'srvt_Clerk'),
          '(t,f,f,t)', 'a user is a login role with no server rights');
SELECT ok(has_database_privilege('srvt_Clerk', current_database(), 'CONNECT, TEMPORARY'), 'a user may connect to its dictionary');
SELECT ok(NOT has_database_privilege('srvt_Editors', current_database(), 'CONNECT'), 'a group does not log in');
SELECT is((SELECT (rolcanlogin)::text FROM pg_roles WHERE rolname = 'srvt_Editors'), 'false', 'a group is no login role');
SELECT ok((SELECT rolpassword LIKE 'SCRAM-SHA-256$4096:%' FROM pg_authid WHERE rolname = 'srvt_Clerk'),
          'the password is kept as its SCRAM verifier');
SELECT ok(EXISTS (SELECT FROM pg_roles WHERE rolname = 'srvt O''Neil"; DROP ROLE "DB:Admin"; --')
          AND EXISTS (SELECT FROM pg_roles WHERE rolname = 'DB:Admin'), 'a name carrying SQL is created verbatim');
SELECT is((SELECT (name, comment, logins_disabled)::text FROM system.users WHERE name = 'srvt_Clerk'), '(srvt_Clerk,Referent,f)',
          'system.users lists the user');
SELECT ok(EXISTS (SELECT FROM system.users WHERE name = current_user), 'the administrator is a user of the dictionary');

CALL sp_AddUserToGroup('SRVT_CLERK', 'srvt_editors');
CALL sp_AddUserToGroup('srvt_clerk', 'db:backup');
CALL sp_AddUserToGroup('srvt_Chief', 'DB:Admin');
SELECT is((SELECT array_agg(group_name ORDER BY group_name)::text FROM system.usergroupmembers WHERE user_name = 'srvt_Clerk'),
          '{DB:Backup,DB:Public,srvt_Editors}', 'memberships read back from system.usergroupmembers, names matched without regard to case');
CALL sp_RemoveUserFromGroup('srvt_Clerk', 'DB:Backup');
SELECT ok(NOT pg_has_role('srvt_Clerk', 'DB:Backup', 'MEMBER'), 'sp_RemoveUserFromGroup ends a membership');

CALL sp_ModifyUserProperty('srvt_clerk', 'LOGINS_DISABLED', 'TRUE');
SELECT is((SELECT logins_disabled FROM system.users WHERE name = 'srvt_Clerk'), true, 'LOGINS_DISABLED TRUE takes the login');
CALL sp_ModifyUserProperty('srvt_clerk', 'Logins_Disabled', 'FALSE');
SELECT is((SELECT logins_disabled FROM system.users WHERE name = 'srvt_Clerk'), false, 'and FALSE gives it back');
CALL sp_ModifyUserProperty('srvt_clerk', 'COMMENT', 'Matrikárka');
SELECT is((SELECT comment FROM system.users WHERE name = 'srvt_Clerk'), 'Matrikárka', 'COMMENT sets the description');

SELECT throws_ok(call, code, NULL, description)
FROM (VALUES ($$CALL sp_CreateUser('SRVT_CLERK', 'z', '')$$, '42710', 'an existing user name, in another case'),
             ($$CALL sp_CreateUser('pg_read_server_files', 'z', '')$$, '42710', 'the name of a server role'),
             ($$CALL sp_CreateGroup('DB:Public', '')$$, '42710', 'the name of a built-in group'),
             ($$CALL sp_CreateUser('', 'z', '')$$, '22023', 'an empty name'),
             ($$CALL sp_CreateUser(repeat('x', 64), 'z', '')$$, '22023', 'a name PostgreSQL would cut'),
             ($$CALL sp_AddUserToGroup('srvt_Clerk', 'pg_read_server_files')$$, '42704', 'adding to a pg_* role'),
             ($$CALL sp_AddUserToGroup('srvt_Clerk', 'srvt_Chief')$$, '42704', 'adding to a user'),
             ($$CALL sp_AddUserToGroup('srvt_Clerk', 'srvt_Editors')$$, '42710', 'adding twice'),
             ($$CALL sp_RemoveUserFromGroup('srvt_Clerk', 'DB:Admin')$$, '42704', 'removing from a group it is not in'),
             ($$CALL sp_AddUserToGroup(current_user, 'srvt_Editors')$$, '42501', 'changing a superuser'),
             ($$CALL sp_ModifyUserProperty('srvt_Clerk', 'SUPERUSER', 'TRUE')$$, '22023', 'making a user a superuser'),
             ($$CALL sp_ModifyUserProperty('srvt_Clerk', 'LOGINS_DISABLED', 'often')$$, '22023', 'a flag that is no truth value')) AS c (call, code, description);

-- adopt_principal takes an existing role of the server, unless it has rights over the server, also
-- through the roles it may SET ROLE to.
CREATE ROLE srvt_old LOGIN;
CREATE ROLE srvt_maker CREATEROLE;
CREATE ROLE "srvt_SU_member" IN ROLE "DbSys";
CREATE ROLE srvt_reader_of_files IN ROLE pg_read_server_files;
CREATE ROLE srvt_nested IN ROLE srvt_reader_of_files;
-- A role that is not this dictionary's belongs to whoever made it: only one the creation proved the
-- operator's (named in crkorlan.proven_principals) is taken over.
SELECT throws_ok($$SELECT system.adopt_principal('SRVT_OLD', 'user')$$, '42710', NULL,
                 'a role of the server nobody proved the operator''s is not taken over');
SELECT set_config('crkorlan.proven_principals', '["srvt_old"]', true);
SELECT system.adopt_principal('SRVT_OLD', 'user');
SELECT ok(EXISTS (SELECT FROM system.users WHERE name = 'srvt_old')
          AND has_database_privilege('srvt_old', current_database(), 'CONNECT'), 'an adopted role is a user that connects');
SELECT throws_ok(format('SELECT system.adopt_principal(%L, %L)', r, 'user'), '42501', NULL, description)
FROM (VALUES ('srvt_maker', 'a role that creates roles'),
             ('srvt_SU_member', 'a member of a superuser'),
             ('srvt_reader_of_files', 'a member of a pg_* role'),
             ('srvt_nested', 'a member of a member of a pg_* role')) AS c (r, description);

-- A refused role statement keeps its answer but shows neither the password nor its verifier.
CREATE FUNCTION pg_temp.error_of(call text) RETURNS text LANGUAGE plpgsql AS $f$
DECLARE
    message text;
    detail text;
    context text;
BEGIN
    EXECUTE call;
    RETURN NULL;
EXCEPTION
    WHEN OTHERS THEN
        GET STACKED DIAGNOSTICS message = MESSAGE_TEXT, detail = PG_EXCEPTION_DETAIL, context = PG_EXCEPTION_CONTEXT;
        RETURN concat_ws(' | ', SQLSTATE, message, detail, context);
END
$f$;
SELECT set_config('srvt.password', 'tajné heslo', true);
SELECT matches(pg_temp.error_of($$CALL sp_CreateUser('pg_srvt', current_setting('srvt.password'), '')$$),
               '^42939 .*pg_srvt', 'a reserved role name is refused with PostgreSQL''s answer');
SELECT doesnt_match(pg_temp.error_of($$CALL sp_CreateUser('pg_srvt', current_setting('srvt.password'), '')$$),
                    'SCRAM|tajné', 'and its context carries no password and no verifier');

-- Who may call: an administrator that is no superuser may, anybody else may not. The outcome of each
-- call under another session user is kept in a setting, read once back as the administrator.
SET SESSION AUTHORIZATION 'srvt_Chief';
SELECT test_support.outcome_of($$CALL sp_CreateUser('srvt_Helper', 'h', '')$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), 'ok', 'a member of DB:Admin creates users');
SET SESSION AUTHORIZATION 'srvt_Clerk';
SELECT test_support.outcome_of($$CALL sp_CreateUser('srvt_Intruder', 'h', '')$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42501', 'a user outside DB:Admin may not create users');
SET SESSION AUTHORIZATION 'srvt_Clerk';
SELECT test_support.outcome_of($$CALL sp_AddUserToGroup('srvt_Clerk', 'DB:Admin')$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), '42501', 'nor make itself an administrator');
SET SESSION AUTHORIZATION 'srvt_Clerk';
SELECT test_support.outcome_of($$CALL sp_ModifyUserProperty('srvt_Clerk', 'USER_PASSWORD', 'nové')$$);
RESET SESSION AUTHORIZATION;
SELECT is(current_setting('test_support.outcome'), 'ok', 'a user may change its own password');

SELECT * FROM finish();
ROLLBACK;
