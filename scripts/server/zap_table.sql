-- sp_ZapTable(TableName): empties a table at once, without its row triggers, for a caller (session_user)
-- that may delete its rows. A table that others still refer to by a referential rule cannot be emptied
-- this way, nor a table whose code could run with this procedure's rights (system.require_trusted_table):
-- the owner of such a table empties it with TRUNCATE.
CREATE PROCEDURE system.sp_ZapTable(TableName text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    table_oid regclass := system.resolve_table(TableName);
BEGIN
    IF NOT has_table_privilege(session_user, table_oid, 'DELETE') THEN
        RAISE EXCEPTION 'sp_ZapTable: permission denied to empty table "%"', table_oid USING ERRCODE = '42501';
    END IF;
    -- TRUNCATE fires the table's TRUNCATE triggers with the rights of this procedure's owner.
    PERFORM system.require_trusted_table('sp_ZapTable', table_oid);
    EXECUTE format('TRUNCATE TABLE ONLY %s', table_oid);
END
$$;
