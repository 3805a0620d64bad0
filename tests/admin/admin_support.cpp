/*
 * Builds a register through the real creation code in a temporary folder and lets tests work on it
 * from two sides. makeRegister comes first; admin and psql then run separate programs in the
 * register's folder, while tableChecksums and administer open an administrator connection from the
 * test process itself.
 */
#include "admin_support.h"

#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/local_instance.h"
#include "statcis/statcis_creation.h"
#include "support/dictionary_suite.h"
#include "support/recording_observer.h"

#include <gtest/gtest.h>
#include <sstream>

namespace crk::test {

// The checks are EXPECT, not ASSERT, because gtest's ASSERT macros need a function returning void.
// After a failed creation the caller therefore still gets a register.
std::unique_ptr<Register> makeRegister(bool withCodeLists) {
    auto reg = std::make_unique<Register>();
    if (withCodeLists) {
        statcis::StatcisRequest codeLists;
        codeLists.dictionaryPath = (reg->dir / "StatCis.add").string();
        std::ostringstream out;
        EXPECT_EQ(statcis::createCodeListDictionary(codeLists, out, out), statcis::StatcisOutcome::Created)
            << out.str();
    }
    CreationRequest request;
    request.cesta = reg->path;
    RecordingObserver page;
    EXPECT_EQ(runCreation(request, page), CreationOutcome::Created)
        << (page.memo.empty() ? "" : page.memo[0]);
    // As the creation leaves them: stopped, for the programs under test to start.
    dbclient::local::stopIdleInstances();
    return reg;
}

Finished admin(const Register& reg, const std::vector<std::string>& args, const Environment& environment) {
    return runProgram(CRK_ADMIN_PATH, args, reg.dir.path(), environment);
}

Finished psql(const Register& reg, const std::string& connection, const std::string& sql) {
    // -X keeps a user's psqlrc from altering the output, and ON_ERROR_STOP turns a failed
    // statement into a failing exit code.
    return runProgram("psql", {"-X", "-At", "-v", "ON_ERROR_STOP=1", connection, "-c", sql}, reg.dir.path(),
                      {{"PGPASSWORD", reg.settings.administratorPassword}});
}

std::string tableChecksums(const std::string& path) {
    dbclient::Connection conn(administrator(path));
    conn.connect();
    std::string sums;
    for (const auto& table : conn.query(
             "SELECT c.oid::regclass::text FROM pg_class c JOIN pg_namespace n "
             "ON n.oid = c.relnamespace WHERE c.relkind = 'r' AND n.nspname IN "
             "('public', 'system', 'statcis') AND c.relname NOT IN ('principals', 'creation', 'links') "
             "ORDER BY 1")) {
        // Rows are sorted by their own text, so physical order, which a restore may change, does
        // not alter the sum. For an empty table string_agg gives NULL; coalesce keeps md5 from
        // returning NULL, which is dereferenced below.
        const auto row =
            conn.query("SELECT count(*), md5(coalesce(string_agg(t::text, '|' ORDER BY t::text), '')) "
                       "FROM " +
                       *table[0] + " t")[0];
        sums += *table[0] + " " + *row[0] + " " + *row[1] + "\n";
    }
    // Role oids can differ between servers, hence the join to role names.
    sums += *conn.query(
        "SELECT string_agg(r.rolname || ' ' || p.kind || ' ' || p.description, ', ' "
        "ORDER BY r.rolname) FROM system.principals p JOIN pg_roles r ON r.oid = p.role_oid")[0][0];
    return sums;
}

void administer(const std::string& path, const std::string& script) {
    dbclient::Connection conn(administrator(path));
    conn.connect();
    conn.executeBatch(script);
}

std::string firstLine(const std::string& text) {
    // Without a line end find returns npos, and substr then gives the whole text.
    return text.substr(0, text.find('\n'));
}

} // namespace crk::test
