-- The database users Public and Admin, with the passwords of the settings (read here, never written
-- into this text), and the group Power; Admin joins Power, DB:Admin and DB:Backup.
--
-- Roles belong to the whole server: on a remote server a code-list dictionary (which made Public) or
-- an earlier program version may have made them already; then they are taken over as they are, and a
-- membership that exists already is kept, but only when the creation proved them the operator's (see
-- system.adopt_principal): a role of another register's operator stops the script, and so the creation.
DO $$
BEGIN
    IF system.find_role('Public') IS NULL THEN
        CALL system.sp_CreateUser('Public'::text, current_setting('crkorlan.public_password')::text, ''::text);
    ELSE
        PERFORM system.adopt_principal('Public'::text, 'user'::text);
    END IF;
    IF system.find_role('Admin') IS NULL THEN
        CALL system.sp_CreateUser('Admin'::text, current_setting('crkorlan.admin_password')::text, ''::text);
    ELSE
        PERFORM system.adopt_principal('Admin'::text, 'user'::text);
    END IF;
    IF system.find_role('Power') IS NULL THEN
        CALL system.sp_CreateGroup('Power'::text, ''::text);
    ELSE
        PERFORM system.adopt_principal('Power'::text, 'group'::text);
    END IF;
END
$$;

DO $$
DECLARE
    wanted text;
BEGIN
    FOREACH wanted IN ARRAY ARRAY['Power', 'DB:Admin', 'DB:Backup'] LOOP
        IF NOT EXISTS (SELECT FROM system.usergroupmembers m
                       WHERE upper(m.user_name) = 'ADMIN' AND upper(m.group_name) = upper(wanted)) THEN
            CALL system.sp_AddUserToGroup('Admin'::text, wanted);
        END IF;
    END LOOP;
END
$$;
