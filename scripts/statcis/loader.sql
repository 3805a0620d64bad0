-- Loading the code lists from CSV files that the program has read: one call with every file, so that
-- either all of them are loaded or nothing is. The document:
--   { "<table>": { "source": "Obce.csv", "columns": ["IdObce", ...],
--                  "rows": [ [<line>, ["528595", ...]], ... ] }, ... }
-- Empty fields are NULL. A refused row is reported with its file and line. Each list of the document
-- replaces the list's rows (a reload), and the load stamp is set anew: registers copy the lists again.
CREATE FUNCTION load_code_lists(document jsonb) RETURNS void
LANGUAGE plpgsql
SET search_path = public, pg_catalog, pg_temp
AS $$
DECLARE
    code_list record;
    table_oid regclass;
    source text;
    columns text[];
    column_list text;
    row_value jsonb;
    insert_rows text;
BEGIN
    FOR code_list IN SELECT key, value FROM jsonb_each(document) LOOP
        source := coalesce(code_list.value ->> 'source', code_list.key);
        SELECT c.oid INTO table_oid
        FROM pg_class c
        WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'
          AND c.relname IN ('kraje', 'okresy', 'obce', 'katuz', 'posty', 'statyosn', 'idobcpsc', 'velkobce')
          AND c.relname = lower(code_list.key);
        IF table_oid IS NULL THEN
            RAISE EXCEPTION '%: "%" nie je číselník', source, code_list.key USING ERRCODE = '42P01';
        END IF;
        SELECT array_agg(system.resolve_field(table_oid, c) ORDER BY n) INTO columns
        FROM jsonb_array_elements_text(code_list.value -> 'columns') WITH ORDINALITY AS h (c, n);
        column_list := (SELECT string_agg(quote_ident(c), ', ' ORDER BY n) FROM unnest(columns) WITH ORDINALITY AS u (c, n));
        SELECT value INTO row_value FROM jsonb_array_elements(code_list.value -> 'rows')
        WHERE jsonb_array_length(value -> 1) <> cardinality(columns) LIMIT 1;
        IF row_value IS NOT NULL THEN
            RAISE EXCEPTION '%, riadok %: % polí namiesto %', source, row_value ->> 0,
                jsonb_array_length(row_value -> 1), cardinality(columns) USING ERRCODE = '22023';
        END IF;
        -- Each row as an object of its columns, typed by the table's own row type.
        insert_rows := format(
            'INSERT INTO %s (%s) SELECT %s FROM jsonb_array_elements($1) AS r (line), '
            'jsonb_populate_record(NULL::%s, (SELECT jsonb_object_agg(c, nullif(v, '''')) '
            'FROM unnest($2::text[], ARRAY(SELECT jsonb_array_elements_text(r.line -> 1))) AS f (c, v)))',
            table_oid, column_list, column_list, table_oid);
        EXECUTE format('DELETE FROM %s', table_oid);
        BEGIN
            EXECUTE insert_rows USING code_list.value -> 'rows', columns;
        EXCEPTION
            WHEN OTHERS THEN
                -- Find the first row that is refused, and name its line.
                FOR row_value IN SELECT value FROM jsonb_array_elements(code_list.value -> 'rows') LOOP
                    BEGIN
                        EXECUTE insert_rows USING jsonb_build_array(row_value), columns;
                    EXCEPTION
                        WHEN OTHERS THEN
                            RAISE EXCEPTION '%, riadok %: %', source, row_value ->> 0, SQLERRM USING ERRCODE = SQLSTATE;
                    END;
                END LOOP;
                RAISE;
        END;
    END LOOP;
    PERFORM set_load_stamp();
END
$$;
