-- The register's text fields hold only what a client working in the Central European code page
-- (Windows-1250, client_encoding WIN1250) can read. The server keeps text in UTF-8 and converts it for
-- each client; a single letter outside Windows-1250 (a name written by a UTF-8 client, "Nguyễn")
-- would make every read of that row by such a client fail (22P05), the whole list with it. So a
-- value is refused when it is written, with a Slovak message naming the field and the character
-- (SQLSTATE 23514, as a field's rule); what is stored can always be read by every client.
--
-- Each register table with text fields gets the trigger zz_system_win1250, BEFORE INSERT OR UPDATE,
-- named so that it sees the row as the table's own BEFORE triggers left it. Its WHEN condition is the
-- fast path, evaluated without a function call: the row as text passes one regular expression of
-- the code page's characters (ASCII among them); the trigger function runs only for a row that is
-- refused, and finds the field and the character to name. (A length comparison before it, which
-- would let an ASCII row pass without the expression, costs more than it saves: it turns the row
-- into text twice, and most rows of the register hold a Slovak letter.) The condition takes the
-- whole row, naming no field: a trigger that names a field (in its condition or its UPDATE OF list)
-- would keep an administrator from changing that field's type. (A
-- check constraint per field is prepared again for every statement: about 2 ms for a single-row
-- update of Osoby's 40 text fields.)

-- The regular expression of a text that Windows-1250 can hold: ASCII and the code page's characters
-- beyond it (bytes 0x80 to 0xFF, five of which are unassigned).
CREATE FUNCTION system.win1250_pattern() RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN '^[\x01-\x7f€‚„…†‡‰Š‹ŚŤŽŹ‘’“”•–—™š›śťžź ˇ˘Ł¤Ą¦§¨©Ş«¬­®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľżŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢßŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙]*$';

-- Whether a value can be sent to a Windows-1250 client (NULL can).
CREATE FUNCTION system.win1250_text(value text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN value IS NULL OR octet_length(value) = char_length(value) OR value ~ system.win1250_pattern();

-- Raises the refusal for the row's first text field that holds a character Windows-1250 lacks.
CREATE FUNCTION system.refuse_outside_win1250() RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    field record;
    letter text;
    code text;
BEGIN
    FOR field IN SELECT f.key, f.value FROM jsonb_each_text(to_jsonb(NEW)) AS f
                  WHERE NOT system.win1250_text(f.value)
    LOOP
        -- The pattern's bracket, negated: "^[...]*$" becomes "[^...]".
        letter := substring(field.value FROM '[^' || substr(system.win1250_pattern(), 3, length(system.win1250_pattern()) - 5) || ']');
        code := upper(to_hex(ascii(letter)));
        -- The character itself stays out of the message: a Windows-1250 client could not receive it.
        RAISE EXCEPTION USING ERRCODE = '23514',
            MESSAGE = format('Pole %s.%s obsahuje znak U+%s, ktorý kódová stránka Windows-1250 nemá: '
                             'klienti v nej by záznam neprečítali', TG_TABLE_NAME, field.key,
                             lpad(code, greatest(4, length(code)), '0')),
            TABLE = TG_TABLE_NAME, SCHEMA = TG_TABLE_SCHEMA, COLUMN = field.key;
    END LOOP;
    RETURN NEW;
END
$$;

-- (Re)makes a table's trigger over its text fields.
CREATE FUNCTION system.apply_win1250_checks(table_oid regclass) RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    has_text boolean;
BEGIN
    SELECT EXISTS (SELECT FROM pg_attribute a
                    WHERE a.attrelid = table_oid AND a.attnum > 0 AND NOT a.attisdropped
                      AND a.atttypid IN ('bpchar'::regtype, 'varchar'::regtype, 'text'::regtype))
      INTO has_text;
    EXECUTE format('DROP TRIGGER IF EXISTS zz_system_win1250 ON %s', table_oid);
    IF has_text THEN
        -- The row as text (NEW::text) holds every field's value, the text fields' among them. The
        -- trigger names no field, so an administrator may still change a field's type.
        EXECUTE format('CREATE TRIGGER zz_system_win1250 BEFORE INSERT OR UPDATE ON %s FOR EACH ROW '
                       'WHEN (NEW::text !~ %L) '
                       'EXECUTE FUNCTION system.refuse_outside_win1250()', table_oid, system.win1250_pattern());
    END IF;
END
$$;
