-- The rights of the group Power, the register's editors: Update, Insert and Delete on each table,
-- then Update and Insert on every field of every table in field order, Update, Insert and Delete on
-- each view, Execute on every procedure but the two that administer users, the right on the
-- dictionary itself, and Create on tables, views, procedures and functions (all four are CREATE on
-- schema public). Power reads as everybody does (DB:Public's Select).
DO $$
DECLARE
    object record;
    fields text;
BEGIN
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'table' ORDER BY o.position LOOP
        CALL system.sp_ModifyPermission(1, object.name, NULL::text, 'Power'::text, (2 | 16 | 32)::bigint, TRUE);
    END LOOP;
    -- Update and Insert on every field: one column GRANT per table, the same as sp_ModifyPermission's
    -- two GRANTs per field (the grantor is the table's owner either way, the grantee the same role),
    -- since its thousand calls per field took most of this script's time.
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'table' ORDER BY o.position LOOP
        SELECT string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum) INTO fields
        FROM pg_attribute a
        WHERE a.attrelid = format('public.%I', lower(object.name))::regclass AND a.attnum > 0 AND NOT a.attisdropped;
        EXECUTE format('GRANT UPDATE (%s), INSERT (%s) ON TABLE public.%I TO %s', fields, fields, lower(object.name),
                       system.dictionary_principal('Power', 'group')::regrole);
    END LOOP;
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'view' ORDER BY o.position LOOP
        CALL system.sp_ModifyPermission(6, object.name, NULL::text, 'Power'::text, (2 | 16 | 32)::bigint, TRUE);
    END LOOP;
    FOR object IN
        SELECT o.name FROM register_objects o
        WHERE o.kind = 'procedure' AND o.name NOT IN ('sp_CreateNewUser', 'sp_UpdateUser')
        ORDER BY o.position
    LOOP
        CALL system.sp_ModifyPermission(9, object.name, NULL::text, 'Power'::text, 4::bigint, TRUE);
    END LOOP;
END
$$;
CALL system.sp_ModifyPermission(11, NULL::text, NULL::text, 'Power'::text, 2147483904::bigint, FALSE);
CALL system.sp_ModifyPermission(11, NULL::text, NULL::text, 'Power'::text, 128::bigint, TRUE);
