-- A dropped table takes its declarations (tags, properties, rules) with it, so that what system
-- reports stays true; a dropped foreign key, its rule's text triggers. Indexes and constraints that the procedures themselves drop and rebuild are
-- left alone: only whole tables count.
CREATE FUNCTION system.forget_dropped_tables() RETURNS event_trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    dropped oid[];
    forgotten name;
BEGIN
    -- A rule's foreign key dropped by itself (the rule lifted) takes the rule's text triggers along.
    FOR forgotten IN
        SELECT unnest(system.referential_text_functions(r.constraint_name))
          FROM pg_event_trigger_dropped_objects() d
          JOIN system.relations r
            ON d.object_type = 'table constraint' AND r.constraint_name = d.address_names[3]
           AND r.child = to_regclass(quote_ident(d.address_names[1]) || '.' || quote_ident(d.address_names[2]))
    LOOP
        EXECUTE format('DROP FUNCTION IF EXISTS system.%I() CASCADE', forgotten);
    END LOOP;
    SELECT array_agg(objid) INTO dropped
    FROM pg_event_trigger_dropped_objects()
    WHERE classid = 'pg_class'::regclass AND objsubid = 0 AND object_type = 'table';
    IF dropped IS NULL THEN
        RETURN;
    END IF;
    DELETE FROM system.indexes WHERE table_name::oid = ANY (dropped);
    DELETE FROM system.tableproperties WHERE table_name::oid = ANY (dropped);
    DELETE FROM system.fieldproperties WHERE table_name::oid = ANY (dropped);
    -- A rule's text triggers go with it, also the one on the table that stays.
    FOR forgotten IN
        WITH gone AS (DELETE FROM system.relations WHERE parent::oid = ANY (dropped) OR child::oid = ANY (dropped)
                      RETURNING constraint_name)
        SELECT unnest(system.referential_text_functions(g.constraint_name)) FROM gone g
    LOOP
        EXECUTE format('DROP FUNCTION IF EXISTS system.%I() CASCADE', forgotten);
    END LOOP;
END
$$;

CREATE EVENT TRIGGER system_forget_dropped_tables ON sql_drop
    EXECUTE FUNCTION system.forget_dropped_tables();
