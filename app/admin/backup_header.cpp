/*
 * Collects what a plain dump of one database leaves out (roles, memberships, rights and settings
 * of the database, user mappings) and turns it into text records and back. readBackupHeader fills
 * the structure from the catalogs but leaves the seal's salt and iterations to the caller, who
 * must set them before writeBackupHeader. A record is one line of tab-separated, escaped fields
 * whose first field names its kind; a line "data" ends the header. The writer and
 * parseBackupHeader share the order of the fields, so a change in one needs the same change in the
 * other.
 */
#include "admin/backup_header.h"

#include "dbclient/pq_session.h"

#include <libpq-fe.h>
#include <stdexcept>
#include <tuple>

namespace crk::admin {

namespace {

constexpr std::string_view magic = "crkorlan-backup";
// sealParameters compares this exactly, so changing it makes existing backups unreadable to this
// parser.
constexpr std::string_view version = "2";

// Escapes control characters, space, '%' and 0x7F as '%' and two hex digits: "a b%" becomes
// "a%20b%25". No field can then hold a raw tab or line end, which separate fields and records.
// Bytes from 0x80 up, such as those of UTF-8 letters, pass unchanged; reading them as unsigned
// char keeps them from being negative and falling under the first test.
std::string encoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (c <= ' ' || c == '%' || c == 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound asks for two characters after '%', so a '%' too near the end is kept as it
        // stands. Two characters that do not start a hex number make stoi throw.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void record(std::ostream& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (const auto field : fields) {
        out << (first ? "" : "\t") << encoded(field);
        first = false;
    }
    out << '\n';
}

// Returns at least one part, and keeps empty ones: "a,,b" split at ',' gives "a", "" and "b". An
// empty last field, such as a role without a verifier, therefore still counts as a field.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    // Splitting must come before decoding; the other way round, a tab inside a value would be
    // taken for a separator.
    auto fields = split(line, '\t');
    for (auto& field : fields) {
        field = decoded(field);
    }
    return fields;
}

std::string_view truth(bool value) {
    return value ? "t" : "f";
}

using Rows = dbclient::pq::Result;

std::string value(const Rows& rows, int row, int column) {
    return PQgetvalue(rows.get(), row, column);
}

} // namespace

