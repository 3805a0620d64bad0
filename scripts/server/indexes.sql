-- Index tags. A tag is one PostgreSQL index "<table>_<tag>"; system.indexes keeps what was declared.

-- Builds a tag's index from its declaration.
CREATE FUNCTION system.build_tag_index(tag system.indexes, nulls_not_distinct boolean) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    EXECUTE format('CREATE %sINDEX %I ON %s (%s)%s',
                   CASE WHEN tag.options & (1 | 2048) <> 0 THEN 'UNIQUE ' ELSE '' END,
                   tag.index_name, tag.table_name, system.field_list(tag.key_columns),
                   CASE WHEN nulls_not_distinct THEN ' NULLS NOT DISTINCT' ELSE '' END);
    -- A rebuilt index keeps ordering its table when it is the table's default index.
    IF EXISTS (SELECT FROM system.tableproperties p
               WHERE p.table_name = tag.table_name AND p.property = 'Table_Default_Index' AND upper(p.value) = upper(tag.tag)) THEN
        EXECUTE format('ALTER TABLE %s CLUSTER ON %I', tag.table_name, tag.index_name);
    END IF;
END
$$;

-- Makes the tag named by Table_Primary_Key the table's key: the primary key when all its fields are
-- NOT NULL, otherwise a unique index in which NULL equals NULL (the archive tables' keys may hold NULLs).
-- A tag that held the primary key before goes back to being a plain index.
CREATE FUNCTION system.apply_primary_key(table_oid regclass) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    key_tag system.indexes;
    old record;
    index_oid regclass;
    all_not_null boolean;
BEGIN
    SELECT i.* INTO key_tag
    FROM system.tableproperties p
    JOIN system.indexes i ON i.table_name = p.table_name AND upper(i.tag) = upper(p.value)
    WHERE p.table_name = table_oid AND p.property = 'Table_Primary_Key';

    FOR old IN
        SELECT c.conname, i.*
        FROM pg_constraint c
        JOIN pg_class x ON x.oid = c.conindid
        LEFT JOIN system.indexes i ON i.index_name = x.relname AND i.table_name = table_oid
        WHERE c.conrelid = table_oid AND c.contype = 'p' AND x.relname IS DISTINCT FROM key_tag.index_name
    LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', table_oid, old.conname);
        IF old.index_name IS NOT NULL THEN
            PERFORM system.build_tag_index(
                ROW(old.table_name, old.tag, old.index_file, old.key_expression, old.key_columns, old.condition,
                    old.options, old.page_size, old."collation", old.index_name)::system.indexes, false);
        END IF;
    END LOOP;

    IF key_tag.index_name IS NULL THEN
        RETURN;
    END IF;
    SELECT bool_and(a.attnotnull) INTO all_not_null
    FROM pg_attribute a WHERE a.attrelid = table_oid AND a.attname = ANY (key_tag.key_columns);
    index_oid := to_regclass(format('public.%I', key_tag.index_name));
    IF index_oid IS NULL THEN -- it went with the primary key constraint that it carried
        PERFORM system.build_tag_index(key_tag, NOT all_not_null);
        index_oid := to_regclass(format('public.%I', key_tag.index_name));
    END IF;

    IF all_not_null THEN
        IF NOT EXISTS (SELECT FROM pg_constraint WHERE conrelid = table_oid AND contype = 'p') THEN
            IF (SELECT indnullsnotdistinct FROM pg_index WHERE indexrelid = index_oid) THEN
                EXECUTE format('DROP INDEX %s', index_oid);
                PERFORM system.build_tag_index(key_tag, false);
            END IF;
            EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I PRIMARY KEY USING INDEX %I',
                           table_oid, key_tag.index_name, key_tag.index_name);
        END IF;
    ELSIF NOT (SELECT indnullsnotdistinct FROM pg_index WHERE indexrelid = index_oid) THEN
        EXECUTE format('DROP INDEX %s', index_oid);
        PERFORM system.build_tag_index(key_tag, true);
    END IF;
END
$$;

-- sp_CreateIndex90(TableName, FileName, TagName, Expression, Condition, Options, PageSize, Collation).
-- Options are the published index flags: 1 unique, 2 compound, 2048 candidate (unique); keys are field
-- names joined by ";". Conditions and collations other than empty are not supported.
CREATE PROCEDURE system.sp_CreateIndex90(TableName text, FileName text, TagName text, Expression text,
                                         Condition text, Options integer, PageSize integer, "Collation" text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    tag system.indexes;
BEGIN
    PERFORM system.require_administrator('sp_CreateIndex90');
    tag.table_name := system.resolve_trusted_table('sp_CreateIndex90', TableName);
    tag.tag := btrim(system.require_argument('sp_CreateIndex90', 'the tag name', TagName));
    IF EXISTS (SELECT FROM system.indexes i WHERE i.table_name = tag.table_name AND upper(i.tag) = upper(tag.tag)) THEN
        RAISE EXCEPTION 'index tag "%" of table "%" already exists', TagName, tag.table_name USING ERRCODE = '42710';
    END IF;
    tag.key_expression := Expression;
    tag.key_columns := system.key_fields(tag.table_name, Expression);
    IF coalesce(btrim(Condition), '') <> '' THEN
        RAISE EXCEPTION 'index tag "%": conditional indexes are not supported', TagName USING ERRCODE = '0A000';
    END IF;
    IF coalesce(btrim("Collation"), '') <> '' THEN
        RAISE EXCEPTION 'index tag "%": collation "%" is not supported', TagName, "Collation" USING ERRCODE = '0A000';
    END IF;
    IF Options IS NULL OR Options < 0 OR Options & ~(1 | 2 | 2048) <> 0 THEN
        RAISE EXCEPTION 'index tag "%": unsupported index options %', TagName, Options USING ERRCODE = '22023';
    END IF;
    IF PageSize IS NOT NULL AND PageSize <= 0 THEN
        RAISE EXCEPTION 'index tag "%": page size % is not positive', TagName, PageSize USING ERRCODE = '22023';
    END IF;
    tag.index_file := coalesce(nullif(btrim(FileName), ''),
                               (SELECT relname FROM pg_class WHERE oid = tag.table_name) || '.adi');
    tag.condition := '';
    tag.options := Options;
    tag.page_size := coalesce(PageSize, 512);
    tag."collation" := '';
    tag.index_name := left(system.identifier((SELECT relname FROM pg_class WHERE oid = tag.table_name) || '_' || tag.tag), 63);

    PERFORM system.build_tag_index(tag, false);
    INSERT INTO system.indexes SELECT tag.*;
END
$$;
