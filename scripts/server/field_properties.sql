-- Field properties (sp_ModifyFieldProperty), recorded in system.fieldproperties and carried out as
-- NOT NULL, DEFAULT, a CHECK constraint "<table>_<field>_check" and COMMENT.
--
-- A field's Field_Validation_Msg is what every client gets when a value breaks the field's rules:
-- the check calls system.rule_holds, which raises the message; a NULL in a NOT NULL field is caught by
-- the trigger zz_system_null_messages, named so that it fires after the table's own BEFORE triggers
-- (which may still fill the field) and before PostgreSQL's own NOT NULL check.

-- Raises the message of the first NOT NULL field of the row that holds NULL. Arguments: pairs of
-- field name and message.
CREATE FUNCTION system.null_messages() RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    fields jsonb := to_jsonb(NEW);
BEGIN
    FOR i IN 0 .. TG_NARGS - 2 BY 2 LOOP
        IF fields ->> TG_ARGV[i] IS NULL THEN
            RAISE EXCEPTION USING ERRCODE = '23514', MESSAGE = TG_ARGV[i + 1], TABLE = TG_TABLE_NAME,
                COLUMN = TG_ARGV[i], SCHEMA = TG_TABLE_SCHEMA;
        END IF;
    END LOOP;
    RETURN NEW;
END
$$;

-- The value of one recorded field property, NULL when unset or empty.
CREATE FUNCTION system.field_property(table_oid regclass, field_name name, property_name text) RETURNS text
LANGUAGE sql STABLE
RETURN (SELECT nullif(p.value, '') FROM system.fieldproperties p
        WHERE p.table_name = table_oid AND p.field = field_name AND p.property = property_name);

-- (Re)builds the trigger that answers a NULL in a NOT NULL field with the field's message. Its WHEN
-- condition lets it fire only for a row that holds such a NULL: the row is then refused anyway, and
-- every other row is written without a call of the trigger (a BEFORE trigger's condition sees the
-- row as the table's own BEFORE triggers left it).
CREATE FUNCTION system.apply_null_messages(table_oid regclass) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    arguments text;
    condition text;
BEGIN
    SELECT string_agg(format('%L, %L', a.attname, m.message), ', ' ORDER BY a.attnum),
           string_agg(format('NEW.%I IS NULL', a.attname), ' OR ' ORDER BY a.attnum)
      INTO arguments, condition
    FROM pg_attribute a
    CROSS JOIN LATERAL (SELECT system.field_property(table_oid, a.attname, 'Field_Validation_Msg') AS message) m
    WHERE a.attrelid = table_oid AND a.attnum > 0 AND NOT a.attisdropped AND a.attnotnull AND m.message IS NOT NULL;
    EXECUTE format('DROP TRIGGER IF EXISTS zz_system_null_messages ON %s', table_oid);
    IF arguments IS NOT NULL THEN
        EXECUTE format('CREATE TRIGGER zz_system_null_messages BEFORE INSERT OR UPDATE ON %s FOR EACH ROW '
                       'WHEN (%s) EXECUTE FUNCTION system.null_messages(%s)', table_oid, condition, arguments);
    END IF;
END
$$;

-- (Re)builds a field's check from its minimum, maximum and message. Digit texts on text fields are
-- compared as text, byte by byte ("0001" <= "0420" <= "9999").
CREATE FUNCTION system.apply_field_check(table_oid regclass, field_name name, option text, fail_table text)
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    type_name text;
    operand text;
    minimum text := system.field_property(table_oid, field_name, 'Field_Min_Value');
    maximum text := system.field_property(table_oid, field_name, 'Field_Max_Value');
    message text := system.field_property(table_oid, field_name, 'Field_Validation_Msg');
    constraint_name name;
    rule text;
BEGIN
    SELECT format_type(a.atttypid, a.atttypmod),
           format('%I', a.attname) || CASE WHEN t.typcategory = 'S' THEN ' COLLATE "C"' ELSE '' END
    INTO type_name, operand
    FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
    WHERE a.attrelid = table_oid AND a.attname = field_name;
    constraint_name := left((SELECT relname FROM pg_class WHERE oid = table_oid) || '_' || field_name || '_check', 63);
    EXECUTE format('ALTER TABLE %s DROP CONSTRAINT IF EXISTS %I', table_oid, constraint_name);

    rule := concat_ws(' AND ',
                      CASE WHEN minimum IS NOT NULL THEN format('%s >= CAST(%L AS %s)', operand, minimum, type_name) END,
                      CASE WHEN maximum IS NOT NULL THEN format('%s <= CAST(%L AS %s)', operand, maximum, type_name) END);
    IF rule = '' THEN
        RETURN;
    END IF;
    rule := '(' || rule || ')';
    PERFORM system.move_to_fail_table(table_oid, option, fail_table, 'NOT ' || rule);
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I CHECK (%s)%s', table_oid, constraint_name,
                   CASE WHEN message IS NULL THEN rule
                        ELSE format('system.rule_holds(%s, %L, %L)', rule, message, constraint_name) END,
                   CASE WHEN option = 'NO_VALIDATE' THEN ' NOT VALID' ELSE '' END);
