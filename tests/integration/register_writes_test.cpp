// Writes to a register made by the real creation sequence, as its application makes them through
// several sessions and inside transactions.
#include "dbclient/local_instance.h"
#include "support/dictionary_suite.h"
#include "support/registration.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>
#include <string>

namespace crk {
namespace {

class RegisterWrites : public test::DictionarySuite {
protected:
    static void SetUpTestSuite() {
        createDictionary(embeddedScripts());
        auto conn = open();
        conn->execute("INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0)");
        conn->execute("INSERT INTO CastiObc (IdCObce, NazCObce, cKU, LenAKU) VALUES ('0001', 'Stred', "
                      "'800001', FALSE)");
    }
};

// "Greatest plus 1" is serialized: the second session waits and takes the next number instead of
// being refused by the key.
TEST_F(RegisterWrites, ConcurrentAddressesGetDistinctIdentifiers) {
    auto first = open();
    auto second = open();
    const char* insert = "INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1) "
                         "RETURNING IdAdresa";
    first->execute("BEGIN");
    const auto firstId = first->query(insert)[0][0];
    auto concurrent = std::async(std::launch::async, [&] {
        second->execute("BEGIN");
        auto id = second->query(insert)[0][0];
        second->execute("COMMIT");
        return id;
    });
    EXPECT_EQ(concurrent.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    first->execute("COMMIT");
    const auto secondId = concurrent.get();
    ASSERT_TRUE(firstId && secondId);
    EXPECT_EQ(std::stoi(*secondId), std::stoi(*firstId) + 1);
}

// Report numbers are serialized per year: a second registration in the same year waits for the
// first one's transaction and takes the next number, although the first one's row is not yet
// written when the second one asks.
TEST_F(RegisterWrites, ConcurrentRegistrationsGetDistinctReportNumbers) {
    auto setup = open();
    const auto address =
        setup->query("INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 70) "
                     "RETURNING IdAdresa")[0][0];
    ASSERT_TRUE(address);
    setup->execute("INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES "
                   "('600001', '0001', 'Prvý', 'Ján', TRUE), ('600002', '0002', 'Druhý', 'Ján', TRUE)");
    const auto registration = [&](dbclient::Connection& conn, const char* rc1, const char* rc2) {
        conn.execute("BEGIN");
        auto number = conn.query("SELECT Get_New_Stahov_PorCis('2031-05-01')")[0][0];
        conn.execute("INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl, PorCis) VALUES ('" + std::string(rc1) +
                     "', '" + rc2 + "', " + *address + ", '2031-05-01', " + number.value_or("NULL") + ")");
        return number;
    };
    auto first = open();
    auto second = open();
    const auto firstNumber = registration(*first, "600001", "0001");
    auto concurrent = std::async(std::launch::async, [&] {
        auto number = registration(*second, "600002", "0002");
        second->execute("COMMIT");
        return number;
    });
    EXPECT_EQ(concurrent.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    first->execute("COMMIT");
    const auto secondNumber = concurrent.get();
    ASSERT_TRUE(firstNumber && secondNumber);
    EXPECT_EQ(*firstNumber, "1");
    EXPECT_EQ(std::stoi(*secondNumber), std::stoi(*firstNumber) + 1);
}

// sp_RA_TP numbers the report through the year's lock inside its own subtransaction: the lock outlives
// the subtransaction, so a registration at the same moment waits for the first one's transaction and
// takes the next number. A refused registration reaches the client with the refusal's own SQLSTATE and
// number, and leaves nothing (not the person it wrote first).
TEST_F(RegisterWrites, ConcurrentPermanentRegistrationsGetDistinctReportNumbers) {
    auto setup = open();
    const auto address =
        setup->query("INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 71) "
                     "RETURNING IdAdresa")[0][0];
    ASSERT_TRUE(address);
    const auto registration = [](const std::string& rc1, const std::string& rc2, const std::string& at) {
        return test::permanentRegistration(rc1, rc2, "Súčasný", at);
    };
    auto first = open();
    auto second = open();
    first->execute("BEGIN");
    first->execute(registration("600011", "0001", *address));
    auto concurrent =
        std::async(std::launch::async, [&] { second->execute(registration("600012", "0002", *address)); });
    EXPECT_EQ(concurrent.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    first->execute("COMMIT");
    concurrent.get();
    const auto numbers = setup->query("SELECT string_agg(PorCis::text, ',' ORDER BY RC1) FROM TP "
                                      "WHERE RC1 IN ('600011', '600012')")[0][0];
    EXPECT_EQ(numbers.value_or(""), "1,2");
    try {
        setup->execute(registration("600013", "0003", "9999"));
        FAIL() << "a residence at an address that does not exist was stored";
    } catch (const dbclient::Error& error) {
        EXPECT_EQ(error.sqlState(), "23503");
        EXPECT_EQ(error.sqlErrorCode(), 7076u);
    }
    EXPECT_EQ(setup->query("SELECT count(*) FROM Osoby WHERE RC1 = '600013'")[0][0].value_or(""), "0");
}

// A rule's own message comes back also when the violation happens inside an open transaction.
TEST_F(RegisterWrites, ARulesMessageComesBackInsideATransaction) {
    auto conn = open();
    conn->execute("BEGIN");
    try {
        conn->execute("INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0009', 1)");
        FAIL() << "an address in a missing part of the municipality was stored";
    } catch (const dbclient::Error& error) {
        EXPECT_EQ(error.sqlErrorCode(), 7076u);
        EXPECT_STREQ(error.what(), "Adresy_CastiObc: Chyba (Primary Key Violation)");
    }
    conn->execute("ROLLBACK");
}

// A session of the administrator through libpq alone, so that an error's text is the server's.
struct RawSession {
    PGconn* conn;
    explicit RawSession(const dbclient::ConnectionParams& administrator) {
        const auto dictionary = std::filesystem::path(administrator.databasePath);
        const auto host =
            dbclient::local::socketDirectoryFor(dictionary.parent_path() / "Obec.pgdata").string();
        const auto port = std::to_string(dbclient::local::port);
        const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char* values[] = {host.c_str(), port.c_str(), "obec", "DbSys", administrator.password.c_str(),
                                nullptr};
        conn = PQconnectdbParams(keys, values, 0);
    }
    ~RawSession() { PQfinish(conn); }
    RawSession(const RawSession&) = delete;
    RawSession& operator=(const RawSession&) = delete;
    // "" when the statement succeeds, else "<SQLSTATE> <message>".
    std::string run(const std::string& sql) {
        PGresult* result = PQexec(conn, sql.c_str());
        std::string outcome;
        if (PQresultStatus(result) == PGRES_FATAL_ERROR) {
            outcome = std::string(PQresultErrorField(result, PG_DIAG_SQLSTATE)) + " " +
                      PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
        }
        PQclear(result);
        return outcome;
    }
};

// The rules' texts come from the server to every client, and under concurrency the rules hold as
// the foreign keys hold them: a writer of a child waits for a parent being deleted and then gets the
// rule's text, or passes when the delete is rolled back; a delete of a parent waits for a child being
// written and then gets the cascade text.
TEST_F(RegisterWrites, RulesTextsComeFromTheServerAndHoldUnderConcurrency) {
    struct Race {
        const char* setup;
        const char* first;  // inside a transaction left open
        const char* second; // waits for the first one's transaction
        const char* end;    // of the first one's transaction
        const char* outcome;
    };
    const Race races[] = {
        {"INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0002', 'Juh')",
         "DELETE FROM CastiObc WHERE IdCObce = '0002'",
         "INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0002', 2)", "COMMIT",
         "23503 Adresy_CastiObc: Chyba (Primary Key Violation)"},
        {"INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0003', 'Sever')",
         "DELETE FROM CastiObc WHERE IdCObce = '0003'",
         "INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0003', 3)", "ROLLBACK", ""},
        {"INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0004', 'Západ')",
         "INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0004', 4)",
         "DELETE FROM CastiObc WHERE IdCObce = '0004'", "COMMIT",
         "23503 Adresy_CastiObc: Chyba pri kaskad. aktualizacii"},
        {"INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0005', 'Východ')",
         "INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0005', 5)",
         "DELETE FROM CastiObc WHERE IdCObce = '0005'", "ROLLBACK", ""},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.second);
        RawSession first(params);
        RawSession second(params);
        ASSERT_EQ(first.run(race.setup), "");
        ASSERT_EQ(first.run("BEGIN"), "");
        ASSERT_EQ(first.run(race.first), "");
        auto concurrent = std::async(std::launch::async, [&] { return second.run(race.second); });
        EXPECT_EQ(concurrent.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
        ASSERT_EQ(first.run(race.end), "");
        EXPECT_EQ(concurrent.get(), race.outcome);
    }
}

} // namespace
} // namespace crk
