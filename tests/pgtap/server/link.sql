-- sp_CreateLink: the code-list link, read through from the code-list dictionary in the folder above,
-- and the same link while its target is absent.
BEGIN;
SELECT plan(32);

-- The link's password is the Public password of the settings; the register's own link carries it.
SELECT set_config('srvt.public_password',
                  coalesce((SELECT option_value
                            FROM pg_user_mappings m, pg_options_to_table(m.umoptions)
                            WHERE m.srvname = 'linktostatcis' AND option_name = 'password'), 'Lumira'), true);

SELECT lives_ok($$CALL sp_CreateLink('srvt_Link', '..\StatCis.add', TRUE, FALSE, FALSE, 'Public',
                                     current_setting('srvt.public_password'))$$,
                'a link to the code-list dictionary in the folder above');
SELECT lives_ok($$CALL sp_CreateLink('srvt_Absent', './nowhere/../../Missing.add', TRUE, FALSE, FALSE, 'Public', 'x')$$,
                'a link is created while its target is absent');

SELECT is((SELECT target_path FROM system.links WHERE alias = 'srvt_Link'),
          regexp_replace((SELECT dictionary_path FROM system.creation), '/[^/]*/[^/]*$', '') || '/StatCis.add',
          'the target path is taken relative to the dictionary''s folder');
SELECT is((SELECT target_path FROM system.links WHERE alias = 'srvt_Absent'),
          regexp_replace((SELECT dictionary_path FROM system.creation), '/[^/]*/[^/]*$', '') || '/Missing.add',
          '"." and ".." are resolved');
SELECT ok((SELECT array_agg(t) FROM system.local_link_targets() AS t)
          @> ARRAY[(SELECT target_path FROM system.links WHERE alias = 'srvt_Link')],
          'the target is among the local targets a client starts');
SELECT is((SELECT srvoptions FROM pg_foreign_server WHERE srvname = 'srvt_link'),
          ARRAY['host=' || (SELECT socket_root FROM system.creation) || '/'
                || left(md5(regexp_replace((SELECT target_path FROM system.links WHERE alias = 'srvt_Link'),
                                           '\.add$', '.pgdata')), 16),
                'port=5432', 'dbname=statcis', 'options=-c idle_in_transaction_session_timeout=0',
                'requirepeer=' || (SELECT server_os_user FROM system.creation)],
          'the server is the target''s own instance and database, served by our own OS user');
SELECT is((SELECT array_agg(c.relname::text || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod)
                            ORDER BY c.relname, a.attnum)
           FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0
           WHERE c.relnamespace = 'srvt_link'::regnamespace),
          (SELECT array_agg(table_name || '.' || column_name || ' ' || replace(data_type, 'char(', 'character(')
                            ORDER BY table_name, position) FROM system.code_list_columns),
          'the schema named after the link holds the code lists with their declared columns');

SELECT throws_ok($$SELECT * FROM srvt_Absent.Obce$$, '08001', NULL, 'reading an absent target fails with a clear error');

-- Access for a principal: USAGE on the schema, SELECT on the tables (no right on the foreign server).
CALL sp_CreateUser('srvt_Reader', 'r', '');
GRANT USAGE ON SCHEMA srvt_link TO "srvt_Reader";
GRANT SELECT ON ALL TABLES IN SCHEMA srvt_link TO "srvt_Reader";
SET SESSION AUTHORIZATION 'srvt_Reader';
SELECT test_support.result_of($$SELECT count(*) FROM srvt_link.kraje$$);
RESET SESSION AUTHORIZATION;

