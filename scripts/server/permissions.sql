-- sp_ModifyPermission(ObjectType, ObjectName, ParentName, GranteeName, Permissions, GrantPermission):
-- grants (TRUE) or revokes (FALSE) rights given as the published permission flags, on one object of the
-- dictionary, to one of its principals (DB:Public is PUBLIC).
--
-- Object types: 1 table, 4 field (ParentName: its table), 6 view, 9 procedure, 11 the dictionary itself,
-- 17 function. Flags: 1 read, 2 update, 4 execute, 8 inherit, 16 insert, 32 delete, 128 create,
-- 256 alter, 512 drop, 2147483648 with grant. Inherit gives nothing (a member has its groups' rights
-- anyway); alter and drop stay with the owner in PostgreSQL; create on the dictionary is CREATE on schema
-- public.

CREATE FUNCTION system.privilege_list(permissions bigint, allowed bigint, object_kind text) RETURNS text
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    names text[] := '{}';
BEGIN
    IF permissions IS NULL OR permissions < 0 OR permissions & ~(allowed | 2147483648 | 8 | 256 | 512) <> 0 THEN
        RAISE EXCEPTION 'permission flags % do not apply to a %', permissions, object_kind USING ERRCODE = '22023';
    END IF;
    IF permissions & 1 <> 0 THEN names := names || 'SELECT'::text; END IF;
    IF permissions & 2 <> 0 THEN names := names || 'UPDATE'::text; END IF;
    IF permissions & 4 <> 0 THEN names := names || 'EXECUTE'::text; END IF;
    IF permissions & 16 <> 0 THEN names := names || 'INSERT'::text; END IF;
    IF permissions & 32 <> 0 THEN names := names || 'DELETE'::text; END IF;
    IF permissions & 128 <> 0 THEN names := names || 'CREATE'::text; END IF;
    RETURN nullif(array_to_string(names, ', '), '');
END
$$;

-- One of the dictionary's views by name, without regard to case.
CREATE FUNCTION system.resolve_view(view_name text) RETURNS regclass
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    result regclass;
BEGIN
    SELECT c.oid INTO result FROM pg_class c
    WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('v', 'm')
      AND system.folded(c.relname::text) = system.folded(btrim(view_name))
    ORDER BY c.relname = system.identifier(btrim(view_name)) DESC LIMIT 1;
    IF result IS NULL THEN
        RAISE EXCEPTION 'view "%" does not exist', view_name USING ERRCODE = '42P01';
    END IF;
    RETURN result;
END
$$;

CREATE PROCEDURE system.sp_ModifyPermission(ObjectType integer, ObjectName text, ParentName text,
                                            GranteeName text, Permissions bigint, GrantPermission boolean)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    grantee text;
    privileges text;
    target text;
    routine regprocedure;
    with_grant boolean := coalesce(Permissions, 0) & 2147483648 <> 0;
BEGIN
    PERFORM system.require_administrator('sp_ModifyPermission');
    IF upper(btrim(coalesce(GranteeName, ''))) = 'DB:PUBLIC' THEN
        grantee := 'PUBLIC';
    ELSE
        grantee := system.dictionary_principal(GranteeName, CASE WHEN system.builtin_group(GranteeName) IS NOT NULL
            OR (SELECT p.kind FROM system.principals p WHERE p.role_oid = system.find_role(GranteeName)) = 'group'
            THEN 'group' ELSE 'user' END)::regrole::text;
    END IF;
    IF GrantPermission IS NULL THEN
        RAISE EXCEPTION 'sp_ModifyPermission: grant or revoke must be given' USING ERRCODE = '22023';
    END IF;

    CASE ObjectType
    WHEN 1 THEN
        privileges := system.privilege_list(Permissions, 1 | 2 | 16 | 32, 'table');
        target := 'TABLE ' || system.resolve_table(ObjectName)::text;
    WHEN 6 THEN
        privileges := system.privilege_list(Permissions, 1 | 2 | 16 | 32, 'view');
        target := 'TABLE ' || system.resolve_view(ObjectName)::text;
    WHEN 4 THEN
        privileges := system.privilege_list(Permissions, 1 | 2 | 16, 'field');
        target := system.resolve_table(ParentName)::text;
        IF privileges IS NOT NULL THEN
            privileges := (SELECT string_agg(format('%s (%I)', p, system.resolve_field(target::regclass, ObjectName)), ', ')
                           FROM unnest(string_to_array(privileges, ', ')) AS p);
        END IF;
        target := 'TABLE ' || target;
    WHEN 9, 17 THEN
        privileges := system.privilege_list(Permissions, 4, 'routine');
        IF privileges IS NOT NULL THEN
            target := (SELECT string_agg('ROUTINE ' || p.oid::regprocedure::text, ', ')
                       FROM pg_proc p
                       WHERE p.pronamespace = 'public'::regnamespace
                         AND system.folded(p.proname::text) = system.folded(btrim(ObjectName)));
            IF target IS NULL THEN
                RAISE EXCEPTION '% "%" does not exist', CASE ObjectType WHEN 9 THEN 'procedure' ELSE 'function' END,
                    ObjectName USING ERRCODE = '42883';
            END IF;
        END IF;
    WHEN 11 THEN
        privileges := system.privilege_list(Permissions, 128, 'dictionary');
        target := 'SCHEMA public';
    ELSE
        RAISE EXCEPTION 'unknown object type %', ObjectType USING ERRCODE = '22023';
    END CASE;

    IF privileges IS NULL THEN
        RETURN; -- only rights that have no PostgreSQL counterpart
    END IF;
    IF GrantPermission THEN
        EXECUTE format('GRANT %s ON %s TO %s%s', privileges, target, grantee,
                       CASE WHEN with_grant THEN ' WITH GRANT OPTION' ELSE '' END);
    ELSE
        EXECUTE format('REVOKE %s%s ON %s FROM %s', CASE WHEN with_grant THEN 'GRANT OPTION FOR ' ELSE '' END,
                       privileges, target, grantee);
    END IF;
END
$$;
