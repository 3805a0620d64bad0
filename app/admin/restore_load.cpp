#include "admin/restore_load.h"

#include "admin/admin_texts.h"
#include "admin/dump_filter.h"
#include "admin/dump_lexer.h"
#include "dbclient/error.h"

#include <libpq-fe.h>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace crk::admin {

namespace {

using dbclient::pq::Result;

std::string randomSuffix() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string out;
    for (int i = 0; i < 16; ++i) {
        out += digits[random() % 16];
    }
    return out;
}

// One identifier of pg_dump's text at at (quoted or plain); at moves past it.
std::optional<std::string> identifierAt(std::string_view text, std::size_t& at) {
    std::string name;
    if (at < text.size() && text[at] == '"') {
        for (++at; at < text.size(); ++at) {
            if (text[at] == '"') {
                if (at + 1 < text.size() && text[at + 1] == '"') {
                    name += '"';
                    ++at;
                } else {
                    ++at;
                    return name;
                }
            } else {
                name += text[at];
            }
        }
        return std::nullopt;
    }
    while (at < text.size() && text[at] != ',' && text[at] != ')' && text[at] != ' ' && text[at] != '.') {
        name += text[at++];
    }
    if (name.empty()) {
        return std::nullopt;
    }
    return name;
}

struct CopyStatement {
    std::string table;                // as pg_dump wrote it: schema.name, quoted where needed
    std::string columnList;           // "(a, b)" as written, or empty
    std::vector<std::string> columns; // the names
};

// "COPY <schema>.<table> (<columns>) FROM stdin;", the names quoted where pg_dump quotes them.
CopyStatement parseCopy(std::string_view statement) {
    CopyStatement copy;
    std::size_t at = 5;
    const auto start = at;
    for (int part = 0; part < 2; ++part) {
        if (!identifierAt(statement, at) ||
            (part == 0 && (at >= statement.size() || statement[at++] != '.'))) {
            throw dbclient::Error::other("COPY");
        }
    }
    copy.table = std::string(statement.substr(start, at - start));
    if (statement.substr(at).starts_with(" (")) {
        const auto listStart = at + 1;
        at += 2;
        for (;;) {
            const auto name = identifierAt(statement, at);
            if (!name) {
                throw dbclient::Error::other("COPY");
            }
            copy.columns.push_back(*name);
            if (statement.substr(at).starts_with(", ")) {
                at += 2;
            } else if (statement.substr(at).starts_with(")")) {
                ++at;
                break;
            } else {
                throw dbclient::Error::other("COPY");
            }
        }
        copy.columnList = std::string(statement.substr(listStart, at - listStart));
    }
    return copy;
}

// Whether DbSys may run a statement of a user's entry where it stands: it creates or changes objects,
// grants or comments, and evaluates no row and no code of the owner. pg_dump writes every statement
// of the dump, so these are its forms: CREATE of objects (tables before any row is loaded, indexes and
// keys whose builds the server runs as the table's owner in a security-restricted operation, foreign
// keys whose check runs as the owner of the referencing table), ALTER ... OWNER TO and the like,
// COMMENT, GRANT/REVOKE and calls of pg_catalog's functions with constants (sequence values, large
// objects). A check added to a table or a domain with rows, a materialized view's refresh and
// anything else runs as its owner.
bool evaluatesNothing(std::string_view statement) {
    const auto has = [&](std::string_view part) { return statement.find(part) != std::string_view::npos; };
    if ((statement.starts_with("ALTER TABLE ") && (has("CHECK (") || has("VALIDATE CONSTRAINT"))) ||
        (statement.starts_with("ALTER DOMAIN ") && !has(" OWNER TO ")) ||
        (statement.starts_with("CREATE MATERIALIZED VIEW ") && !statement.ends_with("WITH NO DATA;"))) {
        return false;
    }
    for (const std::string_view safe :
         {"CREATE ", "ALTER ", "COMMENT ON ", "GRANT ", "REVOKE ", "SECURITY LABEL ", "SELECT pg_catalog."}) {
        if (statement.starts_with(safe)) {
            return true;
        }
    }
    return false;
}

