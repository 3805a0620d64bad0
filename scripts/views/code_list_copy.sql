-- The register's own copy of the code lists its views read (see README.md, "The code lists: a copy of
-- the register's own"): schema statcis, one table per code list with the columns of the link's
-- foreign table and the keys of the code-list dictionary's table (scripts/statcis/tables.sql), and the
-- routine that copies them from the link when the code-list dictionary's load stamp has changed.
-- Every join of the views goes to a code list's key, so the keys are all the indexes they need.
CREATE SCHEMA statcis;

-- Each copy takes its columns from the link's foreign table (LIKE), which the link declares from
-- system.code_list_columns: the same names, types and order, so that the routine below copies with
-- SELECT * and the columns are declared in one place. The keys are the code-list dictionary's.
CREATE TABLE statcis.Kraje (LIKE LinkToStatCis.Kraje, PRIMARY KEY (IdKraj));
CREATE TABLE statcis.Okresy (LIKE LinkToStatCis.Okresy, PRIMARY KEY (IdOkres));
CREATE TABLE statcis.Obce (LIKE LinkToStatCis.Obce, PRIMARY KEY (IdObce));
CREATE TABLE statcis.KatUz (LIKE LinkToStatCis.KatUz, PRIMARY KEY (IdKU));
CREATE TABLE statcis.Posty (LIKE LinkToStatCis.Posty, PRIMARY KEY (PSC));
CREATE TABLE statcis.StatyOSN (LIKE LinkToStatCis.StatyOSN, PRIMARY KEY (IdStat));
CREATE TABLE statcis.IdObcPSC (LIKE LinkToStatCis.IdObcPSC, PRIMARY KEY (IdObcePSC, PSC));
CREATE TABLE statcis.VelkObce (LIKE LinkToStatCis.VelkObce, PRIMARY KEY (Id2303));

-- The load stamp of the code lists copied last (one row once something was copied; its stamp NULL when
-- the code-list dictionary keeps none), and when.
CREATE TABLE statcis.copied (
    only_row boolean PRIMARY KEY DEFAULT TRUE CHECK (only_row),
    stamp uuid,
    copied_at timestamptz NOT NULL
);

-- The code-list dictionary's load stamp (scripts/statcis/load_stamp.sql), read through the link. The
-- link's own schema stays as sp_CreateLink made it.
CREATE FOREIGN TABLE statcis.source_stamp (
    stamp uuid,
    loaded_at timestamptz
) SERVER LinkToStatCis OPTIONS (schema_name 'public', table_name 'load_stamp');

-- Copies all eight code lists from the link in the caller's transaction when the code-list
-- dictionary's load stamp differs from the one copied last, then gathers the copies' statistics;
-- with the same stamp it changes nothing. A code-list dictionary made before the stamp existed has
-- none: its lists are copied on every call. When the code lists cannot be reached (or a list does not
-- fit), nothing changes, a notice says so, and the caller's work goes on.
--
-- Callers: the creation (the view script), crkorlan-admin start and run, and an administrator after
-- the code lists were loaded anew. It runs with its owner's rights (DB:Owner, who owns the copies and
-- reads the link), names everything with its schema and has a fixed path; only DbSys and the
-- administrators (DB:Admin) may call it. Readers of the views go on reading the former rows until the
-- copy commits (DELETE and INSERT, no TRUNCATE, so no reader waits); concurrent calls copy one after
-- the other, and the later one finds the stamp copied.
CREATE PROCEDURE statcis.refresh_code_lists()
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    source_stamp uuid;
    stamp_kept boolean := TRUE;