BackupHeader readBackupHeader(PGconn* session, const std::string& source) {
    BackupHeader header;
    header.source = source;
    // When system.creation has no row, `complete` is null; libpq returns a null as empty text,
    // which reads as false below. The count takes in ordinary and partitioned tables outside the
    // system schemas named, and backup shows it as the total of its progress.
    const auto database = dbclient::pq::exec(
        session, "SELECT current_database(), datconnlimit::text, (SELECT complete FROM system.creation), "
                 "(SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                 " WHERE c.relkind IN ('r', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema', "
                 " 'pg_toast'))::text FROM pg_database WHERE datname = current_database()");
    header.database = value(database, 0, 0);
    header.connectionLimit = value(database, 0, 1);
    header.complete = value(database, 0, 2) == "t";
    header.tables = std::stoul(value(database, 0, 3));

    // pg_authid is read because pg_roles masks the password column. Roles come from
    // system.principals plus three fixed names, and one without a principals row gets the kind
    // 'builtin'.
    const auto roles = dbclient::pq::exec(
        session,
        "SELECT a.oid::text, a.rolname, coalesce(p.kind, 'builtin'), a.rolcanlogin, a.rolinherit, "
        "a.rolsuper, coalesce(a.rolpassword, '') FROM pg_authid a "
        "LEFT JOIN system.principals p ON p.role_oid = a.oid "
        "WHERE p.role_oid IS NOT NULL OR a.rolname IN ('DB:Admin', 'DB:Backup', 'DB:Owner') ORDER BY 2");
    for (int i = 0; i < PQntuples(roles.get()); ++i) {
        const auto verifier = value(roles, i, 6);
        // A verifier in another form than SCRAM-SHA-256, or none, is stored as empty text.
        header.roles.push_back({value(roles, i, 0), value(roles, i, 1), value(roles, i, 2),
                                value(roles, i, 3) == "t", value(roles, i, 4) == "t",
                                value(roles, i, 5) == "t",
                                verifier.starts_with("SCRAM-SHA-256$") ? verifier : std::string()});
    }
    // Both ends of a membership must belong to the roles chosen above, so that the header does not
    // name a role it does not carry.
    const auto members = dbclient::pq::exec(
        session,
        "WITH r AS (SELECT role_oid AS oid FROM system.principals UNION "
        "           SELECT oid FROM pg_roles WHERE rolname IN ('DB:Admin', 'DB:Backup', 'DB:Owner')) "
        "SELECT pg_get_userbyid(m.member), pg_get_userbyid(m.roleid), m.admin_option FROM pg_auth_members m "
        "WHERE m.member IN (SELECT oid FROM r) AND m.roleid IN (SELECT oid FROM r) ORDER BY 1, 2");
    for (int i = 0; i < PQntuples(members.get()); ++i) {
        header.memberships.push_back(
            {value(members, i, 0), value(members, i, 1), value(members, i, 2) == "t"});
    }
    // Grantee 0 is PUBLIC in an access list. A database whose rights were never changed has a null
    // list, which gives no rows and leaves databaseRights empty.
    const auto rights = dbclient::pq::exec(
        session,
        "SELECT CASE WHEN e.grantee = 0 THEN 'PUBLIC' ELSE pg_get_userbyid(e.grantee) END, "
        "string_agg(e.privilege_type || CASE WHEN e.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END, "
        "', ') FROM pg_database d, aclexplode(d.datacl) e WHERE d.datname = current_database() "
        "GROUP BY e.grantee ORDER BY 1");
    for (int i = 0; i < PQntuples(rights.get()); ++i) {
        header.databaseRights.push_back({value(rights, i, 0), value(rights, i, 1)});
    }
    // setrole = 0 picks the settings made for the database as a whole; those made for one role in
    // it are left out.
    const auto settings = dbclient::pq::exec(
        session,
        "SELECT unnest(s.setconfig) FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase "
        "WHERE d.datname = current_database() AND s.setrole = 0");
    for (int i = 0; i < PQntuples(settings.get()); ++i) {
        header.databaseSettings.push_back(value(settings, i, 0));
    }
    // The password option is filtered out in the query, so its value never gets into the header;
    // the last column just records that there was one.
    const auto mappings = dbclient::pq::exec(
        session, "SELECT s.srvname, CASE WHEN u.umuser = 0 THEN 'PUBLIC' ELSE pg_get_userbyid(u.umuser) END, "
                 "coalesce((SELECT string_agg(o, E'\\t') FROM unnest(u.umoptions) o WHERE o NOT LIKE "
                 "'password=%'), ''), "
                 "EXISTS (SELECT FROM unnest(u.umoptions) o WHERE o LIKE 'password=%') "
                 "FROM pg_user_mapping u JOIN pg_foreign_server s ON s.oid = u.umserver ORDER BY 1, 2");
    for (int i = 0; i < PQntuples(mappings.get()); ++i) {
        BackupMapping mapping{value(mappings, i, 0), value(mappings, i, 1), {}, value(mappings, i, 3) == "t"};
        const auto options = value(mappings, i, 2);
        // Splitting empty text would give one empty option instead of none.
        if (!options.empty()) {
            mapping.options = split(options, '\t');
        }
        header.mappings.push_back(std::move(mapping));
    }
    return header;
}

void writeBackupHeader(std::ostream& out, const BackupHeader& header) {
    record(out, {magic, version, header.sealSalt, std::to_string(header.sealIterations)});
    record(out, {"source", header.source});
    record(out, {"database", header.database});
    record(out, {"complete", truth(header.complete)});
    record(out, {"tables", std::to_string(header.tables)});
    record(out, {"connection-limit", header.connectionLimit});
    for (const auto& r : header.roles) {
        record(out, {"role", r.oid, r.name, r.kind, truth(r.login), truth(r.inherit), truth(r.superuser),
                     r.verifier});
    }
    for (const auto& m : header.memberships) {
        record(out, {"member", m.member, m.group, truth(m.adminOption)});
    }
    for (const auto& g : header.databaseRights) {
        record(out, {"database-right", g.grantee, g.privileges});
    }
    for (const auto& s : header.databaseSettings) {
        record(out, {"database-setting", s});
    }
    for (const auto& m : header.mappings) {
        std::string options;
        for (const auto& o : m.options) {
            // The options share one field, joined by line ends, which `record` escapes as %0A; two
            // options become "host=a%0Aport=1" and stay on one line.
            options += (options.empty() ? "" : "\n") + o;
        }
        record(out, {"mapping", m.server, m.user, truth(m.hadPassword), options});
    }
    // backup writes the dump straight after this line.
    out << "data\n";
}

std::pair<std::string, unsigned> sealParameters(const std::string& firstLine) {
    const auto f = fieldsOf(firstLine);
    // Exactly four fields are accepted, with a salt that is not empty. At most nine digits means
    // at most 999999999, which fits a 32-bit unsigned, so neither stoul nor the cast can overflow.
    if (f.size() != 4 || f[0] != magic || f[1] != version || f[2].empty() || f[3].empty() ||
        f[3].find_first_not_of("0123456789") != std::string::npos || f[3].size() > 9) {
        throw std::runtime_error("no backup");
    }
    return {f[2], static_cast<unsigned>(std::stoul(f[3]))};
}

// Leaves the stream just behind the "data" line, so the caller can read on from there. Input that
// breaks the format ends in an exception, while records of an unknown kind are skipped.
BackupHeader parseBackupHeader(std::istream& in) {
    BackupHeader header;
    std::string line;
    if (!std::getline(in, line)) {
        throw std::runtime_error("no backup");
    }
    std::tie(header.sealSalt, header.sealIterations) = sealParameters(line);
    while (std::getline(in, line) && line != "data") {
        const auto f = fieldsOf(line);
        // Guards the index, so a record with too few fields throws instead of reading past the
        // vector. Surplus fields are ignored.
        const auto at = [&](std::size_t i) -> const std::string& {
            if (i >= f.size()) {
                throw std::runtime_error("short record");
            }
            return f[i];
        };
        // f[0] exists even for an empty line, because split returns at least one part.
        const std::string& kind = f[0];
        if (kind == "source") {
            header.source = at(1);
        } else if (kind == "database") {
            header.database = at(1);
        } else if (kind == "complete") {
            header.complete = at(1) == "t";
        } else if (kind == "tables") {
            header.tables = std::stoul(at(1));
        } else if (kind == "connection-limit") {
            header.connectionLimit = at(1);
        } else if (kind == "role") {
            header.roles.push_back({at(1), at(2), at(3), at(4) == "t", at(5) == "t", at(6) == "t", at(7)});
        } else if (kind == "member") {
            header.memberships.push_back({at(1), at(2), at(3) == "t"});
        } else if (kind == "database-right") {
            header.databaseRights.push_back({at(1), at(2)});
        } else if (kind == "database-setting") {
            header.databaseSettings.push_back(at(1));
        } else if (kind == "mapping") {
            BackupMapping mapping{at(1), at(2), {}, at(3) == "t"};
            if (!at(4).empty()) {
                mapping.options = split(at(4), '\n');
            }
            header.mappings.push_back(std::move(mapping));
        }
    }
    // The loop also stops at the end of the input; a header cut off before its "data" line is
    // recognised here.
    if (line != "data") {
        throw std::runtime_error("no data");
    }
    return header;
}

} // namespace crk::admin
