-- Changes a user's rights: isEdit TRUE makes the user an editor (a member of Power and of DB:Backup,
-- each joined only when not yet a member), FALSE takes both memberships away, empty leaves them;
-- Disabled TRUE disables the user's logins, FALSE enables them, each only when the state differs,
-- empty leaves it. isPublic is accepted and not used.
--
-- The user is found in v_Users by the name trimmed and without regard to letter case (Slovak letters
-- included); a name found nowhere is refused with R2551 "Používateľské meno <UserName> v databáze
-- nenájdené". The stored name that was found goes to the server's user procedures, which quote it:
-- no SQL is built here. Only an administrator of the dictionary (DB:Admin) may call it (42501), which
-- is checked before the user is looked up.
--
-- Transactional frame: a failure anywhere leaves nothing of the call and goes on to the caller
-- unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_UpdateUser(UserName bpchar, isEdit boolean, isPublic boolean, Disabled boolean)
    LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    given char(50) := UserName;
    u record; -- the user as v_Users has it
BEGIN
    IF NOT pg_has_role(session_user, 'DB:Admin', 'MEMBER') THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = 'sp_UpdateUser: only an administrator of the dictionary (DB:Admin) may call it';
    END IF;
    BEGIN
        -- The view's names are role names, whose collation is "C": upper() of them would leave the
        -- Slovak letters as they are, so both sides are compared in the dictionary's own collation.
        -- Of two names that differ only in letter case the exact one wins (the server refuses to create
        -- such a pair, but a role adopted from the server might make one).
        SELECT v.Name, v.IsPower, v.IsBackup, v.Logins_Disabled INTO u
          FROM v_Users v
         WHERE upper(btrim(v.Name) COLLATE "default") = upper(btrim(given) COLLATE "default")
         ORDER BY v.Name = btrim(given) DESC, v.Name
         LIMIT 1;
        IF NOT FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'R2551',
                MESSAGE = 'Používateľské meno ' || coalesce(given::text, '') || ' v databáze nenájdené';
        END IF;
        IF isEdit THEN
            IF NOT u.IsPower THEN
                CALL system.sp_AddUserToGroup(u.Name::text, 'Power'::text);
            END IF;
            IF NOT u.IsBackup THEN
                CALL system.sp_AddUserToGroup(u.Name::text, 'DB:Backup'::text);
            END IF;
        ELSIF NOT isEdit THEN
            IF u.IsPower THEN
                CALL system.sp_RemoveUserFromGroup(u.Name::text, 'Power'::text);
            END IF;
            IF u.IsBackup THEN
                CALL system.sp_RemoveUserFromGroup(u.Name::text, 'DB:Backup'::text);
            END IF;
        END IF;
        IF Disabled AND NOT u.Logins_Disabled THEN
            CALL system.sp_ModifyUserProperty(u.Name::text, 'LOGINS_DISABLED'::text, 'TRUE'::text);
        ELSIF NOT Disabled AND u.Logins_Disabled THEN
            CALL system.sp_ModifyUserProperty(u.Name::text, 'LOGINS_DISABLED'::text, 'FALSE'::text);
        END IF;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
