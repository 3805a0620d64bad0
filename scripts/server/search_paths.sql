-- The register's PL/pgSQL routines name tables without a schema. With the caller's search path a
-- temporary table (every principal has the TEMP right) could stand in for a register table and slip
-- past a trigger's check; with the path fixed to the register's own schemas and pg_temp last, a name
-- always means the register's object. Each creation script that makes such routines ends by calling
-- this. SQL-language functions are left as they are: a SET clause would keep them from being inlined.
CREATE PROCEDURE system.pin_search_paths()
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    routine record;
BEGIN
    FOR routine IN
        SELECT p.oid::regprocedure AS signature, p.prokind
          FROM pg_proc p
          JOIN pg_language l ON l.oid = p.prolang
         WHERE p.pronamespace = 'public'::regnamespace
           AND l.lanname = 'plpgsql'
           AND NOT EXISTS (SELECT FROM unnest(p.proconfig) AS c WHERE c LIKE 'search_path=%')
           AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid
                                                     AND d.deptype = 'e') -- an extension's own
    LOOP
        EXECUTE format('ALTER %s %s SET search_path = public, system, pg_temp',
                       CASE routine.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, routine.signature);
    END LOOP;
END
$$;