END
$$;

CREATE PROCEDURE system.sp_ModifyFieldProperty(TableName text, FieldName text, PropertyName text,
                                               PropertyValue text, ValidationOption text, FailTable text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    table_oid regclass;
    field_name name;
    property text;
    option text;
    stored text := PropertyValue;
    type_name text;
    constraint_name name;
BEGIN
    PERFORM system.require_administrator('sp_ModifyFieldProperty');
    table_oid := system.resolve_trusted_table('sp_ModifyFieldProperty', TableName);
    field_name := system.resolve_field(table_oid, FieldName);
    option := system.validation_option(ValidationOption);
    SELECT p INTO property
    FROM unnest(ARRAY['Field_Min_Value', 'Field_Max_Value', 'Field_Can_Be_Null', 'Field_Default_Value',
                      'Field_Validation_Msg', 'Comment']) AS p
    WHERE upper(p) = upper(btrim(PropertyName));
    IF property IS NULL THEN
        RAISE EXCEPTION 'unknown field property "%"', PropertyName USING ERRCODE = '22023';
    END IF;
    SELECT format_type(a.atttypid, a.atttypmod) INTO type_name
    FROM pg_attribute a WHERE a.attrelid = table_oid AND a.attname = field_name;

    IF property IN ('Field_Min_Value', 'Field_Max_Value', 'Field_Default_Value') AND coalesce(PropertyValue, '') <> '' THEN
        PERFORM system.check_value(table_oid, field_name, property, PropertyValue);
    ELSIF property = 'Field_Can_Be_Null' THEN
        PERFORM system.property_value(property, PropertyValue, 'boolean');
    END IF;

    INSERT INTO system.fieldproperties (table_name, field, property, value)
    VALUES (table_oid, field_name, property, stored)
    ON CONFLICT ON CONSTRAINT fieldproperties_pkey DO UPDATE SET value = EXCLUDED.value;

    CASE property
    WHEN 'Field_Min_Value', 'Field_Max_Value' THEN
        PERFORM system.apply_field_check(table_oid, field_name, option, FailTable);
    WHEN 'Field_Validation_Msg' THEN
        PERFORM system.apply_field_check(table_oid, field_name, option, FailTable);
        PERFORM system.apply_null_messages(table_oid);
    WHEN 'Field_Can_Be_Null' THEN
        IF system.property_value(property, PropertyValue, 'boolean')::boolean THEN
            -- A field of the primary key cannot be NULL: the key gives up being the primary key first
            -- (apply_primary_key builds its tag again, with NULL equal to NULL).
            FOR constraint_name IN
                SELECT c.conname FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey)
                WHERE c.conrelid = table_oid AND c.contype = 'p' AND a.attname = field_name
            LOOP
                EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', table_oid, constraint_name);
            END LOOP;
            EXECUTE format('ALTER TABLE %s ALTER COLUMN %I DROP NOT NULL', table_oid, field_name);
        ELSE
            PERFORM system.move_to_fail_table(table_oid, option, FailTable, format('%I IS NULL', field_name));
            EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET NOT NULL', table_oid, field_name);
        END IF;
        PERFORM system.apply_primary_key(table_oid);
        PERFORM system.apply_null_messages(table_oid);
    WHEN 'Field_Default_Value' THEN
        IF coalesce(PropertyValue, '') = '' THEN
            EXECUTE format('ALTER TABLE %s ALTER COLUMN %I DROP DEFAULT', table_oid, field_name);
        ELSE
            EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET DEFAULT CAST(%L AS %s)', table_oid, field_name,
                           PropertyValue, type_name);
        END IF;
    WHEN 'Comment' THEN
        EXECUTE format('COMMENT ON COLUMN %s.%I IS %L', table_oid, field_name, nullif(PropertyValue, ''));
    END CASE;
END
$$;
