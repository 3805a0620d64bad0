-- The rights of the user Admin: its Inherit grants (on every object, the link, the users Public and
-- Power, the ten kinds of object to create) have no counterpart in PostgreSQL and are left out (never
-- a membership); Admin administers through its groups Power, DB:Admin and DB:Backup. The two rights
-- on the dictionary itself stay as calls.
CALL system.sp_ModifyPermission(11, NULL::text, NULL::text, 'Admin'::text, 8::bigint, TRUE);
CALL system.sp_ModifyPermission(11, NULL::text, NULL::text, 'Admin'::text, 2147483904::bigint, FALSE);
