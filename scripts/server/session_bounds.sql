-- What a session may hold, and for how long.
--
-- A transaction left open and idle keeps every lock it took (a table it read cannot be emptied or
-- altered; a writer's numbering lock stops the other writers), so the server ends the session of any
-- principal but DbSys once its transaction has been idle for 5 minutes: far more than any step of the
-- register's work between two statements, short enough that a forgotten transaction stops nobody for
-- long. A session can still SET the parameter for itself; what a non-writer can hold then (a reader's
-- share lock on a table) stops only emptying and altering that table, which give up at once instead of
-- waiting (sp_ZapTable), and nothing that a writer needs. The administrator DbSys, whose sessions load,
-- back up and repair the dictionary, is exempt. A running statement is never cut: reading the print and
-- voter-list views takes as long as it takes (statement_timeout stays off).
--
-- A restore, which loads a dump into a new database, calls this again: the DbSys exemption is a setting
-- of the role in this database, which a dump does not carry.
CREATE FUNCTION system.bound_idle_transactions() RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET idle_in_transaction_session_timeout = %L', current_database(), '5min');
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET idle_in_transaction_session_timeout = 0', 'DbSys',
                   current_database());
END
$$;
REVOKE EXECUTE ON FUNCTION system.bound_idle_transactions() FROM PUBLIC;
SELECT system.bound_idle_transactions();

-- Large objects live outside every table and its rights: any principal could fill the database with
-- them (a client's lo_import creates one through lo_creat or lo_create). Only DbSys creates them; the
-- register has none.
REVOKE EXECUTE ON FUNCTION pg_catalog.lo_create(oid), pg_catalog.lo_creat(integer),
    pg_catalog.lo_from_bytea(oid, bytea), pg_catalog.lo_import(text), pg_catalog.lo_import(text, oid)
    FROM PUBLIC;
