-- sp_ModifyDatabase(PropertyName, PropertyValue): sets one dictionary property of system.dictionary.
CREATE PROCEDURE system.sp_ModifyDatabase(PropertyName text, PropertyValue text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    field name;
    type_name text;
    stored text := PropertyValue;
BEGIN
    PERFORM system.require_administrator('sp_ModifyDatabase');
    SELECT a.attname, format_type(a.atttypid, a.atttypmod) INTO field, type_name
    FROM pg_attribute a
    WHERE a.attrelid = 'system.dictionary'::regclass AND a.attnum > 0 AND NOT a.attisdropped
      AND a.attname <> 'one_row' AND a.attname = lower(btrim(PropertyName));
    IF field IS NULL THEN
        RAISE EXCEPTION 'unknown dictionary property "%"', PropertyName USING ERRCODE = '22023';
    END IF;

    IF field = 'encrypt_table_password' THEN
        stored := CASE WHEN coalesce(PropertyValue, '') = '' THEN NULL ELSE system.scram_verifier(PropertyValue) END;
    ELSIF type_name <> 'text' AND btrim(coalesce(PropertyValue, '')) = '' THEN
        RAISE EXCEPTION 'dictionary property "%" needs a value (%)', PropertyName, type_name USING ERRCODE = '22023';
    END IF;

    BEGIN
        EXECUTE format('UPDATE system.dictionary SET %I = CAST($1 AS %s)', field, type_name)
            USING coalesce(stored, CASE WHEN type_name = 'text' AND field <> 'encrypt_table_password' THEN '' END);
    EXCEPTION
        WHEN data_exception THEN
            RAISE EXCEPTION 'dictionary property "%": "%" is not a value of type %', PropertyName, PropertyValue,
                type_name USING ERRCODE = '22023';
    END;

    -- Disabled logins: nobody but a superuser (the administrator DbSys) may connect.
    IF field = 'logins_disabled' THEN
        EXECUTE format('ALTER DATABASE %I CONNECTION LIMIT %s', current_database(),
                       CASE WHEN (SELECT logins_disabled FROM system.dictionary) THEN 0 ELSE -1 END);
    END IF;
END
$$;
