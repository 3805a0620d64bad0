-- sp_ZapTable(TableName): empties a table at once, without its row triggers, for a caller (session_user)
-- that may delete its rows. A table that others still refer to by a referential rule cannot be emptied
-- this way, nor a table whose code could run with this procedure's rights (system.require_trusted_table):
-- the owner of such a table empties it with TRUNCATE.
--
-- Emptying needs the table to itself (TRUNCATE takes its exclusive lock), and while it waits for that
-- lock every reader and writer of the table queues behind it. So it waits at most 2 seconds for a
-- session still working with the table (a reader's open transaction is one) and then gives up with a
-- message, leaving the table and everybody else as they were.
CREATE PROCEDURE system.sp_ZapTable(TableName text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
SET lock_timeout = '2s'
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
EXCEPTION
    WHEN lock_not_available THEN
        RAISE EXCEPTION 'Tabuľku % teraz nemožno vyprázdniť: pracuje s ňou iné spojenie. Skúste to znova neskôr.',
            (SELECT c.relname FROM pg_class c WHERE c.oid = table_oid) USING ERRCODE = '55P03';
END
$$;