// A statement or a table's rows that run with their owner's rights at the end of the load.
struct Deferred {
    std::string owner;
    std::string statement; // empty for rows
    std::string stage;     // the staging table of the rows
    CopyStatement copy;
    std::size_t line;
};

class Loader {
public:
    Loader(PGconn* conn, const BackupHeader& header, std::ostream& err)
        : conn_(conn), header_(header), err_(err), schema_("crkorlan_restore_" + randomSuffix()) {
        const auto roles = run("SELECT rolname, rolsuper OR rolname IN ('DB:Owner', 'pg_database_owner') "
                               "FROM pg_catalog.pg_roles");
        for (int i = 0; i < PQntuples(roles.get()); ++i) {
            trusted_[PQgetvalue(roles.get(), i, 0)] = std::string_view(PQgetvalue(roles.get(), i, 1)) == "t";
        }
        // Staging tables and the owners' functions: a schema of the restore's own, dropped at its end.
        run("CREATE SCHEMA " + schema_);
    }

    void between(std::string_view text) {
        if (text.starts_with("-- Name: ") || text.starts_with("-- Data for Name: ")) {
            std::string line(text);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
                line.pop_back();
            }
            entryOwner_ = ownerOf(line);
        } else if (text.starts_with("\\") && !text.starts_with("\\restrict ") &&
                   !text.starts_with("\\unrestrict ")) {
            // psql's meta-commands are no SQL; pg_dump writes none but these two, which only fence
            // the dump for psql.
            fail("psql: " + std::string(text));
        }
        count(text);
    }

    void statement(std::string_view text) {
        if (text.starts_with("SET SESSION AUTHORIZATION ") || text == "RESET SESSION AUTHORIZATION;") {
            // pg_dump's grants by another grantor than the owner: only GRANT and REVOKE stand between.
            run(text);
        } else if (text.starts_with("SET ") || text.starts_with("SELECT pg_catalog.set_config(")) {
            // The dump's own session settings: kept to be set again after every owner's call.
            run(text);
            const auto key = std::string(text.substr(0, text.find_first_of("=,")));
            if (!settings_.contains(key)) {
                order_.push_back(key);
            }
            settings_[key] = std::string(text);
        } else if (text.starts_with("COPY ") && text.ends_with(" FROM stdin;")) {
            beginCopy(text);
        } else if (trusted(entryOwner_) || evaluatesNothing(text)) {
            run(text);
        } else {
            // With the owner's rights once every object and right is there (the rights come last in
            // a dump, and the owner's code may need them).
            deferred_.push_back({entryOwner_, std::string(text), {}, {}, line_});
        }
        count(text);
    }

    void copyRow(std::string_view row) {
        if (PQputCopyData(conn_, row.data(), static_cast<int>(row.size())) != 1) {
            fail(PQerrorMessage(conn_));
        }
        count(row);
    }

    void copyEnd(std::string_view text) {
        if (PQputCopyEnd(conn_, nullptr) != 1) {
            fail(PQerrorMessage(conn_));
        }
        check(Result(PQgetResult(conn_)), PGRES_COMMAND_OK);
        while (Result(PQgetResult(conn_))) {
        }
        if (!staged_.empty()) {
            deferred_.push_back({stagedOwner_, {}, staged_, std::move(stagedCopy_), line_});
            staged_.clear();
        }
        count(text);
    }

    void finish() {
        run("RESET SESSION AUTHORIZATION");
        for (auto& step : deferred_) {
            line_ = step.line;
            if (step.stage.empty()) {
                runAs(step.owner, step.statement);
            } else {
                loadStaged(step);
            }
        }
        run("DROP SCHEMA " + schema_ + " CASCADE");
        requireNoTemporaryObjects("DbSys");
    }

