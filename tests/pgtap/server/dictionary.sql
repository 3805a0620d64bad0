-- The system tables and procedures exist; sp_ModifyDatabase sets the dictionary's properties.
BEGIN;
SELECT plan(27);

SELECT ok(to_regclass(t) IS NOT NULL, t || ' exists')
FROM unnest(ARRAY['system.dictionary', 'system.iota', 'system.users', 'system.usergroupmembers']) AS t;
SELECT is((SELECT count(*) FROM system.iota), 1::bigint, 'system.iota has one row');

SELECT ok(EXISTS (SELECT FROM pg_proc WHERE pronamespace = 'system'::regnamespace AND prokind = 'p'
                                        AND proname = lower(p)), p || ' is a procedure of schema system')
FROM unnest(ARRAY['sp_ModifyDatabase', 'sp_CreateIndex90', 'sp_ModifyTableProperty', 'sp_ModifyFieldProperty',
                  'sp_CreateReferentialIntegrity', 'sp_CreateLink', 'sp_ZapTable', 'sp_CreateUser', 'sp_CreateGroup',
                  'sp_AddUserToGroup', 'sp_RemoveUserFromGroup', 'sp_ModifyUserProperty',
                  'sp_ModifyPermission']) AS p;

-- Properties as the table script passes them: names in any case, values as texts.
CALL sp_ModifyDatabase('Version_Major', '7');
CALL sp_ModifyDatabase('VERSION_MINOR', '9');
CALL sp_ModifyDatabase('Encrypt_New_Table', 'True');
CALL sp_ModifyDatabase('Comment', 'it''s; DROP TABLE system.iota; --');
CALL sp_ModifyDatabase('FTS_Delimiters', '');
CALL sp_ModifyDatabase('Encrypt_Table_Password', 'mux-3816');
SELECT is((SELECT (version_major, version_minor, encrypt_new_table, comment, fts_delimiters)::text FROM system.dictionary),
          '(7,9,t,"it''s; DROP TABLE system.iota; --","")', 'properties are stored with their types, texts verbatim');
SELECT ok((SELECT encrypt_table_password LIKE 'SCRAM-SHA-256$4096:%' AND encrypt_table_password NOT LIKE '%mux-3816%'
           FROM system.dictionary), 'a password property is kept only as a verifier');
SELECT ok(NOT has_column_privilege('public', 'system.dictionary', 'encrypt_table_password', 'SELECT')
          AND has_column_privilege('public', 'system.dictionary', 'version_major', 'SELECT'),
          'every principal reads the version, nobody but the administrator the password verifier');

CALL sp_ModifyDatabase('Logins_Disabled', 'True');
SELECT is((SELECT datconnlimit FROM pg_database WHERE datname = current_database()), 0, 'Logins_Disabled closes the dictionary');
CALL sp_ModifyDatabase('Logins_Disabled', 'False');
SELECT is((SELECT datconnlimit FROM pg_database WHERE datname = current_database()), -1, 'and opens it again');

SELECT throws_ok(format('CALL sp_ModifyDatabase(%L, %L)', name, value), '22023', NULL, description)
FROM (VALUES ('No_Such_Property', '1', 'an unknown property is refused'),
             ('Version_Major', 'one', 'a value that is not a number is refused'),
             ('Logins_Disabled', 'maybe', 'a value that is no truth value is refused'),
             ('Version_Minor', '', 'an empty number is refused')) AS c (name, value, description);

SELECT * FROM finish();
ROLLBACK;
