-- Names that nobody may take outside schema system. Every connection's search path reads public before
-- system, and a routine is chosen by name across the whole path (the best match of its arguments wins),
-- so a routine, table or view in public named like one of this layer's (sp_CreateUser, iota, users)
-- would be called or read in its place by whoever calls it unqualified: it would see the passwords
-- given to sp_CreateUser and run with the caller's rights. For the same reason a principal that is no
-- superuser may not name a routine or an operator of its own like a built-in one (upper, ||), which the
-- register's triggers and procedures call unqualified on Char fields, nor a routine like one of the
-- register's own (udf_Okrsok): an overload with other parameter types could be a better match for some
-- call and run in its place, as DbSys or as the register's owner. Objects of extensions are left alone.
--
-- A principal that is no superuser may not take the name of any relation or type of system either, of
-- whatever kind its own object is (an index renamed to users, a sequence iota, a type or domain
-- own_writes, a view, a foreign table): a query or a declaration finds relations and types by name along
-- the path just as it finds tables. In a schema other than public (the path's first entry "$user" names
-- a schema like the session's role) the names of public's relations and types are reserved too, and no
-- such principal may create or rename a schema to a role's name. Names are compared folded, so that a
-- quoted "Users" does not pass for users either. Temporary objects are seen only by their own session.
CREATE FUNCTION system.reserve_names() RETURNS event_trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    privileged boolean := (SELECT rolsuper FROM pg_roles WHERE rolname = current_user);
    taken text;
BEGIN
    SELECT c.object_identity INTO taken
    FROM pg_event_trigger_ddl_commands() c
    LEFT JOIN pg_proc p ON c.classid = 'pg_proc'::regclass AND p.oid = c.objid
    LEFT JOIN pg_class r ON c.classid = 'pg_class'::regclass AND r.oid = c.objid AND c.objsubid = 0
    LEFT JOIN pg_type t ON c.classid = 'pg_type'::regclass AND t.oid = c.objid
    LEFT JOIN pg_operator o ON c.classid = 'pg_operator'::regclass AND o.oid = c.objid
    LEFT JOIN pg_namespace n ON c.classid = 'pg_namespace'::regclass AND n.oid = c.objid
    WHERE NOT c.in_extension
      AND c.schema_name IS DISTINCT FROM 'system'
      AND (system.folded(p.proname::text) IN (SELECT system.folded(s.proname::text) FROM pg_proc s
                                              WHERE s.pronamespace = 'system'::regnamespace)
           OR system.folded(r.relname::text) IN (SELECT system.folded(s.relname::text) FROM pg_class s
                                                 WHERE s.relnamespace = 'system'::regnamespace
                                                   AND s.relkind IN ('r', 'v', 'm', 'f', 'p'))
           OR (NOT privileged
               AND (p.proname IN (SELECT s.proname FROM pg_proc s WHERE s.pronamespace = 'pg_catalog'::regnamespace)
                    OR system.folded(p.proname::text) IN (SELECT system.folded(s.proname::text) FROM pg_proc s
                                                          JOIN pg_roles o ON o.oid = s.proowner
                                                          WHERE s.pronamespace = 'public'::regnamespace
                                                            AND o.rolname = 'DB:Owner' AND s.oid <> p.oid)
                    OR o.oprname IN (SELECT s.oprname FROM pg_operator s
                                     WHERE s.oprnamespace = 'pg_catalog'::regnamespace)
                    OR (c.schema_name !~ '^pg_temp'
                        AND system.folded(coalesce(r.relname, t.typname)::text) IN (
                            SELECT system.folded(s.relname::text) FROM pg_class s
                            WHERE s.relnamespace = 'system'::regnamespace
                               OR (s.relnamespace = 'public'::regnamespace AND c.schema_name <> 'public')
                            UNION ALL
                            SELECT system.folded(s.typname::text) FROM pg_type s
                            WHERE s.typnamespace = 'system'::regnamespace
                               OR (s.typnamespace = 'public'::regnamespace AND c.schema_name <> 'public')))
                    OR system.folded(n.nspname::text) IN (SELECT system.folded(s.rolname::text) FROM pg_roles s))))
    LIMIT 1;
    IF taken IS NOT NULL THEN
        RAISE EXCEPTION '% takes the name of a routine, table, type, operator or role of the server', taken
            USING ERRCODE = '42710',
                  HINT = 'Names of schema system and, for users, of built-in and register routines, of operators, '
                         'of the register''s tables and types and of roles are reserved.';
    END IF;
END
$$;

CREATE EVENT TRIGGER system_reserve_names ON ddl_command_end
    WHEN TAG IN ('CREATE FUNCTION', 'CREATE PROCEDURE', 'CREATE AGGREGATE', 'CREATE OPERATOR', 'ALTER FUNCTION',
                 'ALTER PROCEDURE', 'ALTER AGGREGATE', 'ALTER ROUTINE', 'ALTER OPERATOR', 'CREATE TABLE',
                 'CREATE TABLE AS', 'SELECT INTO', 'CREATE VIEW', 'CREATE MATERIALIZED VIEW', 'CREATE FOREIGN TABLE',
                 'IMPORT FOREIGN SCHEMA', 'ALTER TABLE', 'ALTER VIEW', 'ALTER MATERIALIZED VIEW', 'ALTER FOREIGN TABLE',
                 'CREATE INDEX', 'ALTER INDEX', 'CREATE SEQUENCE', 'ALTER SEQUENCE', 'CREATE TYPE', 'ALTER TYPE',
                 'CREATE DOMAIN', 'ALTER DOMAIN', 'CREATE SCHEMA', 'ALTER SCHEMA')
    EXECUTE FUNCTION system.reserve_names();
