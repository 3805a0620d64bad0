/*
 * Carries a backup header over to the new database through SQL on the caller's session. Names,
 * settings and privileges from the header are compared with its role list, the server's catalogs
 * or fixed words, and a mismatch throws. What goes into a statement as text is quoted by
 * identifier or literal, apart from checked keywords and numbers. restoreRoles has to come first,
 * because rights and user mappings name its roles; relocate and restoreMappings read tables of the
 * schema system, so the dump must be loaded by then. No function here opens a transaction, so what
 * remains after an error midway depends on the caller.
 */
#include "admin/restore_steps.h"

#include "admin/admin_texts.h"
#include "dbclient/error.h"
#include "dbclient/local_instance.h"
#include "dbclient/pq_session.h"
#include "dbclient/process.h"

#include <libpq-fe.h>
#include <optional>

namespace crk::admin {

namespace {

using dbclient::pq::exec;

// PUBLIC stays bare because it is a keyword in GRANT and CREATE USER MAPPING; in quotes it would
// name a role called PUBLIC. Other names come back quoted, so DB:Admin becomes "DB:Admin" and
// keeps its capitals and colon.
std::string identifier(PGconn* session, const std::string& name) {
    if (name == "PUBLIC") {
        return name;
    }
    // libpq needs the session to escape by its encoding, and returns null on failure, for instance
    // when the name is not valid in that encoding. The buffer belongs to libpq, hence the copy
    // before PQfreemem.
    char* quoted = PQescapeIdentifier(session, name.c_str(), name.size());
    if (quoted == nullptr) {
        throw dbclient::Error::database(PQerrorMessage(session));
    }
    std::string out(quoted);
    PQfreemem(quoted);
    return out;
}

// For places where the server takes no bound parameter, such as PASSWORD in CREATE ROLE or the
// value in ALTER DATABASE ... SET. The result has its own quotes, so an empty text still gives ''
// and not an empty string.
std::string literal(PGconn* session, const std::string& text) {
    char* quoted = PQescapeLiteral(session, text.c_str(), text.size());
    if (quoted == nullptr) {
        throw dbclient::Error::database(PQerrorMessage(session));
    }
    std::string out(quoted);
    PQfreemem(quoted);
    return out;
}

// ALTER DATABASE and GRANT ... ON DATABASE need the name written out, so it is asked of the
// session and quoted. The result lives until the end of the full expression, long enough for
// identifier to copy the value.
std::string currentDatabase(PGconn* session) {
    return identifier(session, PQgetvalue(exec(session, "SELECT current_database()").get(), 0, 0));
}

// The pieces of a list "A, B WITH GRANT OPTION, C".
std::vector<std::string> listItems(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < list.size()) {
        // Without a further separator find gives npos, which min turns into the end of the list.
        // "CONNECT, CREATE" has size 15: the first piece is 0 to 7, the next starts at 9 and ends
        // at 15, and start 17 ends the loop. An empty list gives no items.
        const auto end = std::min(list.find(", ", start), list.size());
        items.push_back(list.substr(start, end - start));
        start = end + 2;
    }
    return items;
}

// A principal of the backup whose memberships may be restored: one of the dictionary's own users and
// groups, or DB:Admin and DB:Backup; never a superuser, DB:Owner, DbSys, a role outside the header.
bool ownPrincipal(const BackupHeader& header, const std::string& name) {
    for (const auto& role : header.roles) {
        // The first entry of that name decides, and a name that the header lacks is refused.
        if (role.name == name) {
            return !role.superuser &&
                   (role.kind == "user" || role.kind == "group" ||
                    (role.kind == "builtin" && (name == "DB:Admin" || name == "DB:Backup")));
        }
    }
    return false;
}

// Whether the server's role of that name has rights over the server (or is one of its own, pg_*) or is
// the administrator or the register's owner.
bool serverRole(PGconn* session, const std::string& name) {
    // The backslash makes the underscore literal in LIKE: pg_monitor matches, pguser does not.
    // Without it the underscore would stand for one arbitrary character.
    const auto found =
        exec(session,
             "SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolreplication OR rolbypassrls "
             "OR rolname LIKE 'pg\\_%' OR rolname IN ('DbSys', 'DB:Owner') "
             "FROM pg_catalog.pg_roles WHERE rolname = $1",
             {name});
    // A role that the server does not have counts as a server role too, so restoreRoles refuses
    // the membership instead of granting on an unknown name.
    return PQntuples(found.get()) == 0 || std::string_view(PQgetvalue(found.get(), 0, 0)) == "t";
}

// Wider than ownPrincipal: the kind of role does not matter, only that the header lists it and not
// as a superuser. Database grants and user mappings use this test, memberships the narrower one.
bool headerRole(const BackupHeader& header, const std::string& name) {
    for (const auto& role : header.roles) {
        if (role.name == name && !role.superuser) {
            return true;
        }
    }
    return false;
}

// A list setting as the server prints it ("$user", public, system): its items, unquoted.
std::vector<std::string> listSettingItems(const std::string& value) {
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    bool any = false;
    // The loop runs one step past the end and reads a comma there, so the last item is stored by
    // the same branch as the others. From "$user", public come $user and public: quotes are
    // dropped, a comma or space inside them is kept, and a doubled quote inside them gives one
    // quote.
    for (std::size_t i = 0; i <= value.size(); ++i) {
        const char c = i < value.size() ? value[i] : ',';
        if (quoted) {
            if (c == '"' && i + 1 < value.size() && value[i + 1] == '"') {
                item += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ',') {
            // The flag any tells an item written as "" from no item at all: the first is kept as
            // an empty name, while an empty value or two commas in a row add nothing.
            if (any || !item.empty()) {
                items.push_back(item);
            }
            item.clear();
            any = false;
        } else if (c != ' ') {
            item += c;
            any = true;
        }
    }
    return items;
}

} // namespace

// Roles come before memberships, since GRANT needs both roles to exist. Each role is checked
// before it is created, but an error at a later one comes after the earlier statements have run.
void restoreRoles(PGconn* session, const BackupHeader& header) {
    for (const auto& role : header.roles) {
        if (role.superuser) {
            continue;
        }
        // The server takes a PASSWORD text that it does not recognise as a verifier for a plain
        // password and hashes it, so only the SCRAM form passes. An empty verifier is allowed and
        // creates the role without a password. The check also covers roles that the server has
        // already.
        if (!role.verifier.empty() && !role.verifier.starts_with("SCRAM-SHA-256$")) {
            throw dbclient::Error::other(texts::notABackup(header.source));
        }
        const auto found =
            exec(session,
                 "SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolreplication OR rolbypassrls "
                 "OR rolname LIKE 'pg\\_%' FROM pg_roles WHERE rolname = $1",
                 {role.name});
        if (PQntuples(found.get()) > 0) {
            // An existing role with such rights ends the restore, because taking it over would
            // give the backup's user rights over the whole server. Unlike serverRole, this query
            // does not name DB:Owner, so an existing DB:Owner without those rights is taken over.
            if (std::string_view(PQgetvalue(found.get(), 0, 0)) == "t") {
                throw dbclient::Error::database(texts::roleRefused(role.name));
            }
            continue;
        }
        std::string statement = "CREATE ROLE " + identifier(session, role.name) +
                                (role.login ? " LOGIN" : " NOLOGIN") +
                                (role.inherit ? " INHERIT" : " NOINHERIT");
        if (!role.verifier.empty()) {
            // A verifier, never a password: the server keeps it as it stands.
            statement += " PASSWORD " + literal(session, role.verifier);
        }
        exec(session, statement);
    }
    for (const auto& m : header.memberships) {
        // Only among the dictionary's own principals, whatever the file says (a membership in a server
        // role, DbSys or DB:Owner would hand its rights over).
        if (!ownPrincipal(header, m.member) || !ownPrincipal(header, m.group) ||
            serverRole(session, m.member) || serverRole(session, m.group)) {
            throw dbclient::Error::database(texts::membershipRefused(m.member, m.group));
        }
        // to_regrole reads its text as an SQL identifier, so the name is quoted first: bare,
        // DB:Admin would be folded to lower case and not be found.
        const auto member = exec(session,
                                 "SELECT 1 FROM pg_auth_members WHERE member = to_regrole(quote_ident($1)) "
                                 "AND roleid = to_regrole(quote_ident($2))",
                                 {m.member, m.group});
        // A membership that exists already is left as it stands, its admin option included.
        if (PQntuples(member.get()) == 0) {
            exec(session, "GRANT " + identifier(session, m.group) + " TO " + identifier(session, m.member) +
                              (m.adminOption ? " WITH ADMIN OPTION" : ""));
        }
    }
}

void restoreDatabaseRights(PGconn* session, const BackupHeader& header) {
    const auto database = currentDatabase(session);
    // The limit goes through a number and back, so only digits and a sign can reach the statement;
    // a text that does not start with a number makes stoi throw.
    exec(session, "ALTER DATABASE " + database + " CONNECTION LIMIT " +
                      std::to_string(std::stoi(header.connectionLimit)));
    for (const auto& setting : header.databaseSettings) {
        // Only the first equals sign separates, so a value may contain others: a=b=c gives the
        // name a and the value b=c.
        const auto eq = setting.find('=');
        if (eq == std::string::npos) {
            throw dbclient::Error::database(texts::settingRefused(setting));
        }
        const auto name = setting.substr(0, eq);
        const auto value = setting.substr(eq + 1);
        // Only what every user may set for itself; never a library to load.
        const auto context = exec(session,
                                  "SELECT 1 FROM pg_catalog.pg_settings WHERE name = $1 AND context = 'user' "
                                  "AND name NOT LIKE '%preload_libraries'",
                                  {name});
        // The context test alone would admit local_preload_libraries, which a user may set, hence
        // the second condition on the name. A setting that this server does not know finds no row
        // and is refused as well.
        if (PQntuples(context.get()) != 1) {
            throw dbclient::Error::database(texts::settingRefused(setting));
        }
        // The search path item by item, each quoted; any other setting one literal.
        std::string text;
        if (name == "search_path") {
            for (const auto& item : listSettingItems(value)) {
                text += (text.empty() ? "" : ", ") + identifier(session, item);
            }
        } else {
            text = literal(session, value);
        }
        // The text is empty only for a search_path without items, since literal gives at least two
        // quotes; DEFAULT then keeps the statement valid.
        exec(session, "ALTER DATABASE " + database + " SET " + identifier(session, name) + " TO " +
                          (text.empty() ? "DEFAULT" : text));
    }
    // Without recorded rights the new database keeps those it has. Going on would revoke those of
    // PUBLIC and grant nothing in their place.
    if (header.databaseRights.empty()) {
        return;
    }
    // A new database lets PUBLIC connect and create temporary tables by default. The grants below
    // only add, so this has to go first; PUBLIC gets back what the backup lists for it.
    exec(session, "REVOKE ALL ON DATABASE " + database + " FROM PUBLIC");
    for (const auto& grant : header.databaseRights) {
        for (const auto& item : listItems(grant.privileges)) {
            constexpr std::string_view withGrant = " WITH GRANT OPTION";
            const bool grantable = item.ends_with(withGrant);
            const auto privilege = grantable ? item.substr(0, item.size() - withGrant.size()) : item;
            // The privilege enters the statement as a bare keyword and cannot be quoted, so it
            // must equal one of three words. "CONNECT WITH GRANT OPTION" has 25 characters;
            // without the 18 of the suffix, CONNECT remains.
            if (privilege != "CONNECT" && privilege != "TEMPORARY" && privilege != "CREATE") {
                throw dbclient::Error::other(texts::notABackup(header.source));
            }
            if (grant.grantee != "PUBLIC" && grant.grantee != "DbSys" && !headerRole(header, grant.grantee)) {
                throw dbclient::Error::database(texts::grantRefused(grant.grantee));
            }
            exec(session, "GRANT " + privilege + " ON DATABASE " + database + " TO " +
                              identifier(session, grant.grantee) + (grantable ? " WITH GRANT OPTION" : ""));
        }
    }
}

// system.creation is updated first because the DO block at the end takes the dictionary's folder
// from it. The block compares four options of each link's foreign server: one already set gets
// SET, or DROP when the new value is null, and a missing one gets ADD, since the server rejects
// SET on an option that is not there. Each change starts with a comma and a space, which
// substr(changes, 3) cuts off the front; without changes no ALTER SERVER runs.
void relocate(PGconn* session, const BackupHeader& header, const std::filesystem::path& dictionaryPath,
              const std::string& server) {
    const bool local = server == "local";
    exec(
        session,
        "UPDATE system.creation SET dictionary_path = $1, server = $2, server_os_user = $3, socket_root = $4",
        {dictionaryPath.string(), server,
         local ? std::optional<std::string>(dbclient::process::serviceUserName()) : std::nullopt,
         local ? std::optional<std::string>(dbclient::local::socketRoot().string()) : std::nullopt});

    // Role numbers differ from server to server: the dump's rows name the old ones.
    exec(session, "CREATE TEMP TABLE restored_roles (old_oid oid, name text)");
    for (const auto& role : header.roles) {
        exec(session, "INSERT INTO restored_roles VALUES ($1::oid, $2)", {role.oid, role.name});
    }
    // The numbers change in a copy, as CREATE TABLE AS takes over the columns in their order but
    // no keys or triggers. Old and new numbers may therefore overlap in between.
    exec(session, "CREATE TEMP TABLE moved_principals AS SELECT * FROM system.principals");
    exec(session, "DELETE FROM system.principals");
    // One statement sees the old rows only: if A moves from 101 to 205 and B from 205 to 101,
    // neither is mapped twice. A principal whose role is not on this server finds no match and
    // keeps its number.
    exec(session, "UPDATE moved_principals m SET role_oid = r.oid FROM restored_roles x "
                  "JOIN pg_roles r ON r.rolname = x.name WHERE m.role_oid = x.old_oid");
    exec(session, "INSERT INTO system.principals SELECT * FROM moved_principals");
    exec(session, "DROP TABLE moved_principals, restored_roles");

    // Each link leads from the new place: its path is relative to the dictionary's folder.
    exec(session, R"sql(
DO $$
DECLARE
    link record;
    target record;
    option_name text;
    new_value text;
    changes text;
BEGIN
    UPDATE system.links l
    SET target_path = system.normalised_path(substring(c.dictionary_path FROM '^(.*)/[^/]*$'), l.path),
        is_local = c.server = 'local'
    FROM system.creation c;
    FOR link IN SELECT l.server_name, l.target_path, s.srvoptions
                FROM system.links l JOIN pg_foreign_server s ON s.srvname = l.server_name LOOP
        target := system.link_server_options(link.target_path);
        changes := '';
        FOREACH option_name IN ARRAY ARRAY['host', 'port', 'dbname', 'requirepeer'] LOOP
            new_value := CASE option_name WHEN 'host' THEN target.host WHEN 'port' THEN target.port
                                          WHEN 'dbname' THEN target.dbname ELSE target.requirepeer END;
            IF EXISTS (SELECT FROM unnest(link.srvoptions) o WHERE o LIKE option_name || '=%') THEN
                changes := changes || CASE WHEN new_value IS NULL THEN format(', DROP %I', option_name)
                                           ELSE format(', SET %I %L', option_name, new_value) END;
            ELSIF new_value IS NOT NULL THEN
                changes := changes || format(', ADD %I %L', option_name, new_value);
            END IF;
        END LOOP;
        IF changes <> '' THEN
            EXECUTE format('ALTER SERVER %I OPTIONS (%s)', link.server_name, substr(changes, 3));
        END IF;
    END LOOP;
END
$$)sql");
}

void restoreMappings(PGconn* session, const BackupHeader& header, const std::string& publicPassword) {
    // No bound parameter of this session reaches a statement log.
    exec(session, "SET log_parameter_max_length = 0");
    exec(session, "SET log_parameter_max_length_on_error = 0");
    for (const auto& mapping : header.mappings) {
        // Only the user mapping of a link of the dictionary, for PUBLIC or a principal of the backup,
        // and only the link's user name (no option that changes how the link authenticates).
        const bool link =
            PQntuples(
                exec(session, "SELECT 1 FROM system.links WHERE server_name = $1", {mapping.server}).get()) ==
            1;
        if (!link || (mapping.user != "PUBLIC" && !headerRole(header, mapping.user))) {
            throw dbclient::Error::database(texts::mappingRefused(mapping.server, mapping.user));
        }
        std::string options;
        for (const auto& option : mapping.options) {
            const auto eq = option.find('=');
            if (eq == std::string::npos || option.substr(0, eq) != "user") {
                throw dbclient::Error::database(texts::mappingRefused(mapping.server, mapping.user));
            }
            options += (options.empty() ? "" : ", ") + identifier(session, option.substr(0, eq)) + " " +
                       literal(session, option.substr(eq + 1));
        }
        std::string statement = "CREATE USER MAPPING FOR " + identifier(session, mapping.user) + " SERVER " +
                                identifier(session, mapping.server);
        std::string escaped;
        // The statement becomes a pattern for the server's format(), where a percent sign starts a
        // placeholder. Each one is doubled, so a user name 50% goes in as 50%% and comes out as
        // 50%.
        for (const char c :
             statement + (options.empty() && !mapping.hadPassword ? "" : " OPTIONS (" + options)) {
            escaped += c == '%' ? std::string("%%") : std::string(1, c);
        }
        // Added after the doubling so that its %L stays a placeholder, which format() fills with
        // the quoted password. Without it the password argument is unused, which format() ignores.
        if (mapping.hadPassword) {
            escaped += std::string(options.empty() ? "" : ", ") + "password %L";
        }
        // Closes the bracket under the same condition that opened it. A mapping with neither a
        // user name nor a password gets no OPTIONS, because an empty list is a syntax error.
        if (!options.empty() || mapping.hadPassword) {
            escaped += ")";
        }
        // The password travels as a bound parameter and the statement runs where its error hides it.
        exec(session, "SELECT system.execute_secret(format($1, $2::text))", {escaped, publicPassword});
    }
}

} // namespace crk::admin
