/*
 * Turns the catalog of the connected dictionary into a sorted map of labelled texts, so that two
 * dictionaries can be compared key by key. One large query yields most of it as two text columns;
 * a second names the bookkeeping tables, whose rows are then read table by table. The results pass
 * through one local function that merges repeated keys. The labels are also an interface:
 * description_diff.cpp recognises principals, memberships and rights by the prefixes "principál ",
 * "členstvo " and "právo ", so a label changed in the query must change there too.
 */
#include "admin/catalog_description.h"

#include "dbclient/pq_session.h"

#include <libpq-fe.h>

namespace crk::admin {

namespace {

// Every part yields (what, how). Schemas of the dictionary are all but the server's own; objects that
// belong to an extension are described by the extension.
constexpr const char* catalogQuery = R"sql(
WITH ns AS (
    SELECT oid, nspname, nspowner, nspacl FROM pg_namespace
    WHERE nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast') AND nspname !~ '^pg_(toast_)?temp_'
),
rel AS (
    SELECT c.oid, c.relkind, n.nspname || '.' || c.relname AS qname, c.relowner, c.relacl, c.relpersistence,
           c.relrowsecurity,
           CASE c.relkind WHEN 'r' THEN 'tabuľka' WHEN 'p' THEN 'tabuľka' WHEN 'v' THEN 'pohľad'
                          WHEN 'm' THEN 'pohľad' WHEN 'f' THEN 'cudzia tabuľka' ELSE 'sekvencia' END AS kind
    FROM pg_class c JOIN ns n ON n.oid = c.relnamespace
    WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
      AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid
                                                AND d.deptype = 'e')
),
rout AS (
    SELECT p.oid, p.prokind, p.proowner, p.proacl,
           n.nspname || '.' || p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ')' AS qname,
           CASE p.prokind WHEN 'p' THEN 'procedúra' ELSE 'funkcia' END AS kind
    FROM pg_proc p JOIN ns n ON n.oid = p.pronamespace
    WHERE p.prokind IN ('f', 'p')
      AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid
                                                AND d.deptype = 'e')
),
principal AS (
    SELECT r.oid, r.rolname, p.kind, p.description, p.enable_internet, p.user_defined_prop
    FROM system.principals p JOIN pg_roles r ON r.oid = p.role_oid
    UNION ALL
    SELECT r.oid, r.rolname, 'skupina programu', NULL, NULL, NULL FROM pg_roles r
    WHERE r.rolname IN ('DB:Admin', 'DB:Backup', 'DB:Owner')
      AND r.oid NOT IN (SELECT role_oid FROM system.principals)
),
acl_object AS (
    SELECT kind || ' ' || qname AS what, coalesce(relacl, acldefault((CASE relkind WHEN 'S' THEN 's' ELSE 'r' END)::"char", relowner)) AS acl
    FROM rel
    UNION ALL
    SELECT 'stĺpec ' || r.qname || '.' || a.attname, a.attacl
    FROM rel r JOIN pg_attribute a ON a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped
    WHERE a.attacl IS NOT NULL
    UNION ALL
    SELECT kind || ' ' || qname, coalesce(proacl, acldefault('f'::"char", proowner)) FROM rout
    UNION ALL
    SELECT 'schéma ' || nspname, coalesce(nspacl, acldefault('n'::"char", nspowner)) FROM ns
    UNION ALL
    SELECT 'databáza', coalesce(datacl, acldefault('d'::"char", datdba)) FROM pg_database WHERE datname = current_database()
    UNION ALL
    SELECT 'cudzí server ' || srvname, coalesce(srvacl, acldefault('S'::"char", srvowner)) FROM pg_foreign_server
)
SELECT 'schéma ' || nspname, 'vlastník ' || pg_get_userbyid(nspowner) FROM ns
UNION ALL
SELECT kind || ' ' || qname,
       'vlastník ' || pg_get_userbyid(relowner) || CASE relpersistence WHEN 'u' THEN ', UNLOGGED' ELSE '' END
       || CASE WHEN relrowsecurity THEN ', ROW LEVEL SECURITY' ELSE '' END
FROM rel
UNION ALL
SELECT 'stĺpec ' || r.qname || '.' || a.attname,
       '#' || row_number() OVER (PARTITION BY r.oid ORDER BY a.attnum) || ' ' || format_type(a.atttypid, a.atttypmod)
       || CASE WHEN a.attnotnull THEN ' NOT NULL' ELSE '' END
       || CASE WHEN a.attidentity <> '' THEN ' IDENTITY ' || a.attidentity::text ELSE '' END
       || CASE WHEN a.attgenerated <> '' THEN ' GENERATED' ELSE '' END
       || coalesce(' DEFAULT ' || pg_get_expr(d.adbin, d.adrelid), '')
       || CASE WHEN a.attcollation <> t.typcollation THEN ' COLLATE ' || co.collname ELSE '' END
