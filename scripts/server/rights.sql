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
-- DB:Backup (reads every table), and DB:Owner, the owner of the register's tables, views and routines.
-- DB:Owner is no superuser and nobody's group: code that runs with the owner's rights (referential
-- cascades, the triggers that mark their own writes) never gets the server's own powers, and nobody but
-- DbSys can act as the owner. Roles belong to the whole server: dictionaries of one municipality on one
-- remote server share them, so an existing role is taken over, unless it is something else by that name.
DO $$
DECLARE
    group_name text;
BEGIN
    FOREACH group_name IN ARRAY ARRAY['DB:Admin', 'DB:Backup', 'DB:Owner'] LOOP
        IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = group_name) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', group_name);
        ELSIF EXISTS (SELECT FROM pg_roles
                      WHERE rolname = group_name
                        AND (rolsuper OR rolcanlogin OR rolcreaterole OR rolcreatedb OR rolreplication
                             OR rolbypassrls)) THEN
            RAISE EXCEPTION 'role "%" exists with attributes of its own and cannot be the group %',
                group_name, group_name
                USING ERRCODE = '42710';
        ELSIF group_name = 'DB:Owner'
              AND EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid IN (m.member, m.roleid)
                          WHERE r.rolname = group_name) THEN
            RAISE EXCEPTION 'role "%" has members or groups and cannot own the register', group_name
                USING ERRCODE = '42710';
        END IF;
    END LOOP;
END
$$;

-- What the built-in groups may do with the objects that the five scripts create in schema public.
GRANT USAGE, CREATE ON SCHEMA public TO "DB:Admin";
GRANT USAGE ON SCHEMA public TO "DB:Backup";
-- Every right but TRIGGER: a trigger runs with the rights of whoever writes the table, so only the owner
-- attaches code to the register's tables.
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES ON TABLES TO "DB:Admin";
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON SEQUENCES TO "DB:Admin";
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT EXECUTE ON ROUTINES TO "DB:Admin";
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO "DB:Backup";

-- Every principal finds the system procedures and what the triggers and views read here.
GRANT USAGE ON SCHEMA system TO PUBLIC;
