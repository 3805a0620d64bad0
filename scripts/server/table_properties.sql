-- Table properties (sp_ModifyTableProperty). Each is recorded in system.tableproperties; those with a
-- PostgreSQL counterpart act: Table_Primary_Key (the key), Table_Default_Index (CLUSTER ON),
-- Triggers_Disabled (the table's own triggers), Comment. Table_Auto_Create, Table_Permission_Level,
-- Table_Memo_Block_Size and Table_Encryption are recorded only.

-- A property value as the given type, or a refusal naming the property.
CREATE FUNCTION system.property_value(property text, value text, type_name text) RETURNS text
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    result text;
BEGIN
    EXECUTE format('SELECT CAST(CAST($1 AS %s) AS text)', type_name) INTO result USING value;
    IF result IS NULL THEN
        RAISE EXCEPTION 'property "%" needs a value', property USING ERRCODE = '22023';
    END IF;
    RETURN result;
EXCEPTION
    WHEN data_exception THEN
        RAISE EXCEPTION 'property "%": "%" is not a value of type %', property, value, type_name
            USING ERRCODE = '22023';
END
$$;

CREATE PROCEDURE system.sp_ModifyTableProperty(TableName text, PropertyName text, PropertyValue text,
                                               ValidationOption text, FailTable text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    table_oid regclass;
    property text;
    option text;
    stored text := PropertyValue;
    key_tag system.indexes;
BEGIN
    PERFORM system.require_administrator('sp_ModifyTableProperty');
    table_oid := system.resolve_trusted_table('sp_ModifyTableProperty', TableName);
    option := system.validation_option(ValidationOption);
    SELECT p INTO property
    FROM unnest(ARRAY['Table_Auto_Create', 'Table_Primary_Key', 'Table_Default_Index', 'Table_Permission_Level',
                      'Table_Memo_Block_Size', 'Table_Encryption', 'Triggers_Disabled', 'Comment']) AS p
    WHERE upper(p) = upper(btrim(PropertyName));
    IF property IS NULL THEN
        RAISE EXCEPTION 'unknown table property "%"', PropertyName USING ERRCODE = '22023';
    END IF;

    CASE property
    WHEN 'Table_Auto_Create', 'Table_Encryption' THEN
        PERFORM system.property_value(property, PropertyValue, 'boolean');
    WHEN 'Table_Permission_Level' THEN
        IF system.property_value(property, PropertyValue, 'integer')::integer NOT BETWEEN 1 AND 3 THEN
            RAISE EXCEPTION 'property "%": % is not a permission level (1 to 3)', property, PropertyValue
                USING ERRCODE = '22023';
        END IF;
    WHEN 'Table_Memo_Block_Size' THEN
        IF system.property_value(property, PropertyValue, 'integer')::integer <= 0 THEN
            RAISE EXCEPTION 'property "%": % is not a block size', property, PropertyValue USING ERRCODE = '22023';
        END IF;
    WHEN 'Triggers_Disabled' THEN
        EXECUTE format('ALTER TABLE %s %s TRIGGER USER', table_oid,
                       CASE WHEN system.property_value(property, PropertyValue, 'boolean')::boolean THEN 'DISABLE' ELSE 'ENABLE' END);
    WHEN 'Comment' THEN
        EXECUTE format('COMMENT ON TABLE %s IS %L', table_oid, nullif(PropertyValue, ''));
    WHEN 'Table_Default_Index' THEN
        IF coalesce(btrim(PropertyValue), '') = '' THEN
            EXECUTE format('ALTER TABLE %s SET WITHOUT CLUSTER', table_oid);
        ELSE
            key_tag := system.resolve_tag(table_oid, PropertyValue);
            EXECUTE format('ALTER TABLE %s CLUSTER ON %I', table_oid, key_tag.index_name);
        END IF;
    WHEN 'Table_Primary_Key' THEN
        IF coalesce(btrim(PropertyValue), '') <> '' THEN
            key_tag := system.resolve_tag(table_oid, PropertyValue);
            IF key_tag.options & (1 | 2048) = 0 THEN
                RAISE EXCEPTION 'index tag "%" of table "%" is not unique and cannot be the primary key',
                    PropertyValue, table_oid USING ERRCODE = '22023';
            END IF;
            -- Rows whose key repeats an earlier row's (NULL counting as a value) leave for the fail table.
            PERFORM system.move_to_fail_table(table_oid, option, FailTable,
                format('ctid IN (SELECT ctid FROM (SELECT ctid, row_number() OVER (PARTITION BY %s ORDER BY ctid) AS n FROM %s) d WHERE n > 1)',
                       system.field_list(key_tag.key_columns), table_oid));
        END IF;
    END CASE;

    INSERT INTO system.tableproperties (table_name, property, value) VALUES (table_oid, property, stored)
    ON CONFLICT ON CONSTRAINT tableproperties_pkey DO UPDATE SET value = EXCLUDED.value;
    IF property = 'Table_Primary_Key' THEN
        IF coalesce(btrim(stored), '') = '' THEN
            DELETE FROM system.tableproperties p WHERE p.table_name = table_oid AND p.property = 'Table_Primary_Key';
        END IF;
        PERFORM system.apply_primary_key(table_oid);
    END IF;
END
$$;
