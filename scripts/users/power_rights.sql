-- The rights of the group Power, the register's editors: Update, Insert and Delete on each table,
-- then Update and Insert on every field of every table in field order, Update, Insert and Delete on
-- each view, Execute on every procedure but the two that administer users, the right on the
-- dictionary itself, and Create on tables, views, procedures and functions (all four are CREATE on
-- schema public). Power reads as everybody does (DB:Public's Select).
DO $$
DECLARE
    object record;
    field record;
BEGIN
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'table' ORDER BY o.position LOOP
        CALL system.sp_ModifyPermission(1, object.name, NULL::text, 'Power'::text, (2 | 16 | 32)::bigint, TRUE);
    END LOOP;
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'table' ORDER BY o.position LOOP
        FOR field IN
            SELECT a.attname::text AS name FROM pg_attribute a
            WHERE a.attrelid = format('public.%I', lower(object.name))::regclass AND a.attnum > 0 AND NOT a.attisdropped
            ORDER BY a.attnum
        LOOP
            CALL system.sp_ModifyPermission(4, field.name, object.name, 'Power'::text, 2::bigint, TRUE);
            CALL system.sp_ModifyPermission(4, field.name, object.name, 'Power'::text, 16::bigint, TRUE);
        END LOOP;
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
