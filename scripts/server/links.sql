-- Links to other dictionaries: a postgres_fdw server, a user mapping for PUBLIC with the link's user and
-- password, and a schema named after the link holding the code lists as foreign tables. Only DbSys, the
-- foreign server's owner, creates or changes user mappings (nobody else holds USAGE on the server).

-- A dictionary path made absolute against a folder and normalised lexically: "\" and "/" both separate
-- folders, "." and ".." are resolved, ":" counts only in a leading drive form "X:".
CREATE FUNCTION system.normalised_path(folder text, given text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
    path text := replace(given, '\', '/');
    root text;
    parts text[] := '{}';
    part text;
BEGIN
    IF path !~ '^(/|[A-Za-z]:)' THEN
        path := replace(folder, '\', '/') || '/' || path;
    END IF;
    root := substring(path FROM '^(?:[A-Za-z]:)?/?');
    FOREACH part IN ARRAY string_to_array(substring(path FROM length(root) + 1), '/') LOOP
        IF part = '..' THEN
            parts := parts[1:cardinality(parts) - 1];
        ELSIF part NOT IN ('', '.') THEN
            parts := parts || part;
        END IF;
    END LOOP;
    IF root ~ ':$' THEN
        root := root || '/';
    END IF;
    RETURN root || array_to_string(parts, '/');
END
$$;

-- The database name of a dictionary: its file stem in lower case, [a-z0-9_] only, at most 63 characters.
CREATE FUNCTION system.database_name(dictionary_path text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
RETURN left(regexp_replace(lower(regexp_replace(substring(dictionary_path FROM '[^/]*$'), '\.[^.]*$', '')) COLLATE "C",
                           '[^a-z0-9_]', '_', 'g'), 63);

-- Where a dictionary at an absolute normalised path is served: for a local one, the socket folder of
-- its own instance ("<folder>/<stem>.pgdata") in the socket root of the OS user the instances run as;
-- for a remote register, the same server.
CREATE FUNCTION system.link_server_options(target_path text, OUT host text, OUT port text, OUT dbname text,
                                           OUT requirepeer text)
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    server text := (SELECT c.server FROM system.creation c);
BEGIN
    dbname := system.database_name(target_path);
    IF server IS NULL OR server = 'local' THEN
        host := (SELECT c.socket_root FROM system.creation c) || '/'
                || left(md5(regexp_replace(target_path, '\.[^./]*$', '') || '.pgdata'), 16);
        port := '5432';
        -- Only that OS user may write in the socket root; a server of any other user is not trusted.
        requirepeer := (SELECT c.server_os_user FROM system.creation c);
    ELSE
        host := btrim(substring(server FROM '^(.*):[^:]*$'), '[]');
        port := substring(server FROM ':([^:]*)$');
    END IF;
END
$$;

-- sp_CreateLink(LinkAlias, LinkedDataDictionary, GlobalLink, AuthenticateActiveUser, PathIsStatic,
-- LinkUserName, LinkPassword). A relative path is taken relative to this dictionary's folder. The link
-- logs in with its user; authenticating as the active user is not possible through postgres_fdw.
CREATE PROCEDURE system.sp_CreateLink(LinkAlias text, LinkedDataDictionary text, GlobalLink boolean,
                                      AuthenticateActiveUser boolean, PathIsStatic boolean, LinkUserName text,
                                      LinkPassword text)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    link system.links;
    options record;
    code_list record;
BEGIN
    PERFORM system.require_administrator('sp_CreateLink');
    link.alias := btrim(system.require_argument('sp_CreateLink', 'the link alias', LinkAlias));
    link.path := system.require_argument('sp_CreateLink', 'the linked dictionary', LinkedDataDictionary);
    link.user_name := system.require_argument('sp_CreateLink', 'the user name', LinkUserName);
    IF AuthenticateActiveUser THEN
        RAISE EXCEPTION 'link "%": authenticating as the active user is not supported; give the link a user',
            LinkAlias USING ERRCODE = '0A000';
    END IF;
    link.server_name := left(system.identifier(link.alias), 63);
    link.schema_name := link.server_name;
    IF EXISTS (SELECT FROM system.links l WHERE upper(l.alias) = upper(link.alias))
       OR EXISTS (SELECT FROM pg_foreign_server WHERE srvname = link.server_name)
       OR EXISTS (SELECT FROM pg_namespace WHERE nspname = link.schema_name) THEN
        RAISE EXCEPTION 'link "%" already exists', LinkAlias USING ERRCODE = '42710';
    END IF;
    link.target_path := system.normalised_path(
        substring((SELECT c.dictionary_path FROM system.creation c) FROM '^(.*)/[^/]*$'), link.path);
    link.is_global := coalesce(GlobalLink, true);
    link.authenticate_active_user := false;
    link.static_path := coalesce(PathIsStatic, false);
    link.is_local := coalesce((SELECT c.server FROM system.creation c), 'local') = 'local';
    options := system.link_server_options(link.target_path);

    CREATE EXTENSION IF NOT EXISTS postgres_fdw SCHEMA system;
    -- The link's session in the target lives exactly as long as the transaction here that reads
    -- through it, and stays idle there while this one works: the target's bound on idle transactions
    -- (system.bound_idle_transactions) would end it under a long transaction of DbSys and fail its
    -- commit. A session here that is left idle is ended by this dictionary's own bound, and its link
    -- sessions with it.
    EXECUTE format('CREATE SERVER %I FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host %L, port %L, dbname %L, '
                   'options %L%s)',
                   link.server_name, options.host, options.port, options.dbname,
                   '-c idle_in_transaction_session_timeout=0',
                   CASE WHEN options.requirepeer IS NOT NULL THEN format(', requirepeer %L', options.requirepeer) END);
    -- The statement carries the password: a failure must not show it in its context.
    BEGIN
        EXECUTE format('CREATE USER MAPPING FOR PUBLIC SERVER %I OPTIONS (user %L, password %L)',
                       link.server_name, link.user_name, coalesce(LinkPassword, ''));
    EXCEPTION
        WHEN OTHERS THEN
            RAISE EXCEPTION 'link "%": the user mapping could not be created', LinkAlias USING ERRCODE = SQLSTATE;
    END;
    EXECUTE format('CREATE SCHEMA %I', link.schema_name);
    FOR code_list IN
        SELECT c.table_name, string_agg(format('%I %s', c.column_name, c.data_type), ', ' ORDER BY c.position) AS columns
        FROM system.code_list_columns c GROUP BY c.table_name ORDER BY c.table_name
    LOOP
        EXECUTE format('CREATE FOREIGN TABLE %I.%I (%s) SERVER %I OPTIONS (schema_name %L, table_name %L)',
                       link.schema_name, code_list.table_name, code_list.columns, link.server_name, 'public',
                       code_list.table_name);
    END LOOP;
    -- The built-in groups read the link as they read the dictionary's tables, and so does the owner of
    -- the register's views, whose rights a view reads with. Reading a foreign table needs SELECT on it
    -- and USAGE on its schema, not USAGE on the foreign server: that right would let its holder create
    -- a user mapping of its own for the link and try passwords of the code-list dictionary's roles
    -- through it, so nobody but the server's owner holds it.
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I, %I, %I', link.schema_name, 'DB:Admin', 'DB:Backup', 'DB:Owner');
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I, %I, %I', link.schema_name, 'DB:Admin', 'DB:Backup',
                   'DB:Owner');
    INSERT INTO system.links SELECT link.*;
END
$$;

-- The absolute paths of the local dictionaries this one links to. Administrators choose them, so they
-- are only named to the operator; the programs start the code lists the creation recorded outside the
-- database (the descriptor), never what this says.
CREATE FUNCTION system.local_link_targets() RETURNS SETOF text
LANGUAGE sql STABLE
AS $$
    SELECT l.target_path FROM system.links l WHERE l.is_local ORDER BY l.alias
$$;
