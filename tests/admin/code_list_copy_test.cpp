// The register's copy of the code lists (schema statcis) follows the code-list dictionary's load
// stamp: a reload reaches the views once statcis.refresh_code_lists runs (an administrator's CALL, or
// crkorlan-admin start), an unchanged stamp copies nothing, unreachable code lists change nothing and
// the caller's work goes on, and only administrators may call it.
#include "admin_support.h"
#include "dbclient/connection.h"
#include "dbclient/error.h"
#include "dbclient/local_instance.h"
#include "support/dictionary_suite.h"
#include "support/registration.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crk {
namespace {

using ::testing::HasSubstr;

// A reload of the municipalities (load_code_lists with the Obce list only, as crkorlan-statcis loads a
// CSV file), Gabčíkovo named `name`, every other row and column as it was.
constexpr const char* reloadMunicipalities = R"SQL(
SELECT load_code_lists(jsonb_build_object('Obce', jsonb_build_object(
    'source', 'Obce.csv',
    'columns', '["IdObce", "NazPlS", "NazSkS", "NazPlN", "IdMatr", "PSC", "IdOkres", "IdKraj", "Id2303", "Mesto1", "DatKP"]'::jsonb,
    'rows', (SELECT jsonb_agg(jsonb_build_array(n, jsonb_build_array(
                 rtrim(IdObce), CASE WHEN IdObce = '501522' THEN $1 ELSE rtrim(NazPlS) END, coalesce(rtrim(NazSkS), ''),
                 coalesce(rtrim(NazPlN), ''), coalesce(rtrim(IdMatr), ''), coalesce(rtrim(PSC), ''),
                 coalesce(rtrim(IdOkres), ''), coalesce(rtrim(IdKraj), ''), coalesce(rtrim(Id2303), ''),
                 coalesce(rtrim(Mesto1), ''), coalesce(DatKP::text, ''))))
               FROM (SELECT o.*, row_number() OVER (ORDER BY IdObce) + 1 AS n FROM Obce o) o))))
)SQL";

class CodeListCopy : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        reg = test::makeRegister(true).release();
        auto conn = open();
        conn->executeBatch("INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('501522', 2, 0);"
                           "INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred');");
        const auto address = conn->query("INSERT INTO Adresy (IdObce, IdCObce, CisDomu) "
                                         "VALUES ('501522', '0001', 7) RETURNING IdAdresa")[0][0];
        conn->execute(test::permanentRegistration("600101", "0001", "Kópia", address.value_or("0")));
    }
    static void TearDownTestSuite() {
        dbclient::local::stopIdleInstances();
        delete reg;
        reg = nullptr;
    }

    static std::unique_ptr<dbclient::Connection> open() {
        auto conn = std::make_unique<dbclient::Connection>(test::administrator(reg->path, reg->settings));
        conn->connect();
        return conn;
    }

    static void reload(const std::string& name) {
        dbclient::Connection codeLists(
            test::administrator((reg->dir / "StatCis.add").string(), reg->settings));
        codeLists.connect();
        codeLists.query(reloadMunicipalities, {name});
    }

    // The municipality's name as v_StatCis_Obce and v_TP (the resident's) give it.
    static std::string names(dbclient::Connection& conn) {
        const auto row = conn.query("SELECT (SELECT rtrim(Obec) FROM v_StatCis_Obce WHERE idObce = '501522') "
                                    "|| ' / ' || (SELECT rtrim(Obec) FROM v_TP WHERE RC1 = '600101')")[0];
        return row[0].value_or("NULL");
    }

    // Where the copy's rows lie: a copy writes them anew.
    static std::string copiedRows(dbclient::Connection& conn) {
        return conn.query("SELECT string_agg(ctid::text, ',' ORDER BY IdObce) FROM statcis.Obce")[0][0]
            .value_or("");
    }

    static inline test::Register* reg = nullptr;
};

