-- The rights of DB:Public, which is PUBLIC inside the dictionary: every principal reads every table
-- and view, runs the thirteen lookups (and no other procedure) and every function, and reads the code
-- lists through the link and in the register's copy of them.
DO $$
DECLARE
    object record;
BEGIN
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'table' ORDER BY o.position LOOP
        CALL system.sp_ModifyPermission(1, object.name, NULL::text, 'DB:Public'::text, 1::bigint, TRUE);
    END LOOP;
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'view' ORDER BY o.position LOOP
        CALL system.sp_ModifyPermission(6, object.name, NULL::text, 'DB:Public'::text, 1::bigint, TRUE);
    END LOOP;
    FOR object IN
        SELECT l.name FROM unnest(ARRAY['GetUser', 'GetAdresa', 'GetObcanTP', 'GetObcanPP', 'GetObcanZP', 'GetObcan',
                                        'GetPocty', 'GetVyradTP', 'GetVyradUM', 'GetVyradPP', 'GetVyradZP',
                                        'GetObcanCTP', 'GetDanovnik']) WITH ORDINALITY AS l (name, position)
        ORDER BY l.position
    LOOP
        CALL system.sp_ModifyPermission(9, object.name, NULL::text, 'DB:Public'::text, 4::bigint, TRUE);
    END LOOP;
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'function' ORDER BY o.position LOOP
        CALL system.sp_ModifyPermission(17, object.name, NULL::text, 'DB:Public'::text, 4::bigint, TRUE);
    END LOOP;
END
$$;

-- Access to the link: its schema and the code lists in it. Reading them needs no right on the foreign
-- server; USAGE on it would let a principal make a user mapping of its own for the link.
DO $$
DECLARE
    link system.links;
BEGIN
    SELECT * INTO STRICT link FROM system.links l WHERE upper(l.alias) = 'LINKTOSTATCIS';
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO PUBLIC', link.schema_name);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO PUBLIC', link.schema_name);
END
$$;

-- The register's copy of the code lists (schema statcis), read as the link is; its routine stays the
-- administrators'.
GRANT USAGE ON SCHEMA statcis TO PUBLIC;
GRANT SELECT ON statcis.Kraje, statcis.Okresy, statcis.Obce, statcis.KatUz, statcis.Posty, statcis.StatyOSN,
                statcis.IdObcPSC, statcis.VelkObce, statcis.copied TO PUBLIC;