BEGIN
    IF NOT pg_has_role(session_user, 'DB:Admin', 'MEMBER') THEN
        RAISE EXCEPTION 'statcis.refresh_code_lists: only an administrator of the dictionary (DB:Admin) may call it'
            USING ERRCODE = '42501';
    END IF;
    BEGIN
        LOCK TABLE statcis.copied IN SHARE ROW EXCLUSIVE MODE;
        BEGIN
            SELECT s.stamp INTO STRICT source_stamp FROM statcis.source_stamp s;
        EXCEPTION
            WHEN undefined_table OR no_data_found THEN
                -- a code-list dictionary made before the stamp existed (or never loaded)
                stamp_kept := FALSE;
        END;
        IF stamp_kept AND source_stamp IS NOT DISTINCT FROM (SELECT c.stamp FROM statcis.copied c) THEN
            RETURN;
        END IF;
        DELETE FROM statcis.Kraje;
        INSERT INTO statcis.Kraje SELECT * FROM LinkToStatCis.Kraje;
        DELETE FROM statcis.Okresy;
        INSERT INTO statcis.Okresy SELECT * FROM LinkToStatCis.Okresy;
        DELETE FROM statcis.Obce;
        INSERT INTO statcis.Obce SELECT * FROM LinkToStatCis.Obce;
        DELETE FROM statcis.KatUz;
        INSERT INTO statcis.KatUz SELECT * FROM LinkToStatCis.KatUz;
        DELETE FROM statcis.Posty;
        INSERT INTO statcis.Posty SELECT * FROM LinkToStatCis.Posty;
        DELETE FROM statcis.StatyOSN;
        INSERT INTO statcis.StatyOSN SELECT * FROM LinkToStatCis.StatyOSN;
        DELETE FROM statcis.IdObcPSC;
        INSERT INTO statcis.IdObcPSC SELECT * FROM LinkToStatCis.IdObcPSC;
        DELETE FROM statcis.VelkObce;
        INSERT INTO statcis.VelkObce SELECT * FROM LinkToStatCis.VelkObce;
        INSERT INTO statcis.copied (only_row, stamp, copied_at) VALUES (TRUE, source_stamp, now())
        ON CONFLICT (only_row) DO UPDATE SET stamp = excluded.stamp, copied_at = excluded.copied_at;
        ANALYZE statcis.Kraje, statcis.Okresy, statcis.Obce, statcis.KatUz, statcis.Posty, statcis.StatyOSN,
                statcis.IdObcPSC, statcis.VelkObce;
    EXCEPTION
        WHEN OTHERS THEN
            -- Users read this line (the programs print it), so it is Slovak and names the remedy; the
            -- server's reason follows as the detail.
            RAISE NOTICE 'Číselníky sa do registra neskopírovali (databáza číselníkov nie je dostupná alebo ich nemožno prečítať); skopíruje ich crkorlan-admin start alebo CALL statcis.refresh_code_lists().'
                USING DETAIL = SQLERRM;
    END;
END
$$;

-- The register's owner owns the copy and the routine, as the seal hands it the objects of public; the
-- schema stays DbSys's, as public and the link's schema do, so nobody else creates anything in it.
ALTER TABLE statcis.Kraje OWNER TO "DB:Owner";
ALTER TABLE statcis.Okresy OWNER TO "DB:Owner";
ALTER TABLE statcis.Obce OWNER TO "DB:Owner";
ALTER TABLE statcis.KatUz OWNER TO "DB:Owner";
ALTER TABLE statcis.Posty OWNER TO "DB:Owner";
ALTER TABLE statcis.StatyOSN OWNER TO "DB:Owner";
ALTER TABLE statcis.IdObcPSC OWNER TO "DB:Owner";
ALTER TABLE statcis.VelkObce OWNER TO "DB:Owner";
ALTER TABLE statcis.copied OWNER TO "DB:Owner";
ALTER FOREIGN TABLE statcis.source_stamp OWNER TO "DB:Owner";
ALTER PROCEDURE statcis.refresh_code_lists() OWNER TO "DB:Owner";

-- Read as the link's code lists are read: the built-in groups here, every principal in the users
-- script (everybody_rights.sql). Only the owner writes the copy; only administrators copy.
GRANT USAGE ON SCHEMA statcis TO "DB:Admin", "DB:Backup", "DB:Owner";
GRANT SELECT ON statcis.Kraje, statcis.Okresy, statcis.Obce, statcis.KatUz, statcis.Posty, statcis.StatyOSN,
                statcis.IdObcPSC, statcis.VelkObce, statcis.copied TO "DB:Admin", "DB:Backup";
REVOKE ALL ON PROCEDURE statcis.refresh_code_lists() FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE statcis.refresh_code_lists() TO "DB:Admin";
