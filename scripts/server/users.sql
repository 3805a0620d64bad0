-- Users and groups: each is a role of the server, listed in system.principals. A password reaches the
-- server only as a SCRAM verifier (system.scram_verifier).

-- Two names a reader cannot tell apart are one name: compared after compatibility normalisation
-- (NFKC: a full-width or ligature letter is the plain one), full case folding (upper, then lower: the
-- long s of dbſys is an s, the dotless ı of Admın an i, ß is ss) and without a combining dot above an i
-- or j (the İ of ADMİN folds to i and that dot).
CREATE FUNCTION system.name_key(given text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
RETURN regexp_replace(normalize(lower(upper(lower(normalize(given, NFKC) COLLATE "default")) COLLATE "default"), NFKC),
                      '([ij])\u0307', '\1', 'g');

-- A new name for a user or group: not empty, not cut by PostgreSQL, without control or invisible
-- characters (a new line would split a line of verify's or the server log's output, a right-to-left
-- mark or zero-width space would make one name look like another), and not taken: no role of the server
-- and not DB:Public may have the same name under system.name_key, and no schema may have exactly this
-- name (the search path's "$user" entry would put it before public for the new user). The refusal
-- names neither the given name nor the role that is like it.
CREATE FUNCTION system.new_principal_name(procedure_name text, kind text, given text) RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    principal_name text := btrim(system.require_argument(procedure_name, 'the ' || kind || ' name', given));
    wanted text;
BEGIN
    IF principal_name ~ '[\u0001-\u001f\u007f-\u009f\u00ad\u061c\u180e\u200b-\u200f\u2028-\u202e\u2060-\u206f\ufeff\ufff9-\ufffb]' THEN
        RAISE EXCEPTION 'Meno používateľa alebo skupiny obsahuje riadiaci alebo neviditeľný znak, také meno nie je dovolené.'
            USING ERRCODE = '42602';
    END IF;
    IF octet_length(principal_name) > 63 THEN
        RAISE EXCEPTION '%: the % name "%" is longer than 63 bytes', procedure_name, kind, principal_name
            USING ERRCODE = '22023';
    END IF;
    wanted := system.name_key(principal_name);
    IF EXISTS (SELECT FROM pg_roles r WHERE system.name_key(r.rolname::text) = wanted)
       OR EXISTS (SELECT FROM pg_namespace n WHERE n.nspname = principal_name)
       OR wanted = system.name_key('DB:Public') THEN
        RAISE EXCEPTION 'Meno používateľa alebo skupiny je už obsadené, zvoľte iné.' USING ERRCODE = '42710';
    END IF;
    RETURN principal_name;
END
$$;

-- sp_CreateUser(UserName, Password, Description)
CREATE PROCEDURE system.sp_CreateUser(UserName text, Password text, Description text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    user_name text;
BEGIN
    PERFORM system.require_administrator('sp_CreateUser');
    user_name := system.new_principal_name('sp_CreateUser', 'user', UserName);
    PERFORM system.execute_secret(format('CREATE ROLE %I LOGIN INHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE '
                                         'NOREPLICATION NOBYPASSRLS PASSWORD %L', user_name,
                                         system.scram_verifier(Password)));
    EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), user_name);
    INSERT INTO system.principals (role_oid, kind, description)
    VALUES (system.find_role(user_name), 'user', coalesce(Description, ''));
END
$$;

-- sp_CreateGroup(GroupName, Description)
CREATE PROCEDURE system.sp_CreateGroup(GroupName text, Description text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    group_name text;
BEGIN
    PERFORM system.require_administrator('sp_CreateGroup');
    group_name := system.new_principal_name('sp_CreateGroup', 'group', GroupName);
    EXECUTE format('CREATE ROLE %I NOLOGIN NOINHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS',
                   group_name);
    INSERT INTO system.principals (role_oid, kind, description)
    VALUES (system.find_role(group_name), 'group', coalesce(Description, ''));
END
$$;

-- sp_AddUserToGroup(UserName, GroupName); a user already in the group is refused.
CREATE PROCEDURE system.sp_AddUserToGroup(UserName text, GroupName text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    user_oid oid;
    group_oid oid;
BEGIN
    PERFORM system.require_administrator('sp_AddUserToGroup');
    user_oid := system.dictionary_principal(UserName, 'user');
    IF upper(btrim(GroupName)) = 'DB:PUBLIC' THEN
        RAISE EXCEPTION 'every user belongs to DB:Public' USING ERRCODE = '42710';
    END IF;
    group_oid := system.dictionary_principal(GroupName, 'group');
    IF EXISTS (SELECT FROM pg_auth_members WHERE roleid = group_oid AND member = user_oid) THEN
        RAISE EXCEPTION 'user "%" is already a member of group "%"', UserName, GroupName USING ERRCODE = '42710';
    END IF;
    EXECUTE format('GRANT %s TO %s', group_oid::regrole, user_oid::regrole);
END
$$;

-- sp_RemoveUserFromGroup(UserName, GroupName); a user not in the group is refused.
CREATE PROCEDURE system.sp_RemoveUserFromGroup(UserName text, GroupName text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    user_oid oid;
    group_oid oid;
BEGIN
    PERFORM system.require_administrator('sp_RemoveUserFromGroup');
    user_oid := system.dictionary_principal(UserName, 'user');
    group_oid := system.dictionary_principal(GroupName, 'group');
    IF NOT EXISTS (SELECT FROM pg_auth_members WHERE roleid = group_oid AND member = user_oid) THEN
        RAISE EXCEPTION 'user "%" is not a member of group "%"', UserName, GroupName USING ERRCODE = '42704';
    END IF;
    EXECUTE format('REVOKE %s FROM %s', group_oid::regrole, user_oid::regrole);
END
$$;

-- sp_ModifyUserProperty(UserName, PropertyName, PropertyValue). LOGINS_DISABLED takes the login right;
-- USER_PASSWORD sets the password (a user may change its own); COMMENT, ENABLE_INTERNET and
-- USER_DEFINED_PROP are recorded.
CREATE PROCEDURE system.sp_ModifyUserProperty(UserName text, PropertyName text, PropertyValue text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    user_oid oid;
    property text := upper(btrim(coalesce(PropertyName, '')));
BEGIN
    IF NOT (property = 'USER_PASSWORD' AND system.find_role(UserName) = (SELECT oid FROM pg_roles WHERE rolname = session_user)) THEN
        PERFORM system.require_administrator('sp_ModifyUserProperty');
    END IF;
    user_oid := system.dictionary_principal(UserName, 'user');
    CASE property
    WHEN 'LOGINS_DISABLED' THEN
        EXECUTE format('ALTER ROLE %s %s', user_oid::regrole,
                       CASE WHEN system.property_value(PropertyName, PropertyValue, 'boolean')::boolean
                            THEN 'NOLOGIN' ELSE 'LOGIN' END);
    WHEN 'USER_PASSWORD' THEN
        PERFORM system.execute_secret(format('ALTER ROLE %s PASSWORD %L', user_oid::regrole,
                                             system.scram_verifier(PropertyValue)));
    WHEN 'COMMENT' THEN
        UPDATE system.principals SET description = coalesce(PropertyValue, '') WHERE role_oid = user_oid;
    WHEN 'ENABLE_INTERNET' THEN
        UPDATE system.principals
        SET enable_internet = system.property_value(PropertyName, PropertyValue, 'boolean')::boolean
        WHERE role_oid = user_oid;
    WHEN 'USER_DEFINED_PROP' THEN
        UPDATE system.principals SET user_defined_prop = coalesce(PropertyValue, '') WHERE role_oid = user_oid;
    ELSE
        RAISE EXCEPTION 'unknown user property "%"', PropertyName USING ERRCODE = '22023';
    END CASE;
END
$$;

-- Takes a role that already exists on the server into this dictionary as a user or group: dictionaries
-- of one municipality on one remote server share their roles (a second program version, the code-list
-- dictionary). For the administrator's scripts only; a role with rights over the server is refused.
CREATE FUNCTION system.adopt_principal(principal_name text, kind text) RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    found pg_roles;
BEGIN
    PERFORM system.require_administrator('adopt_principal');
    IF kind NOT IN ('user', 'group') THEN
        RAISE EXCEPTION 'adopt_principal: "%" is neither user nor group', kind USING ERRCODE = '22023';
    END IF;
    SELECT * INTO found FROM pg_roles WHERE oid = system.find_role(principal_name);
    IF found.oid IS NULL THEN
        RAISE EXCEPTION 'role "%" does not exist', principal_name USING ERRCODE = '42704';
    END IF;
    -- A role has the rights of every role it may SET ROLE to: a member of a superuser or of
    -- pg_execute_server_program is as much a server's administrator as they are.
    IF found.rolsuper OR found.rolcreaterole OR found.rolcreatedb OR found.rolreplication OR found.rolbypassrls
       OR found.rolname LIKE 'pg\_%' OR found.rolname IN ('DB:Admin', 'DB:Backup', 'DB:Owner')
       OR EXISTS (WITH RECURSIVE granted (oid) AS (
                      SELECT m.roleid FROM pg_auth_members m WHERE m.member = found.oid
                      UNION
                      SELECT m.roleid FROM pg_auth_members m JOIN granted g ON m.member = g.oid)
                  SELECT FROM granted g JOIN pg_roles r ON r.oid = g.oid
                  WHERE r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls
                     OR r.rolname LIKE 'pg\_%' OR r.rolname = 'DB:Owner') THEN
        RAISE EXCEPTION 'role "%" has rights over the server and cannot become a % of this dictionary',
            found.rolname, kind USING ERRCODE = '42501';
    END IF;
    IF EXISTS (SELECT FROM system.principals p WHERE p.role_oid = found.oid) THEN
        RETURN;
    END IF;
    INSERT INTO system.principals (role_oid, kind) VALUES (found.oid, kind);
    IF kind = 'user' THEN
        EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), found.rolname);
    END IF;
END
$$;