TEST_F(CodeListCopy, AReloadReachesTheViewsByTheRoutineAndByStartAndAnUnchangedStampCopiesNothing) {
    auto conn = open();
    EXPECT_EQ(names(*conn), "Gabčíkovo / Gabčíkovo") << "the creation copied the code lists";

    reload("Gabčíkovo pri Dunaji");
    EXPECT_EQ(names(*conn), "Gabčíkovo / Gabčíkovo") << "the views read the copy, not the link";
    conn->execute("CALL statcis.refresh_code_lists()");
    EXPECT_EQ(names(*conn), "Gabčíkovo pri Dunaji / Gabčíkovo pri Dunaji");

    const auto rows = copiedRows(*conn);
    const auto copiedAt = conn->query("SELECT copied_at::text FROM statcis.copied")[0][0];
    conn->execute("CALL statcis.refresh_code_lists()");
    EXPECT_EQ(copiedRows(*conn), rows) << "the same stamp copies nothing";
    EXPECT_EQ(conn->query("SELECT copied_at::text FROM statcis.copied")[0][0], copiedAt);
    conn->close();

    reload("Gabčíkovo nad Dunajom");
    dbclient::local::stopIdleInstances();
    const auto started = test::admin(*reg, {"start", reg->path});
    ASSERT_EQ(started.exitCode, 0) << started.err;
    EXPECT_EQ(started.err, "");
    const auto read =
        test::psql(*reg, test::firstLine(started.out), "SELECT rtrim(Obec) FROM v_TP WHERE RC1 = '600101'");
    EXPECT_EQ(read.out, "Gabčíkovo nad Dunajom\n") << read.err;
    ASSERT_EQ(test::admin(*reg, {"stop", reg->path}).exitCode, 0);
}

// With the code-list dictionary gone (its file moved away), the routine changes nothing, says so in
// Slovak, and the caller's transaction goes on; crkorlan-admin start starts the register all the same.
TEST_F(CodeListCopy, UnreachableCodeListsChangeNothingAndTheCallerGoesOn) {
    dbclient::local::stopIdleInstances();
    if (dbclient::local::isRunning(reg->dir / "StatCis.pgdata")) {
        dbclient::local::stop(reg->dir / "StatCis.pgdata"); // still held by the register's link session
    }
    const auto codeLists = reg->dir / "StatCis.add";
    const auto away = reg->dir / "StatCis.add.away";
    std::filesystem::rename(codeLists, away);
    {
        auto conn = open();
        const auto before = names(*conn) + copiedRows(*conn);
        conn->execute("BEGIN");
        conn->execute("UPDATE CastiObc SET NazCObce = 'Centrum' WHERE IdCObce = '0001'");
        conn->execute("CALL statcis.refresh_code_lists()");
        conn->execute("COMMIT");
        EXPECT_EQ(names(*conn) + copiedRows(*conn), before);
        EXPECT_EQ(conn->query("SELECT rtrim(NazCObce) FROM CastiObc")[0][0].value_or(""), "Centrum")
            << "the caller's work is committed";
    }
    dbclient::local::stopIdleInstances();
    const auto started = test::admin(*reg, {"start", reg->path});
    EXPECT_EQ(started.exitCode, 0) << started.err;
    EXPECT_THAT(started.err, HasSubstr("Číselníky sa do registra neskopírovali"));
    EXPECT_EQ(test::admin(*reg, {"stop", reg->path}).exitCode, 0);
    std::filesystem::rename(away, codeLists);
}

// Only DbSys and the administrators (DB:Admin) copy; any other principal is refused, also one that
// may read everything.
TEST_F(CodeListCopy, OnlyAdministratorsMayCallTheRoutine) {
    test::administer(reg->path, "CALL sp_CreateUser('Referent', 'referent-heslo', '');"
                                "CALL sp_CreateUser('Spravca', 'spravca-heslo', '');"
                                "CALL sp_AddUserToGroup('Spravca', 'DB:Admin');"
                                "CALL sp_CreateUser('Zaloha', 'zaloha-heslo', '');"
                                "CALL sp_AddUserToGroup('Zaloha', 'DB:Backup');");
    struct Case {
        const char* user;
        const char* password;
        bool allowed;
    };
    for (const Case& c : {Case{"Referent", "referent-heslo", false}, Case{"Zaloha", "zaloha-heslo", false},
                          Case{"Spravca", "spravca-heslo", true}}) {
        auto params = test::administrator(reg->path, reg->settings);
        params.username = c.user;
        params.password = c.password;
        dbclient::Connection conn(params);
        conn.connect();
        EXPECT_EQ(conn.query("SELECT count(*) FROM statcis.Obce")[0][0].value_or(""), "6")
            << c.user << " reads the copy";
        try {
            conn.execute("CALL statcis.refresh_code_lists()");
            EXPECT_TRUE(c.allowed) << c.user << " called it";
        } catch (const dbclient::Error& error) {
            EXPECT_FALSE(c.allowed) << c.user << ": " << error.what();
            EXPECT_EQ(error.sqlState(), "42501") << c.user;
        }
        try {
            conn.execute("DELETE FROM statcis.Obce");
            ADD_FAILURE() << c.user << " wrote the copy";
        } catch (const dbclient::Error& error) {
            EXPECT_EQ(error.sqlState(), "42501") << c.user;
        }
    }
}

} // namespace
} // namespace crk
