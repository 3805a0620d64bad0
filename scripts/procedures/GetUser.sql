-- The roles of the user of this session (session_user, the login, also inside a routine running with
-- other rights): the administrator "DbSys" has all four; a user of v_Users has the view's flags, all
-- FALSE while the user's logins are disabled; anybody else gets the name with all four FALSE. Always
-- one row. The columns come in the order IsAdmin, IsBackup, IsPublic, IsPower (v_Users has IsPower
-- before IsPublic).
--
-- The login is the role itself: it is compared with DbSys and found in v_Users by its exact name, as
-- the server compares role names, never after folding its letter case (upper('dbſys') is 'DBSYS', yet
-- the login dbſys is not DbSys).
CREATE FUNCTION GetUser() RETURNS TABLE (
    UserName bpchar, IsAdmin boolean, IsBackup boolean, IsPublic boolean, IsPower boolean
) LANGUAGE plpgsql AS $$
DECLARE
    login text := session_user;
    u record;
BEGIN
    IF login = 'DbSys' THEN
        RETURN QUERY SELECT left(login, 50)::bpchar, TRUE, TRUE, TRUE, TRUE;
        RETURN;
    END IF;
    SELECT v.Name, v.Logins_Disabled, v.IsAdmin, v.IsBackup, v.IsPower, v.IsPublic
      INTO u
      FROM v_Users v
     WHERE v.Name = login;
    IF NOT FOUND OR u.Logins_Disabled THEN
        RETURN QUERY SELECT left(login, 50)::bpchar, FALSE, FALSE, FALSE, FALSE;
    ELSE
        RETURN QUERY SELECT left(u.Name, 50)::bpchar, u.IsAdmin, u.IsBackup, u.IsPublic, u.IsPower;
    END IF;
END
$$;
