-- What every creation script does last with the objects it made in schema public (an extension's own
-- are left alone): CALL system.seal_register_objects().
--
-- Names: the register's PL/pgSQL routines name tables without a schema. With the caller's search path a
-- temporary table (every principal has the TEMP right) could stand in for a register table and slip
-- past a trigger's check; with the path fixed to the register's own schemas and pg_temp last, a name
-- always means the register's object. SQL-language functions are left as they are: a SET clause would
-- keep them from being inlined (they call nothing a user can shadow: see reserved_names.sql).
--
-- Owner: what the script (run by DbSys, a superuser) made passes to DB:Owner, which is no superuser.
-- Code that runs with the owner's rights, a referential cascade into a register table or a trigger that
-- marks its own writes, then never runs with the server's powers.
--
-- Triggers: nobody but the owner may attach a trigger to a register table (TRIGGER is taken from
-- everybody), and a trigger function may be attached by nobody but its owner (EXECUTE is taken from
-- everybody; firing a trigger needs no EXECUTE right). Code of a user never fires on a register table,
-- and the register's triggers never fire anywhere else.
CREATE PROCEDURE system.seal_register_objects()
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    object record;
BEGIN
    FOR object IN
        SELECT p.oid::regprocedure AS signature, p.prokind, l.lanname, p.prorettype = 'trigger'::regtype AS is_trigger,
               EXISTS (SELECT FROM unnest(p.proconfig) AS c WHERE c LIKE 'search_path=%') AS pinned
          FROM pg_proc p
          JOIN pg_language l ON l.oid = p.prolang
         WHERE p.pronamespace = 'public'::regnamespace
           AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid
                                                     AND d.deptype = 'e')
           -- a routine that a user made in public is his, and stays as it is
           AND p.proowner IN (SELECT system.trusted_roles())
    LOOP
        IF object.lanname = 'plpgsql' AND NOT object.pinned THEN
            EXECUTE format('ALTER ROUTINE %s SET search_path = public, system, pg_temp', object.signature);
        END IF;
        EXECUTE format('ALTER ROUTINE %s OWNER TO %I', object.signature, 'DB:Owner');
        IF object.is_trigger THEN
            EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, %I, %I', object.signature, 'DB:Admin', 'DB:Backup');
        END IF;
    END LOOP;

    FOR object IN
        SELECT c.oid::regclass AS relation, c.relkind
          FROM pg_class c
          JOIN pg_roles r ON r.oid = c.relowner
         WHERE c.relnamespace = 'public'::regnamespace
           AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
           AND r.rolsuper
           -- a sequence that belongs to a column goes with its table
           AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid
                                                     AND d.deptype IN ('a', 'i', 'e'))
    LOOP
        EXECUTE format('ALTER %s %s OWNER TO %I',
                       CASE object.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'
                                           WHEN 'f' THEN 'FOREIGN TABLE' WHEN 'S' THEN 'SEQUENCE' ELSE 'TABLE' END,
                       object.relation, 'DB:Owner');
    END LOOP;

    -- The triggers that give the referential rules' texts read the tables as their owner does.
    FOR object IN
        SELECT f.oid::regprocedure AS signature
          FROM system.relations r
         CROSS JOIN LATERAL unnest(system.referential_text_functions(r.constraint_name)) AS n (name)
          JOIN pg_proc f ON f.proname = n.name AND f.pronamespace = 'system'::regnamespace AND f.pronargs = 0
         WHERE (SELECT relowner FROM pg_class WHERE oid = r.parent) = (SELECT oid FROM pg_roles WHERE rolname = 'DB:Owner')
           AND (SELECT relowner FROM pg_class WHERE oid = r.child) = (SELECT oid FROM pg_roles WHERE rolname = 'DB:Owner')
           AND f.proowner IN (SELECT system.trusted_roles())
    LOOP
        EXECUTE format('ALTER ROUTINE %s OWNER TO %I', object.signature, 'DB:Owner');
    END LOOP;

    FOR object IN
        SELECT c.oid::regclass AS relation, CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(r.rolname) END AS grantee
          FROM pg_class c
          CROSS JOIN LATERAL aclexplode(c.relacl) a
          LEFT JOIN pg_roles r ON r.oid = a.grantee
         WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
           AND c.relowner IN (SELECT system.trusted_roles())
           AND a.privilege_type = 'TRIGGER' AND a.grantee <> c.relowner
    LOOP
        EXECUTE format('REVOKE TRIGGER ON %s FROM %s', object.relation, object.grantee);
    END LOOP;
END
$$;
