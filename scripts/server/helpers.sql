-- Small routines that the system procedures share. None of them is executable by PUBLIC unless granted
-- at the end of this layer.

-- A name as PostgreSQL stores an unquoted identifier: ASCII letters in lower case.
CREATE FUNCTION system.identifier(given text) RETURNS name
LANGUAGE sql IMMUTABLE STRICT
RETURN lower(given COLLATE "C");

-- A name folded for comparison without regard to case (Slovak letters included).
CREATE FUNCTION system.folded(given text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
RETURN lower(given COLLATE "default");

-- Refuses a caller (session_user: inside SECURITY DEFINER current_user is the owner) outside DB:Admin.
CREATE FUNCTION system.require_administrator(procedure_name text) RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF NOT pg_has_role(session_user, 'DB:Admin', 'MEMBER') THEN
        RAISE EXCEPTION '%: only an administrator of the dictionary (DB:Admin) may call it', procedure_name
            USING ERRCODE = '42501';
    END IF;
END
$$;

-- A required text argument.
CREATE FUNCTION system.require_argument(procedure_name text, argument_name text, value text) RETURNS text
LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
    IF value IS NULL OR btrim(value) = '' THEN
        RAISE EXCEPTION '%: % must not be empty', procedure_name, argument_name USING ERRCODE = '22023';
    END IF;
    RETURN value;
END
$$;

-- One of this dictionary's tables (schema public) by name, without regard to case.
CREATE FUNCTION system.resolve_table(table_name text) RETURNS regclass
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    found regclass;
BEGIN
    SELECT c.oid INTO found
    FROM pg_class c
    WHERE c.relnamespace = 'public'::regnamespace
      AND c.relkind IN ('r', 'p')
      AND system.folded(c.relname::text) = system.folded(btrim(table_name))
    ORDER BY c.relname = system.identifier(btrim(table_name)) DESC, c.relname
    LIMIT 1;
    IF found IS NULL THEN
        RAISE EXCEPTION 'table "%" does not exist', table_name USING ERRCODE = '42P01';
    END IF;
    RETURN found;
END
$$;

-- A field of a table by name, without regard to case.
CREATE FUNCTION system.resolve_field(table_oid regclass, field_name text) RETURNS name
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    found name;
BEGIN
    SELECT a.attname INTO found
    FROM pg_attribute a
    WHERE a.attrelid = table_oid AND a.attnum > 0 AND NOT a.attisdropped
      AND system.folded(a.attname::text) = system.folded(btrim(field_name))
    ORDER BY a.attname = system.identifier(btrim(field_name)) DESC, a.attnum
    LIMIT 1;
    IF found IS NULL THEN
        RAISE EXCEPTION 'field "%" of table "%" does not exist', field_name, table_oid USING ERRCODE = '42703';
    END IF;
    RETURN found;
END
$$;

-- The fields of a key expression: field names joined by ";" ("RC1;RC2").
CREATE FUNCTION system.key_fields(table_oid regclass, key_expression text) RETURNS name[]
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    part text;
    fields name[] := '{}';
    field name;
BEGIN
    IF key_expression IS NULL OR btrim(key_expression) = '' THEN
        RAISE EXCEPTION 'the key expression of an index must name at least one field' USING ERRCODE = '22023';
    END IF;
    FOREACH part IN ARRAY string_to_array(key_expression, ';') LOOP
        field := system.resolve_field(table_oid, part);
        IF field = ANY (fields) THEN
            RAISE EXCEPTION 'field "%" occurs twice in the key expression "%"', part, key_expression
                USING ERRCODE = '42701';
        END IF;
        fields := fields || field;
    END LOOP;
    RETURN fields;
END
$$;

-- An index tag of a table by name, without regard to case.
CREATE FUNCTION system.resolve_tag(table_oid regclass, tag_name text) RETURNS system.indexes
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    result system.indexes;
BEGIN
    SELECT * INTO result FROM system.indexes i WHERE i.table_name = table_oid AND upper(i.tag) = upper(btrim(tag_name));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'index tag "%" of table "%" does not exist', tag_name, table_oid USING ERRCODE = '42704';
    END IF;
    RETURN result;
END
$$;

-- "field1", "field2" for a statement.
CREATE FUNCTION system.field_list(fields name[]) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
RETURN (SELECT string_agg(quote_ident(f), ', ' ORDER BY n) FROM unnest(fields) WITH ORDINALITY AS u (f, n));

-- A text value as a value of a field's type, or a refusal naming the property. A cast to char(n) cuts
-- an over-long text without a word, which would move a limit or a default: that is refused (22001).
CREATE FUNCTION system.check_value(table_oid regclass, field name, property text, value text) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    type_name text;
    is_text boolean;
    stored text;
BEGIN
    SELECT format_type(a.atttypid, a.atttypmod), t.typcategory = 'S' INTO type_name, is_text
    FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid WHERE a.attrelid = table_oid AND a.attname = field;
    BEGIN
        EXECUTE format('SELECT CAST(CAST(%L AS %s) AS text)', value, type_name) INTO stored;
    EXCEPTION
        WHEN data_exception THEN
            RAISE EXCEPTION '%: "%" is not a value of field "%" of table "%" (%)', property, value, field, table_oid,
                type_name USING ERRCODE = '22023';
    END;
    IF is_text AND rtrim(stored) <> rtrim(value) THEN
        RAISE EXCEPTION '%: "%" is longer than field "%" of table "%" (%)', property, value, field, table_oid,
            type_name USING ERRCODE = '22001';
    END IF;
END
$$;

-- A validation option of the property procedures. Empty means RETURN_ERROR.
CREATE FUNCTION system.validation_option(option text) RETURNS text
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    normal text := upper(btrim(coalesce(option, '')));
BEGIN
    IF normal = '' THEN
        RETURN 'RETURN_ERROR';
    ELSIF normal IN ('APPEND_FAIL', 'RETURN_ERROR', 'NO_VALIDATE') THEN
        RETURN normal;
    END IF;
    RAISE EXCEPTION 'unknown validation option "%"', option USING ERRCODE = '22023';
END
$$;

-- The roles whose code may run where the server's rights are: the superusers, and DB:Owner, which
-- holds the register's code and only DbSys makes (see rights.sql). One SQL statement, so a query that
-- asks `owner IN (SELECT system.trusted_roles())` gets it inlined and reads pg_roles once, not once
-- per row it checks.
CREATE FUNCTION system.trusted_roles() RETURNS SETOF oid
LANGUAGE sql STABLE
AS $$ SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolsuper OR r.rolname = 'DB:Owner' $$;

-- The procedures run with the rights of their owner, a superuser, and every statement they run on a
-- table evaluates code that belongs to it: its triggers, rules, defaults, index expressions, and the
-- input, comparison and cast functions of its fields' types (a domain's check, a type's operators).
-- Whoever made that code would have it run as the superuser. So they act only on a plain table of the
-- register's owner or of a superuser (only the owner adds triggers, rules, defaults or indexes to it),
-- whose fields are of types that such a role made (followed through domains, arrays, ranges and row
-- types), and whose triggers all run code of such a role or code that brings its own owner's rights
-- (SECURITY DEFINER). Anything else is refused (42501); its owner changes it with plain SQL.
CREATE FUNCTION system.require_trusted_table(procedure_name text, table_oid regclass) RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    owner_name name;
    untrusted text;
BEGIN
    SELECT r.rolname INTO owner_name
    FROM pg_class c JOIN pg_roles r ON r.oid = c.relowner
    WHERE c.oid = table_oid AND (c.relowner NOT IN (SELECT system.trusted_roles()) OR c.relkind <> 'r');
    IF FOUND THEN
        RAISE EXCEPTION '%: table "%" is not a table of the dictionary''s owner (it belongs to "%")', procedure_name,
            table_oid, owner_name USING ERRCODE = '42501';
    END IF;
    WITH RECURSIVE used (type_oid) AS (
        SELECT a.atttypid FROM pg_attribute a WHERE a.attrelid = table_oid AND a.attnum > 0 AND NOT a.attisdropped
        UNION
        SELECT inner_type.oid
        FROM used u
        JOIN pg_type t ON t.oid = u.type_oid
        CROSS JOIN LATERAL (SELECT t.typbasetype
                            UNION ALL SELECT t.typelem
                            UNION ALL SELECT g.rngsubtype FROM pg_range g WHERE g.rngtypid = t.oid
                            UNION ALL SELECT g.rngtypid FROM pg_range g WHERE g.rngmultitypid = t.oid
                            UNION ALL SELECT a.atttypid FROM pg_attribute a
                                      WHERE a.attrelid = t.typrelid AND a.attnum > 0 AND NOT a.attisdropped)
                   AS inner_type (oid)
        WHERE inner_type.oid <> 0)
    SELECT format_type(t.oid, NULL) INTO untrusted
    FROM used u
    JOIN pg_type t ON t.oid = u.type_oid
    WHERE t.typowner NOT IN (SELECT system.trusted_roles())
    ORDER BY 1
    LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%: table "%" has a field of type "%", which a user made', procedure_name, table_oid, untrusted
            USING ERRCODE = '42501';
    END IF;
    SELECT t.tgname INTO untrusted
    FROM pg_trigger t
    JOIN pg_proc p ON p.oid = t.tgfoid
    WHERE t.tgrelid = table_oid AND NOT t.tgisinternal AND NOT p.prosecdef
      AND p.proowner NOT IN (SELECT system.trusted_roles())
    ORDER BY t.tgname
    LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%: trigger "%" of table "%" runs code of a user that would get the owner''s rights here',
            procedure_name, untrusted, table_oid USING ERRCODE = '42501';
    END IF;
END
$$;

-- A table that a procedure may change (see above), by name.
CREATE FUNCTION system.resolve_trusted_table(procedure_name text, table_name text) RETURNS regclass
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    found regclass := system.resolve_table(table_name);
BEGIN
    PERFORM system.require_trusted_table(procedure_name, found);
    RETURN found;
END
$$;

-- With APPEND_FAIL, moves the rows of a table that meet a condition (an expression built by the caller
-- from catalog names) into its fail table, which is created beside it, like it, when first needed.
-- Returns the number of rows moved. Rows leave with an ordinary DELETE, so the table's triggers see it.
CREATE FUNCTION system.move_to_fail_table(table_oid regclass, option text, fail_table text, condition text)
RETURNS bigint
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    fail_name name;
    fail_oid regclass;
    columns text;
    moved bigint;
BEGIN
    IF option <> 'APPEND_FAIL' THEN
        RETURN 0;
    END IF;
    EXECUTE format('SELECT count(*) FROM %s WHERE %s', table_oid, condition) INTO moved;
    IF moved = 0 THEN
        RETURN 0;
    END IF;
    PERFORM system.require_trusted_table('APPEND_FAIL', table_oid);
    fail_name := system.identifier(system.require_argument('APPEND_FAIL', 'the fail table', fail_table));
    fail_oid := to_regclass(format('public.%I', fail_name));
    IF fail_oid IS NULL THEN
        EXECUTE format('CREATE TABLE public.%I (LIKE %s)', fail_name, table_oid);
        fail_oid := to_regclass(format('public.%I', fail_name));
        EXECUTE format('ALTER TABLE %s OWNER TO %I', fail_oid, 'DB:Owner');
    ELSIF fail_oid = table_oid THEN
        RAISE EXCEPTION 'APPEND_FAIL: table "%" cannot be its own fail table', table_oid USING ERRCODE = '22023';
    END IF;
    PERFORM system.require_trusted_table('APPEND_FAIL', fail_oid);
    SELECT string_agg(quote_ident(f.attname), ', ' ORDER BY f.attnum) INTO columns
    FROM pg_attribute f
    JOIN pg_attribute t ON t.attrelid = table_oid AND t.attname = f.attname AND t.attnum > 0 AND NOT t.attisdropped
    WHERE f.attrelid = fail_oid AND f.attnum > 0 AND NOT f.attisdropped;
    EXECUTE format('WITH moved AS (DELETE FROM %s WHERE %s RETURNING *) INSERT INTO %s (%s) SELECT %s FROM moved',
                   table_oid, condition, fail_oid, columns, columns);
    RETURN moved;
END
$$;

-- The body of a field's check constraint when the field has a validation message: a broken rule is
-- answered with exactly that message (SQLSTATE 23514, check violation).
CREATE FUNCTION system.rule_holds(holds boolean, message text, constraint_name text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
    IF holds IS FALSE THEN
        RAISE EXCEPTION USING ERRCODE = '23514', MESSAGE = message, CONSTRAINT = constraint_name;
    END IF;
    RETURN true;
END
$$;
