-- The writes a register trigger makes itself. A trigger that copies names into other persons, or the
-- office's values into the other rows of its table, must not run its own checks on those copies again
-- (two spouses who name each other would loop), while every other write passes through them: a
-- cascade, a procedure, and above all a user's statement. So the mark must be one that only the
-- register's own trigger code can set.
--
-- A trigger that writes other rows runs with its owner's rights (SECURITY DEFINER; a trigger function
-- cannot be called but as a trigger, and nobody else may attach it anywhere), and only that owner,
-- DB:Owner, may write a mark here. A mark names the trigger and the trigger depth it was set at; it
-- counts only for triggers one level deeper, that is for the rows the marking trigger writes itself,
-- not for anything that a cascade out of those rows sets off further down. A mark is removed as soon
-- as the trigger's writes are done, and a failure takes it away with the rest of the (sub)transaction,
-- so no other transaction ever sees one.
CREATE UNLOGGED TABLE system.own_writes (
    trigger_name text NOT NULL,
    depth integer NOT NULL
);
GRANT SELECT ON system.own_writes TO PUBLIC;
GRANT INSERT, DELETE ON system.own_writes TO "DB:Owner";

-- Whether the row now firing a trigger is a write of the trigger named, made by its own code.
CREATE FUNCTION system.own_write(trigger_name text) RETURNS boolean
LANGUAGE sql VOLATILE
BEGIN ATOMIC
    SELECT EXISTS (SELECT FROM system.own_writes w
                   WHERE w.trigger_name = $1 AND w.depth = pg_catalog.pg_trigger_depth() - 1);
END;

-- Marks and unmarks the writes of the calling trigger (only the owner of the register's code may).
CREATE FUNCTION system.begin_own_write(trigger_name text) RETURNS void
LANGUAGE sql
BEGIN ATOMIC
    INSERT INTO system.own_writes (trigger_name, depth) VALUES ($1, pg_catalog.pg_trigger_depth());
END;

CREATE FUNCTION system.end_own_write(trigger_name text) RETURNS void
LANGUAGE sql
BEGIN ATOMIC
    DELETE FROM system.own_writes w WHERE w.trigger_name = $1 AND w.depth = pg_catalog.pg_trigger_depth();
END;