private:
    void count(std::string_view text) {
        for (const char c : text) {
            line_ += c == '\n';
        }
    }

    [[noreturn]] void fail(std::string_view message) {
        std::string text(message);
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        throw dbclient::Error::database(texts::statementFailed(line_, text));
    }

    Result check(Result result, ExecStatusType expected) {
        if (!result || PQresultStatus(result.get()) != expected) {
            fail(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn_));
        }
        return result;
    }

    Result run(std::string_view sql, const std::vector<std::string>& params = {},
               ExecStatusType expected = PGRES_COMMAND_OK) {
        std::vector<const char*> values;
        for (const auto& p : params) {
            values.push_back(p.c_str());
        }
        const std::string text(sql);
        Result result(PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0));
        if (result && PQresultStatus(result.get()) == PGRES_TUPLES_OK) {
            return result;
        }
        return check(std::move(result), expected);
    }

    std::string identifier(const std::string& name) {
        char* quoted = PQescapeIdentifier(conn_, name.c_str(), name.size());
        if (quoted == nullptr) {
            fail(PQerrorMessage(conn_));
        }
        std::string out(quoted);
        PQfreemem(quoted);
        return out;
    }

    // The owner at the end of an entry header. Names may hold "; Owner: " themselves, so the longest
    // role name of the server that ends the line wins: a trusted role's entry is then never taken for
    // another's, and a name crafted to end like a trusted role's is taken for what it is.
    std::string ownerOf(const std::string& line) {
        constexpr std::string_view field = "; Owner: ";
        std::optional<std::string> best;
        for (const auto& [name, isTrusted] : trusted_) {
            const auto ending = std::string(field) + name;
            if (line.ends_with(ending) && (!best || name.size() > best->size())) {
                best = name;
            }
        }
        if (best) {
            return *best;
        }
        if (line.ends_with("; Owner: -") || line.ends_with("; Owner: ")) {
            return {}; // no owner: extensions and their like
        }
        throw dbclient::Error::database(texts::ownerUnknown(line));
    }

    bool trusted(const std::string& role) const {
        if (role.empty()) {
            return true;
        }
        const auto found = trusted_.find(role);
        return found != trusted_.end() && found->second;
    }

    // One statement under the owner's authority: a SECURITY DEFINER function of the owner, made for it
    // and dropped after it; then the session as the dump set it and without anything temporary.
    void runAs(const std::string& owner, std::string_view sql) {
        const auto function = schema_ + ".run_" + randomSuffix();
        run("CREATE FUNCTION " + function +
            "(statement pg_catalog.text) RETURNS pg_catalog.void LANGUAGE plpgsql SECURITY DEFINER "
            "SET search_path = pg_catalog, pg_temp AS $body$BEGIN EXECUTE statement; END$body$");
        run("REVOKE ALL ON FUNCTION " + function + "(pg_catalog.text) FROM PUBLIC");
        run("ALTER FUNCTION " + function + "(pg_catalog.text) OWNER TO " + identifier(owner));
        run("SELECT " + function + "($1)", {std::string(sql)}, PGRES_TUPLES_OK);
        requireNoTemporaryObjects(owner);
        run("DROP FUNCTION " + function + "(pg_catalog.text)");
        run("RESET ALL");
        for (const auto& key : order_) {
            run(settings_[key]);
        }
    }

    void requireNoTemporaryObjects(const std::string& owner) {
        const auto left = run(
            "SELECT pg_catalog.pg_my_temp_schema() <> 0 AND ("
            "EXISTS (SELECT FROM pg_catalog.pg_class WHERE relnamespace = pg_catalog.pg_my_temp_schema()) OR "
            "EXISTS (SELECT FROM pg_catalog.pg_type WHERE typnamespace = pg_catalog.pg_my_temp_schema()) OR "
            "EXISTS (SELECT FROM pg_catalog.pg_proc WHERE pronamespace = pg_catalog.pg_my_temp_schema()) OR "
            "EXISTS (SELECT FROM pg_catalog.pg_operator WHERE oprnamespace = pg_catalog.pg_my_temp_schema()) "
            "OR "
            "EXISTS (SELECT FROM pg_catalog.pg_collation WHERE collnamespace = "
            "pg_catalog.pg_my_temp_schema()) "
            "OR EXISTS (SELECT FROM pg_catalog.pg_depend WHERE refclassid = "
            "'pg_catalog.pg_namespace'::pg_catalog.regclass AND refobjid = pg_catalog.pg_my_temp_schema()))");
        if (std::string_view(PQgetvalue(left.get(), 0, 0)) == "t") {
            throw dbclient::Error::database(texts::temporaryObjectsLeft(owner, line_));
        }
    }

    // A table of a trusted role whose rows may go in by COPY as DbSys: types and code of trusted roles
    // only, and no check or default that calls a user's function.
    bool trustedTable(const std::string& table) {
        run("SAVEPOINT crkorlan_trusted_table");
        try {
            run("SELECT system.require_trusted_table('restore', $1::pg_catalog.regclass)", {table});
            const auto foreign = run(
                "SELECT EXISTS (SELECT FROM pg_catalog.pg_depend d JOIN pg_catalog.pg_proc p ON p.oid = "
                "d.refobjid "
                "WHERE d.refclassid = 'pg_catalog.pg_proc'::pg_catalog.regclass "
                "AND ((d.classid = 'pg_catalog.pg_constraint'::pg_catalog.regclass AND d.objid IN "
                "      (SELECT oid FROM pg_catalog.pg_constraint WHERE conrelid = $1::pg_catalog.regclass)) "
                "  OR (d.classid = 'pg_catalog.pg_attrdef'::pg_catalog.regclass AND d.objid IN "
                "      (SELECT oid FROM pg_catalog.pg_attrdef WHERE adrelid = $1::pg_catalog.regclass))) "
                "AND NOT (p.proowner IN (SELECT oid FROM pg_catalog.pg_roles WHERE rolsuper "
                "                       OR rolname = 'DB:Owner')))",
                {table});
            run("RELEASE SAVEPOINT crkorlan_trusted_table");
            return std::string_view(PQgetvalue(foreign.get(), 0, 0)) == "f";
        } catch (const dbclient::Error&) {
            run("ROLLBACK TO SAVEPOINT crkorlan_trusted_table");
            return false;
        }
    }

    void beginCopy(std::string_view text) {
        auto copy = parseCopy(text);
        err_ << texts::tableProgress(texts::restoring, copyTable(text), ++tables_, header_.tables) << '\n';
        const auto& owner = entryOwner_;
        if (trusted(owner) && trustedTable(copy.table)) {
            run(text, {}, PGRES_COPY_IN);
            return;
        }
        if (trusted(owner) && trusted_.contains(owner) && owner != "DB:Owner") {
            throw dbclient::Error::database(texts::untrustedSuperuserTable(copy.table));
        }
        // Text columns owned by DbSys first: reading them in runs no code of anybody.
        staged_ = schema_ + ".stage_" + randomSuffix();
        std::string columns;
        for (std::size_t i = 0; i < copy.columns.size(); ++i) {
            columns += (i ? ", c" : "c") + std::to_string(i + 1) + " pg_catalog.text";
        }
        run("CREATE TABLE " + staged_ + " (" + columns + ")");
        stagedCopy_ = std::move(copy);
        stagedOwner_ = owner;
        run("COPY " + staged_ + " FROM STDIN", {}, PGRES_COPY_IN);
    }

    // The rows of a user's table from its staging table, by its owner, each field through its type's
    // input (checks, domains and generated columns evaluated as the owner). Its triggers and rules,
    // which pg_dump creates after the rows, are off meanwhile and then as they were.
    void loadStaged(const Deferred& step) {
        const auto& copy = step.copy;
        std::string values;
        for (std::size_t i = 0; i < copy.columns.size(); ++i) {
            const auto type =
                run("SELECT pg_catalog.format_type(atttypid, atttypmod) FROM pg_catalog.pg_attribute "
                    "WHERE attrelid = $1::pg_catalog.regclass AND attname = $2",
                    {copy.table, copy.columns[i]});
            if (PQntuples(type.get()) != 1) {
                fail("column " + copy.columns[i]);
            }
            values += (i ? ", c" : "c") + std::to_string(i + 1) + "::" + PQgetvalue(type.get(), 0, 0);
        }
        // What puts the table's triggers and rules back as they are: ENABLE TRIGGER ALL, then each one
        // that is not simply enabled.
        const auto states =
            run("SELECT pg_catalog.concat_ws(';', "
                "(SELECT pg_catalog.string_agg(pg_catalog.format('ALTER TABLE %s %s TRIGGER %I', "
                "t.tgrelid::pg_catalog.regclass, "
                "  CASE t.tgenabled WHEN 'D' THEN 'DISABLE' WHEN 'R' THEN 'ENABLE REPLICA' ELSE 'ENABLE "
                "ALWAYS' END, "
                "  t.tgname), ';') FROM pg_catalog.pg_trigger t WHERE t.tgrelid = $1::pg_catalog.regclass "
                "  AND t.tgenabled <> 'O'), "
                "(SELECT pg_catalog.string_agg(pg_catalog.format('ALTER TABLE %s %s RULE %I', "
                "r.ev_class::pg_catalog.regclass, "
                "  CASE r.ev_enabled WHEN 'D' THEN 'DISABLE' WHEN 'R' THEN 'ENABLE REPLICA' "
                "  WHEN 'A' THEN 'ENABLE ALWAYS' ELSE 'ENABLE' END, r.rulename), ';') "
                "  FROM pg_catalog.pg_rewrite r WHERE r.ev_class = $1::pg_catalog.regclass AND r.rulename <> "
                "'_RETURN')), "
                "(SELECT pg_catalog.string_agg(pg_catalog.format('ALTER TABLE %s DISABLE RULE %I', "
                "r.ev_class::pg_catalog.regclass, "
                "  r.rulename), ';') FROM pg_catalog.pg_rewrite r WHERE r.ev_class = $1::pg_catalog.regclass "
                "  AND r.rulename <> '_RETURN')",
                {copy.table});
        const std::string restoreStates = PQgetvalue(states.get(), 0, 0);
        const std::string disableRules = PQgetvalue(states.get(), 0, 1);
        const auto owner = step.owner.empty() ? std::string("DB:Owner") : step.owner;
        run("ALTER TABLE " + copy.table + " DISABLE TRIGGER ALL");
        runScript(disableRules);
        run("GRANT USAGE ON SCHEMA " + schema_ + " TO " + identifier(owner));
        run("GRANT SELECT ON " + step.stage + " TO " + identifier(owner));
        runAs(owner, "INSERT INTO " + copy.table + " " + copy.columnList +
                         " OVERRIDING SYSTEM VALUE SELECT " + values + " FROM " + step.stage);
        run("DROP TABLE " + step.stage);
        run("REVOKE USAGE ON SCHEMA " + schema_ + " FROM " + identifier(owner));
        run("ALTER TABLE " + copy.table + " ENABLE TRIGGER ALL");
        runScript(restoreStates);
    }

    // Statements that the server built with format() from the catalog, one after another.
    void runScript(const std::string& script) {
        if (script.empty()) {
            return;
        }
        Result result(PQexec(conn_, script.c_str()));
        check(std::move(result), PGRES_COMMAND_OK);
    }

    PGconn* conn_;
    const BackupHeader& header_;
    std::ostream& err_;
    std::string schema_;
    std::map<std::string, bool> trusted_; // every role of the server: whether its code may run as DbSys
    std::map<std::string, std::string> settings_;
    std::vector<std::string> order_;
    std::string entryOwner_;
    std::size_t line_{1};
    std::size_t tables_{0};
    std::string staged_;
    CopyStatement stagedCopy_;
    std::string stagedOwner_;
    std::vector<Deferred> deferred_;
};

} // namespace

void loadDump(std::istream& dump, const BackupHeader& header, dbclient::pq::Endpoint endpoint,
              const std::string& password, std::ostream& err) {
    endpoint.password = password;
    auto session = dbclient::pq::openSession(endpoint);
    PQsetNoticeProcessor(
        session.get(), [](void*, const char*) {}, nullptr);
    dbclient::pq::exec(session.get(), "BEGIN");
    Loader loader(session.get(), header, err);
    DumpLexer lexer(
        {[&](std::string_view t) { loader.between(t); }, [&](std::string_view t) { loader.statement(t); },
         [&](std::string_view t) { loader.copyRow(t); }, [&](std::string_view t) { loader.copyEnd(t); }});
    char buffer[65536];
    while (dump) {
        dump.read(buffer, sizeof buffer);
        lexer.feed(std::string_view(buffer, static_cast<std::size_t>(dump.gcount())));
    }
    lexer.finish();
    loader.finish();
    dbclient::pq::exec(session.get(), "COMMIT");
}

} // namespace crk::admin
