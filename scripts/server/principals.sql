-- Finding the dictionary's users and groups by name, without regard to case, as the original did.
-- Only roles listed in system.principals (and the built-in groups) are the dictionary's; a superuser,
-- a pg_* role or a role of another dictionary on the same server is never found here.

-- Any role of the server by name, the exact spelling first.
CREATE FUNCTION system.find_role(role_name text) RETURNS oid
LANGUAGE sql STABLE
RETURN (SELECT r.oid FROM pg_catalog.pg_roles r
        WHERE system.folded(r.rolname::text) = system.folded(btrim(role_name))
        ORDER BY r.rolname = btrim(role_name) DESC, r.rolname
        LIMIT 1);

-- The built-in group named (DB:Admin, DB:Backup), NULL for any other name.
CREATE FUNCTION system.builtin_group(group_name text) RETURNS oid
LANGUAGE sql STABLE
RETURN (SELECT r.oid FROM pg_catalog.pg_roles r
        WHERE r.rolname IN ('DB:Admin', 'DB:Backup') AND upper(r.rolname) = upper(btrim(group_name)));

-- A principal of this dictionary of the given kind ('user' or 'group'; a group may be built in).
CREATE FUNCTION system.dictionary_principal(principal_name text, wanted_kind text) RETURNS oid
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    role_oid oid;
    role_kind text;
BEGIN
    IF wanted_kind = 'group' THEN
        role_oid := system.builtin_group(principal_name);
        IF role_oid IS NOT NULL THEN
            RETURN role_oid;
        END IF;
    END IF;
    SELECT p.role_oid, p.kind INTO role_oid, role_kind
    FROM system.principals p
    JOIN pg_roles r ON r.oid = p.role_oid
    WHERE system.folded(r.rolname::text) = system.folded(btrim(principal_name))
    ORDER BY r.rolname = btrim(principal_name) DESC
    LIMIT 1;
    IF role_oid IS NULL OR role_kind <> wanted_kind THEN
        RAISE EXCEPTION '% "%" does not exist in this dictionary', wanted_kind, principal_name USING ERRCODE = '42704';
    END IF;
    IF (SELECT rolsuper FROM pg_roles WHERE oid = role_oid) THEN
        RAISE EXCEPTION 'user "%" is an administrator of the server and is not changed here', principal_name
            USING ERRCODE = '42501';
    END IF;
    RETURN role_oid;
END
$$;

-- The users of the dictionary.
CREATE VIEW system.users AS
SELECT r.rolname::text AS name,
       p.description AS comment,
       NOT r.rolcanlogin AS logins_disabled,
       p.enable_internet,
       p.user_defined_prop
FROM system.principals p
JOIN pg_catalog.pg_roles r ON r.oid = p.role_oid
WHERE p.kind = 'user';

-- Which user is in which group: the dictionary's groups, the built-in DB:Admin and DB:Backup, and
-- DB:Public, to which every user belongs.
CREATE VIEW system.usergroupmembers AS
SELECT u.rolname::text AS user_name, g.rolname::text AS group_name
FROM system.principals p
JOIN pg_catalog.pg_roles u ON u.oid = p.role_oid
JOIN pg_catalog.pg_auth_members m ON m.member = u.oid
JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
WHERE p.kind = 'user'
  AND (g.rolname IN ('DB:Admin', 'DB:Backup')
       OR g.oid IN (SELECT q.role_oid FROM system.principals q WHERE q.kind = 'group'))
UNION ALL
SELECT u.rolname::text, 'DB:Public'
FROM system.principals p
JOIN pg_catalog.pg_roles u ON u.oid = p.role_oid
WHERE p.kind = 'user';

GRANT SELECT ON system.users, system.usergroupmembers TO PUBLIC;