FROM rel r
JOIN pg_attribute a ON a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped
JOIN pg_type t ON t.oid = a.atttypid
LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
LEFT JOIN pg_collation co ON co.oid = a.attcollation
WHERE r.relkind <> 'S'
UNION ALL
SELECT 'komentár ' || r.qname || coalesce('.' || a.attname, ''), d.description
FROM rel r
JOIN pg_description d ON d.objoid = r.oid AND d.classoid = 'pg_class'::regclass
LEFT JOIN pg_attribute a ON a.attrelid = r.oid AND a.attnum = d.objsubid AND d.objsubid > 0
UNION ALL
SELECT 'obmedzenie ' || r.qname || '.' || c.conname, pg_get_constraintdef(c.oid)
FROM pg_constraint c JOIN rel r ON r.oid = c.conrelid
UNION ALL
SELECT 'index ' || n.nspname || '.' || i.relname,
       pg_get_indexdef(i.oid) || CASE WHEN x.indisclustered THEN ' (CLUSTER)' ELSE '' END
FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN rel r ON r.oid = x.indrelid
JOIN pg_namespace n ON n.oid = i.relnamespace
UNION ALL
SELECT 'spúšťač ' || r.qname || '.' || t.tgname,
       pg_get_triggerdef(t.oid) || CASE t.tgenabled WHEN 'O' THEN '' WHEN 'D' THEN ' (vypnutý)'
                                                    ELSE ' (' || t.tgenabled::text || ')' END
FROM pg_trigger t JOIN rel r ON r.oid = t.tgrelid
WHERE NOT t.tgisinternal
UNION ALL
SELECT kind || ' ' || qname, 'vlastník ' || pg_get_userbyid(proowner) FROM rout
UNION ALL
SELECT 'definícia ' || kind || ' ' || qname, pg_get_functiondef(oid) FROM rout
UNION ALL
SELECT 'definícia ' || kind || ' ' || qname, pg_get_viewdef(oid) FROM rel WHERE relkind IN ('v', 'm')
UNION ALL
SELECT 'typ ' || n.nspname || '.' || t.typname,
       CASE t.typtype WHEN 'd' THEN 'doména ' || format_type(t.typbasetype, t.typtypmod)
                      WHEN 'e' THEN 'výčet ' || (SELECT string_agg(e.enumlabel, ', ' ORDER BY e.enumsortorder)
                                                 FROM pg_enum e WHERE e.enumtypid = t.oid)
                      ELSE 'zložený' END
FROM pg_type t JOIN ns n ON n.oid = t.typnamespace
WHERE (t.typtype IN ('d', 'e') OR (t.typtype = 'c' AND (SELECT c.relkind FROM pg_class c WHERE c.oid = t.typrelid) = 'c'))
  AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_type'::regclass AND d.objid = t.oid AND d.deptype = 'e')
UNION ALL
SELECT 'právo ' || o.what || ' pre ' || CASE WHEN e.grantee = 0 THEN 'PUBLIC' ELSE pg_get_userbyid(e.grantee) END,
       string_agg(e.privilege_type || CASE WHEN e.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END, ', '
                  ORDER BY e.privilege_type)
FROM acl_object o, aclexplode(o.acl) e
GROUP BY o.what, e.grantee
UNION ALL
SELECT 'predvolené právo ' || pg_get_userbyid(d.defaclrole) || coalesce(' v schéme ' || n.nspname, '')
       || ' na ' || CASE d.defaclobjtype WHEN 'r' THEN 'tabuľky' WHEN 'S' THEN 'sekvencie' WHEN 'f' THEN 'rutiny'
                                         WHEN 'T' THEN 'typy' ELSE 'schémy' END
       || ' pre ' || CASE WHEN e.grantee = 0 THEN 'PUBLIC' ELSE pg_get_userbyid(e.grantee) END,
       string_agg(e.privilege_type || CASE WHEN e.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END, ', '
                  ORDER BY e.privilege_type)
FROM pg_default_acl d LEFT JOIN pg_namespace n ON n.oid = d.defaclnamespace, aclexplode(d.defaclacl) e
GROUP BY d.defaclrole, n.nspname, d.defaclobjtype, e.grantee
UNION ALL
SELECT 'principál ' || p.rolname,
       p.kind || ', LOGIN ' || a.rolcanlogin || ', SUPERUSER ' || a.rolsuper || ', INHERIT ' || a.rolinherit
       || ', CREATEROLE ' || a.rolcreaterole || ', CREATEDB ' || a.rolcreatedb || ', REPLICATION ' || a.rolreplication
       || ', BYPASSRLS ' || a.rolbypassrls || ', heslo ' || CASE WHEN a.rolpassword IS NULL THEN 'nie' ELSE 'áno' END
       || coalesce(', popis ' || quote_literal(p.description), '')
       || coalesce(', internet ' || p.enable_internet, '') || coalesce(', vlastnosť ' || quote_literal(p.user_defined_prop), '')