-- Reading through the link. A client starts the code-list dictionary's instance when it opens a
-- dictionary whose table script declared the link LinkToStatCis; without that declaration nothing
-- has started it.
SELECT CASE WHEN to_regnamespace('linktostatcis') IS NULL
            THEN skip('no table script declared LinkToStatCis, so the code-list instance is not running', 5)
            ELSE concat_ws(E'\n',
                results_eq('SELECT count(*) FROM LinkToStatCis.Obce', 'VALUES (6::bigint)',
                           'LinkToStatCis.Obce reads the sample code list'),
                results_eq('SELECT count(*) FROM srvt_Link.Obce', 'VALUES (6::bigint)',
                           'so does a second link to the same dictionary'),
                results_eq($$SELECT rtrim(NazPlS) FROM srvt_Link.Obce WHERE IdObce = '501522'$$, $$VALUES ('Gabčíkovo')$$,
                           'with its texts'),
                results_eq($$SELECT count(*) FROM srvt_Link.Obce WHERE DatKP IS NULL AND IdObce <> '999999'$$,
                           'VALUES (4::bigint)', 'and its dates'),
                is(current_setting('test_support.outcome'), '2', 'a principal with access to the link reads through it'))
       END;

SELECT throws_ok(call, code, NULL, description)
FROM (VALUES ($$CALL sp_CreateLink('SRVT_LINK', '..\StatCis.add', TRUE, FALSE, FALSE, 'Public', 'x')$$, '42710', 'an existing alias in another case'),
             ($$CALL sp_CreateLink('srvt_Other', '..\StatCis.add', TRUE, TRUE, FALSE, 'Public', 'x')$$, '0A000', 'authenticating as the active user'),
             ($$CALL sp_CreateLink('', '..\StatCis.add', TRUE, FALSE, FALSE, 'Public', 'x')$$, '22023', 'an empty alias'),
             ($$CALL sp_CreateLink('srvt_Other', '', TRUE, FALSE, FALSE, 'Public', 'x')$$, '22023', 'an empty path')) AS c (call, code, description);

-- How a target path is resolved and where its database is served.
SELECT is(system.normalised_path(folder, given), expected, format('%s against %s', given, folder))
FROM (VALUES ('/d/reg', '..\StatCis.add', '/d/StatCis.add'),
             ('/d/reg', 'StatCis.add', '/d/reg/StatCis.add'),
             ('/d/reg', '.\a\.\b\..\c.add', '/d/reg/a/c.add'),
             ('/d/reg', '..\..\..\x.add', '/x.add'),
             ('/d/reg', '//e//f.add', '/e/f.add'),
             ('/d/reg', 'D:\Data\..\Obec.add', 'D:/Obec.add'),
             ('C:\Data\reg', '..\StatCis.add', 'C:/Data/StatCis.add')) AS c (folder, given, expected);
SELECT is(system.database_name(path), expected, 'database of ' || path)
FROM (VALUES ('/d/StatCis.add', 'statcis'),
             ('/d/Obec Nová-Ves.v2.add', 'obec_nov__ves_v2'),
             ('/d/' || repeat('a', 70) || '.add', repeat('a', 63))) AS c (path, expected);
CREATE FUNCTION pg_temp.served_on(server_given text, target text) RETURNS text LANGUAGE sql AS $f$
    UPDATE system.creation SET server = server_given;
    SELECT system.link_server_options(target)::text;
$f$;
SELECT is(pg_temp.served_on(server_given, '/d/StatCis.add'), expected, 'a register on ' || server_given)
FROM (VALUES ('db.example.org:5433', '(db.example.org,5433,statcis,)'),
             ('[::1]:5432', '(::1,5432,statcis,)'),
             ('local', format('(%s/%s,5432,statcis,%s)', (SELECT socket_root FROM system.creation),
                              left(md5('/d/StatCis.pgdata'), 16),
                              (SELECT server_os_user FROM system.creation)))) AS c (server_given, expected);
SELECT isnt((SELECT server_os_user FROM system.creation), NULL, 'a local dictionary knows the OS user of its instances');
SELECT isnt((SELECT socket_root FROM system.creation), NULL, 'and the folder of their socket folders');

SELECT * FROM finish();
ROLLBACK;
