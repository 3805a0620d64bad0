-- What the register's writers wait on when they number ("greatest plus 1": address identifiers, the
-- year's migration-report numbers). A numbering is a row of system.numbering_locks, locked FOR UPDATE
-- by system.lock_numbering until the transaction ends: a second writer waits for the first one's
-- transaction and then reads the greatest number with a fresh snapshot.
--
-- Nobody holds any right on the table, so no principal can lock its rows (FOR UPDATE and FOR SHARE need
-- UPDATE) or the table itself; only lock_numbering does, and only for a session whose login
-- (session_user) may insert into or update one of the tables the numbering writes. A principal that
-- may only read can never hold what the writers wait for. (An advisory lock, which any login may take
-- on any key of its database, was one: a Public session holding the keys stopped every writer.)
-- A row lock taken in a subtransaction that fails is released with it, together with the number.
CREATE TABLE system.numbering_locks (
    numbering text PRIMARY KEY
);
REVOKE ALL ON system.numbering_locks FROM PUBLIC;

-- Locks the numbering named until the transaction ends, when the session's login may write one of the
-- tables given; TRUE when it did. A reader gets FALSE and no lock: whatever number it then computes, it
-- cannot write it.
CREATE FUNCTION system.lock_numbering(numbering text, VARIADIC written regclass[]) RETURNS boolean
LANGUAGE plpgsql
STRICT
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM unnest(written) AS w (t)
                   WHERE has_any_column_privilege(session_user, w.t, 'INSERT')
                      OR has_any_column_privilege(session_user, w.t, 'UPDATE')) THEN
        RETURN false;
    END IF;
    PERFORM FROM system.numbering_locks l WHERE l.numbering = lock_numbering.numbering FOR UPDATE;
    IF NOT FOUND THEN
        -- The first use of a numbering (a new year) makes its row; a writer making it at the same
        -- moment waits here for the first one's transaction.
        INSERT INTO system.numbering_locks (numbering) VALUES (lock_numbering.numbering) ON CONFLICT DO NOTHING;
        PERFORM FROM system.numbering_locks l WHERE l.numbering = lock_numbering.numbering FOR UPDATE;
    END IF;
    RETURN true;
END
$$;