FROM principal p JOIN pg_authid a ON a.oid = p.oid
UNION ALL
SELECT 'členstvo ' || pg_get_userbyid(m.member) || ' v ' || pg_get_userbyid(m.roleid),
       CASE WHEN m.admin_option THEN 'WITH ADMIN OPTION' ELSE 'člen' END
FROM pg_auth_members m
WHERE m.member IN (SELECT oid FROM principal) OR m.roleid IN (SELECT oid FROM principal)
UNION ALL
SELECT 'prepojenie ' || l.alias,
       'cesta ' || l.path || ', globálne ' || l.is_global || ', statická cesta ' || l.static_path
       || ', používateľ ' || l.user_name || ', server ' || l.server_name || ', schéma ' || l.schema_name
FROM system.links l
UNION ALL
SELECT 'cieľ prepojenia ' || l.alias,
       CASE WHEN l.target_path IS DISTINCT FROM
                 system.normalised_path(substring(c.dictionary_path FROM '^(.*)/[^/]*$'), l.path)
            THEN 'cesta k cieľu nezodpovedá ceste prepojenia'
            WHEN (SELECT array_agg(o ORDER BY o) FROM pg_foreign_server s, unnest(s.srvoptions) o
                  WHERE s.srvname = l.server_name AND o ~ '^(host|port|dbname|requirepeer)=')
                 IS DISTINCT FROM
                 (SELECT array_agg(o ORDER BY o)
                  FROM system.link_server_options(l.target_path) x,
                       unnest(ARRAY['host=' || x.host, 'port=' || x.port, 'dbname=' || x.dbname,
                                    'requirepeer=' || x.requirepeer]) o
                  WHERE o IS NOT NULL)
            THEN 'cudzí server nevedie k cieľu prepojenia'
            ELSE 'vedie k cieľu' END
FROM system.links l, system.creation c
UNION ALL
SELECT 'cudzí server ' || s.srvname,
       'wrapper ' || w.fdwname || ', vlastník ' || pg_get_userbyid(s.srvowner)
       || coalesce(', ' || (SELECT string_agg(o, ' ' ORDER BY o) FROM unnest(s.srvoptions) o
                            WHERE o !~ '^(host|port|dbname|requirepeer)='), '')
FROM pg_foreign_server s JOIN pg_foreign_data_wrapper w ON w.oid = s.srvfdw
UNION ALL
SELECT 'mapovanie používateľa ' || s.srvname || ' pre '
       || CASE WHEN u.umuser = 0 THEN 'PUBLIC' ELSE pg_get_userbyid(u.umuser) END,
       coalesce((SELECT string_agg(CASE WHEN o LIKE 'password=%' THEN 'password=(nastavené)' ELSE o END, ' ' ORDER BY o)
                 FROM unnest(u.umoptions) o), '')
FROM pg_user_mapping u JOIN pg_foreign_server s ON s.oid = u.umserver
UNION ALL
SELECT 'voľby ' || r.qname, 'server ' || s.srvname || coalesce(', ' || array_to_string(f.ftoptions, ' '), '')
FROM pg_foreign_table f JOIN rel r ON r.oid = f.ftrelid JOIN pg_foreign_server s ON s.oid = f.ftserver
UNION ALL
SELECT 'vlastnosť ' || j.key,
       CASE WHEN j.key = 'encrypt_table_password'
            THEN CASE WHEN jsonb_typeof(j.value) = 'null' THEN 'nenastavené' ELSE 'nastavené' END
            ELSE j.value::text END
FROM system.dictionary d, jsonb_each(to_jsonb(d) - 'one_row') j
UNION ALL
SELECT 'vytvorenie', CASE WHEN complete THEN 'dokončené' ELSE 'nedokončené' END FROM system.creation
UNION ALL
SELECT 'udalostný spúšťač ' || e.evtname,
       e.evtevent || ' ' || e.evtfoid::regprocedure || ' (' || e.evtenabled::text || ')'
       || coalesce(' ' || array_to_string(e.evttags, ', '), '')
FROM pg_event_trigger e
UNION ALL
SELECT 'rozšírenie ' || x.extname, 'schéma ' || n.nspname || ', verzia ' || x.extversion
FROM pg_extension x JOIN pg_namespace n ON n.oid = x.extnamespace
UNION ALL
SELECT 'nastavenie databázy' || CASE WHEN s.setrole = 0 THEN '' ELSE ' pre ' || pg_get_userbyid(s.setrole) END,
       array_to_string(s.setconfig, ' ')
FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
WHERE d.datname = current_database()
UNION ALL
SELECT 'databáza', 'limit pripojení ' || datconnlimit || ', kódovanie ' || pg_encoding_to_char(encoding)
       || ', ICU ' || coalesce(daticulocale, '-')
FROM pg_database WHERE datname = current_database()
)sql";

// The bookkeeping tables of schema "system" whose rows are what the system procedures were told. The
// others hold what differs between copies (paths, role numbers) or passes (marks), and are described
// above where they count.
constexpr const char* bookkeepingTables = R"sql(
SELECT quote_ident(c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
WHERE n.nspname = 'system' AND c.relkind IN ('r', 'p')
  AND c.relname NOT IN ('creation', 'dictionary', 'principals', 'links', 'own_writes', 'numbering_locks')
ORDER BY 1
)sql";

} // namespace

// The SET below is not undone here, so later statements on this session must qualify names outside
// pg_catalog. PostgreSQL's formatting functions, such as format_type and pg_get_viewdef, omit a
// schema that is on the path: integer stays bare, while a table of another schema is written with
// its schema. pg_temp is listed last because PostgreSQL otherwise searches it first for tables and
// types.
Description describeDictionary(PGconn* session) {
    // Names of tables and types come out schema-qualified and the same in every copy.
    dbclient::pq::exec(session, "SET search_path = pg_catalog, pg_temp");
    // The map orders its keys bytewise, and differences() relies on that order to walk two
    // descriptions in step. The row order of the queries matters only where rows share a key.
    Description description;
    auto add = [&](std::string what, std::string how) {
        // emplace leaves an existing entry alone, and how is copied, not moved, so that it is
        // still there to append. Texts "a" and "b" under one key give "a\nb". A repeat with an
        // empty text still counts: two identical bookkeeping rows give "\n", three give "\n\n", so
        // the number of copies stays comparable.
        auto [it, inserted] = description.emplace(what, how);
        if (!inserted) {
            it->second += "\n" + how; // one name, several objects (overloaded signatures stay apart)
        }
    };
    // Rights go through coalesce with acldefault because PostgreSQL stores NULL for an object
    // whose rights were never touched: a new function then lists EXECUTE for its owner and PUBLIC,
    // just like one with those rights stored. Columns are numbered by row_number, not attnum, so a
    // dropped column leaves no gap: attnum 1, 2, 4 come out as #1, #2, #3, as in a freshly created
    // table. Privileges are sorted inside string_agg, since their stored order may differ between
    // copies.
    const auto rows = dbclient::pq::exec(session, catalogQuery);
    // Of a link's target only a verdict arrives here. The query takes the folder of
    // dictionary_path ("/a/b/c" gives "/a/b"), passes it with the link's path to
    // system.normalised_path and compares the result with target_path; then it compares the
    // foreign server's host, port, dbname and requirepeer, sorted, with what
    // system.link_server_options returns. IS DISTINCT FROM makes a NULL on one side a mismatch
    // instead of an unknown. The server's own line leaves those four options out, so copies in
    // different places can still match.
    for (int i = 0; i < PQntuples(rows.get()); ++i) {
        // PQgetvalue returns an empty string for SQL NULL, and one NULL operand makes a whole ||
        // chain NULL. An optional part added to the query therefore needs coalesce, as the
        // principal's description has, or the object's entire text is lost here.
        add(PQgetvalue(rows.get(), i, 0), PQgetvalue(rows.get(), i, 1));
    }
    // The list works by exclusion, so a new table in schema "system" is described without a change
    // here. If its rows hold paths, role numbers or anything else that differs between copies, it
    // must join the NOT IN list, or two equivalent copies will compare as different. Nothing here
    // opens a transaction: under PostgreSQL's default isolation, a change committed between these
    // statements can show in one part and not in another.
    const auto tables = dbclient::pq::exec(session, bookkeepingTables);
    for (int t = 0; t < PQntuples(tables.get()); ++t) {
        // quote_ident has already quoted the name where needed, so it can be pasted into the
        // statement below; quoting it again would break it. The key carries the same quoted form.
        const std::string table = PQgetvalue(tables.get(), t, 0);
        // The cast turns a whole row into one string, such as (1,abc,t) for a number, a text and a
        // boolean, so no column names are needed here. Column order is therefore part of what is
        // compared.
        const auto records =
            dbclient::pq::exec(session, "SELECT r::text FROM system." + table + " r ORDER BY 1");
        for (int i = 0; i < PQntuples(records.get()); ++i) {
            // The row sits in the key and the value is empty, so an altered row cannot show as a
            // changed entry: differences() reports its old text as missing and its new text as
            // extra.
            add("záznam system." + table + " " + PQgetvalue(records.get(), i, 0), "");
        }
    }
    return description;
}

} // namespace crk::admin
