-- The rights of the user Public. Its Inherit grants on the tables, views, procedures, functions, the
-- link, the users Admin and Power and on the ten kinds of object to create have no counterpart in
-- PostgreSQL (a member has its groups' rights anyway) and are left out; an Inherit on a principal
-- must never become a membership, which would make the Public login an administrator. What remains:
-- Execute on each function, WITH GRANT, and the two rights on the dictionary itself (which give and
-- take nothing in PostgreSQL terms).
DO $$
DECLARE
    object record;
BEGIN
    FOR object IN SELECT o.name FROM register_objects o WHERE o.kind = 'function' ORDER BY o.position LOOP
        CALL system.sp_ModifyPermission(17, object.name, NULL::text, 'Public'::text, 2147483652::bigint, TRUE);
    END LOOP;
END
$$;
CALL system.sp_ModifyPermission(11, NULL::text, NULL::text, 'Public'::text, 8::bigint, TRUE);
CALL system.sp_ModifyPermission(11, NULL::text, NULL::text, 'Public'::text, 2147483904::bigint, FALSE);
