-- The rights model of a dictionary.
--
-- Everybody on the server is PUBLIC, so the dictionary's own group of everybody (DB:Public) can only be
-- PUBLIC inside this database: connecting and temporary tables are taken from PUBLIC and granted to each
-- principal that the dictionary creates (see sp_CreateUser). Routines are not executable by PUBLIC unless
-- a script grants it, so only the users script's grants count.
DO $$
BEGIN
    EXECUTE format('REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
END
$$;

ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON ROUTINES FROM PUBLIC;

-- The built-in groups DB:Admin (every right on the register's objects, user administration) and
-- DB:Backup (reads every table). Roles belong to the whole server: dictionaries of one municipality on one
-- remote server share them, so an existing group is taken over, unless it is something else by that name.
DO $$
DECLARE
    group_name text;
BEGIN
    FOREACH group_name IN ARRAY ARRAY['DB:Admin', 'DB:Backup'] LOOP
        IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = group_name) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', group_name);
        ELSIF EXISTS (SELECT FROM pg_roles
                      WHERE rolname = group_name
                        AND (rolsuper OR rolcanlogin OR rolcreaterole OR rolcreatedb OR rolreplication
                             OR rolbypassrls)) THEN
            RAISE EXCEPTION 'role "%" exists with attributes of its own and cannot be the group %',
                group_name, group_name
                USING ERRCODE = '42710';
        END IF;
    END LOOP;
END
$$;

-- What the built-in groups may do with the objects that the five scripts create in schema public.
GRANT USAGE, CREATE ON SCHEMA public TO "DB:Admin";
GRANT USAGE ON SCHEMA public TO "DB:Backup";
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON TABLES TO "DB:Admin";
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON SEQUENCES TO "DB:Admin";
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT EXECUTE ON ROUTINES TO "DB:Admin";
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO "DB:Backup";

-- Every principal finds the system procedures and what the triggers and views read here.
GRANT USAGE ON SCHEMA system TO PUBLIC;
