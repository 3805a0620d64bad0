-- The register's copy of the code lists (schema statcis): the link's columns with the code lists' keys,
-- its owner and rights, and statcis.refresh_code_lists: unreachable code lists change nothing and the
-- caller goes on, an unchanged stamp copies nothing, a code-list dictionary without a stamp is copied at
-- every call.
BEGIN;
SELECT plan(11);

SELECT is((SELECT array_agg(c.relname::text || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod)
                            ORDER BY c.relname, a.attnum)
           FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
           WHERE c.relnamespace = 'statcis'::regnamespace AND c.relkind = 'r' AND c.relname <> 'copied'),
          (SELECT array_agg(table_name || '.' || column_name || ' ' || replace(data_type, 'char(', 'character(')
                            ORDER BY table_name, position) FROM system.code_list_columns),
          'the copy holds the code lists with the columns the link declares');
SELECT is((SELECT array_agg(conrelid::regclass::text || ' ' || pg_get_constraintdef(oid) ORDER BY conrelid::regclass::text)
           FROM pg_constraint WHERE connamespace = 'statcis'::regnamespace AND contype = 'p'
                                AND conrelid <> 'statcis.copied'::regclass),
          ARRAY['statcis.idobcpsc PRIMARY KEY (idobcepsc, psc)', 'statcis.katuz PRIMARY KEY (idku)',
                'statcis.kraje PRIMARY KEY (idkraj)', 'statcis.obce PRIMARY KEY (idobce)',
                'statcis.okresy PRIMARY KEY (idokres)', 'statcis.posty PRIMARY KEY (psc)',
                'statcis.statyosn PRIMARY KEY (idstat)', 'statcis.velkobce PRIMARY KEY (id2303)'],
          'with the code lists'' keys');
SELECT is((SELECT array_agg(DISTINCT pg_get_userbyid(owner)::text) FROM (
               SELECT relowner FROM pg_class WHERE relnamespace = 'statcis'::regnamespace AND relkind IN ('r', 'f')
               UNION ALL SELECT proowner FROM pg_proc WHERE pronamespace = 'statcis'::regnamespace) AS o (owner)),
          ARRAY['DB:Owner'], 'the copy and its routine belong to the register''s owner');
SELECT is((SELECT prosecdef::text || ' ' || array_to_string(proconfig, ';') COLLATE "default"
           FROM pg_proc WHERE oid = 'statcis.refresh_code_lists()'::regprocedure),
          'true search_path=pg_catalog, pg_temp', 'the routine runs with its owner''s rights and a fixed path');

CALL sp_CreateUser('cct_Reader', 'r', '');
SELECT results_eq($$SELECT has_table_privilege('cct_Reader', 'statcis.obce', 'SELECT'),
                           has_table_privilege('cct_Reader', 'statcis.obce', 'INSERT, UPDATE, DELETE, TRUNCATE'),
                           has_function_privilege('cct_Reader', 'statcis.refresh_code_lists()', 'EXECUTE'),
                           has_function_privilege('DB:Admin', 'statcis.refresh_code_lists()', 'EXECUTE'),
                           has_table_privilege('DB:Admin', 'statcis.obce', 'INSERT, UPDATE, DELETE, TRUNCATE')$$,
                  $$VALUES (TRUE, FALSE, FALSE, TRUE, FALSE)$$,
                  'every principal reads the copy, nobody but its owner writes it, administrators copy');

CREATE FUNCTION pg_temp.copied_rows() RETURNS text LANGUAGE sql AS $$
    SELECT string_agg(ctid::text, ',' ORDER BY idobce) FROM statcis.obce
$$;
SELECT set_config('test.rows', pg_temp.copied_rows(), true);

-- First in the file: the session's connection to the code lists, once made, lasts to the transaction's end.
ALTER SERVER linktostatcis OPTIONS (SET dbname 'crk_no_such_code_lists');
SELECT lives_ok('CALL statcis.refresh_code_lists()', 'with the code lists unreachable the routine does not fail');
SELECT results_eq($$SELECT pg_temp.copied_rows(), (SELECT count(*)::int FROM statcis.obce)$$,
                  $$VALUES (current_setting('test.rows'), 6)$$, 'and changes nothing');
ALTER SERVER linktostatcis OPTIONS (SET dbname 'statcis');

SELECT is((SELECT stamp FROM statcis.copied), (SELECT stamp FROM statcis.source_stamp),
          'the creation copied the code lists with their stamp');
CALL statcis.refresh_code_lists();
SELECT is(pg_temp.copied_rows(), current_setting('test.rows'), 'the same stamp copies nothing');

-- A code-list dictionary created before the stamp existed.
ALTER FOREIGN TABLE statcis.source_stamp OPTIONS (SET table_name 'crk_no_such_stamp');
CALL statcis.refresh_code_lists();
SELECT results_eq($$SELECT pg_temp.copied_rows() <> current_setting('test.rows'), (SELECT count(*)::int FROM statcis.obce),
                           (SELECT stamp FROM statcis.copied)$$,
                  $$VALUES (TRUE, 6, NULL::uuid)$$, 'code lists without a stamp are copied');
SELECT set_config('test.rows', pg_temp.copied_rows(), true);
CALL statcis.refresh_code_lists();
SELECT isnt(pg_temp.copied_rows(), current_setting('test.rows'), 'at every call');

SELECT * FROM finish();
ROLLBACK;
