-- Creates a database user with its password: with isEdit a member of the group Power and of DB:Backup
-- (the editors), with Disabled a user whose logins are disabled. isPublic is accepted and not used.
-- Everything goes through the server's user procedures, which quote the name and keep the password
-- only as a verifier: no SQL is built here, and a name or password with quotes, semicolons or any
-- letters is taken as it stands. The password is stored nowhere else. Over-long values (a name beyond
-- 50 characters, a password beyond 20) are refused (22001); blanks at the end of a Char value are not
-- part of it. Only an administrator of the dictionary (DB:Admin) may call it (42501); an existing name,
-- in any letter case, is refused by sp_CreateUser.
--
-- Transactional frame: a failure anywhere leaves nothing of the call (no user half made) and goes on
-- to the caller unchanged. The procedure never commits itself.
CREATE PROCEDURE sp_CreateNewUser(UserName bpchar, Password bpchar, isEdit boolean, isPublic boolean, Disabled boolean)
    LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    user_name char(50) := UserName;
    user_password char(20) := Password;
BEGIN
    IF NOT pg_has_role(session_user, 'DB:Admin', 'MEMBER') THEN
        RAISE EXCEPTION USING ERRCODE = '42501',
            MESSAGE = 'sp_CreateNewUser: only an administrator of the dictionary (DB:Admin) may call it';
    END IF;
    BEGIN
        CALL system.sp_CreateUser(user_name::text, user_password::text, ''::text);
        IF isEdit THEN
            CALL system.sp_AddUserToGroup(user_name::text, 'Power'::text);
            CALL system.sp_AddUserToGroup(user_name::text, 'DB:Backup'::text);
        END IF;
        IF Disabled THEN
            CALL system.sp_ModifyUserProperty(user_name::text, 'LOGINS_DISABLED'::text, 'TRUE'::text);
        END IF;
    EXCEPTION WHEN OTHERS THEN
        RAISE;
    END;
END
$$;
