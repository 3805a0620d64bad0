// What a principal that may only read (the user Public, logged in over a real connection) can hold
// while the register's editors work: it takes every lock it can and leaves its transaction open, and
// the editors' numbering goes on; emptying a table that it still reads gives up at once with a
// message. Every editor statement runs under a statement timeout set here, so that a wait that never
// ends fails the test instead of hanging it (the timeout is a bound, never a measurement).
#include "dbclient/pq_session.h"
#include "support/dictionary_suite.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace crk {
namespace {

constexpr const char* publicPassword = "verejne-heslo";
constexpr const char* editorPassword = "editor-heslo";

class HeldLocks : public test::DictionarySuite {
protected:
    static void SetUpTestSuite() {
        dbclient::Settings settings;
        settings.publicPassword = publicPassword;
        createDictionary(embeddedScripts(), settings);
        auto conn = open();
        conn->execute("INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0)");
        conn->execute("INSERT INTO CastiObc (IdCObce, NazCObce, cKU, LenAKU) VALUES ('0001', 'Stred', "
                      "'800001', FALSE)");
        conn->execute("INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES "
                      "('610001', '0001', 'Prvý', 'Ján', TRUE)");
        conn->query("CALL sp_CreateNewUser('editor', $1, TRUE, FALSE, FALSE)", {std::string(editorPassword)});
    }

    // An editor's session whose every statement gives up after 30 seconds.
    static std::unique_ptr<dbclient::Connection> editor() {
        auto conn = login("editor", editorPassword);
        conn->execute("SET statement_timeout = '30s'");
        return conn;
    }

    // 'ok', or the SQLSTATE and message of the refusal.
    static std::string outcome(dbclient::Connection& conn, const std::string& sql) {
        try {
            conn.execute(sql);
            return "ok";
        } catch (const dbclient::Error& e) {
            return e.sqlState() + " " + e.what();
        }
    }
};

// Public holds the former advisory keys of the address and report numbering at session level, reads
// the numbered tables and asks for a report number inside a transaction it leaves open, and tries to
// lock the numbering rows (refused). An editor then inserts an address and registers with a report
// number, without waiting for the reader.
TEST_F(HeldLocks, AReaderHoldingWhatItCanStopsNoEditor) {
    auto reader = login("Public", publicPassword);
    reader->execute("SELECT pg_advisory_lock(hashtext('crkorlan.Adresy.IdAdresa'))");
    reader->execute("SELECT pg_advisory_lock(hashtext('crkorlan.Stahov.PorCis'), 2033)");
    EXPECT_EQ(outcome(*reader, "SELECT FROM system.numbering_locks FOR UPDATE").substr(0, 5), "42501");
    reader->execute("BEGIN");
    reader->execute("LOCK TABLE Adresy, TP, VyradTP, VyradUM, Budovy IN ACCESS SHARE MODE");
    EXPECT_EQ(reader->query("SELECT Get_New_Stahov_PorCis('2033-05-01')")[0][0],
              std::optional<std::string>("1"));
    // The reader's transaction now stays open and idle.

    auto writer = editor();
    writer->execute("BEGIN");
    const auto address =
        writer->query("INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1) "
                      "RETURNING IdAdresa")[0][0];
    ASSERT_TRUE(address);
    const auto number = writer->query("SELECT Get_New_Stahov_PorCis('2033-05-01')")[0][0];
    EXPECT_EQ(number, std::optional<std::string>("1"));
    writer->execute("INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl, PorCis) VALUES ('610001', '0001', " +
                    *address + ", '2033-05-01', " + number.value_or("NULL") + ")");
    writer->execute("COMMIT");
    reader->execute("ROLLBACK");
    EXPECT_EQ(reader->query("SELECT Get_New_Stahov_PorCis('2033-06-01')")[0][0],
              std::optional<std::string>("2"))
        << "the editor's number was written";
}

// Emptying a table that a reader's open transaction still reads would queue every other session
// behind it: sp_ZapTable and EmptyTables give up with their message instead.
TEST_F(HeldLocks, EmptyingATableThatIsReadGivesUpWithAMessage) {
    auto reader = login("Public", publicPassword);
    reader->execute("BEGIN");
    reader->execute("SELECT count(*) FROM Budovy");
    auto writer = editor();
    EXPECT_EQ(
        outcome(*writer, "CALL sp_ZapTable('Budovy')"),
        "55P03 Tabuľku budovy teraz nemožno vyprázdniť: pracuje s ňou iné spojenie. Skúste to znova neskôr.");
    EXPECT_EQ(outcome(*writer, "SELECT * FROM EmptyTables()"),
              "55P03 Register teraz nemožno vyprázdniť: s jeho údajmi pracuje iné spojenie. Skúste to znova "
              "neskôr.");
    EXPECT_EQ(outcome(*writer, "SELECT count(*) FROM Budovy"), "ok") << "nobody queued behind the refusal";
    reader->execute("ROLLBACK");
    EXPECT_EQ(outcome(*writer, "CALL sp_ZapTable('Budovy')"), "ok");
}

// A session of anybody but DbSys ends once its transaction has been idle for 5 minutes.
TEST_F(HeldLocks, IdleTransactionsAreBoundedForEverybodyButDbSys) {
    const auto bound = [](dbclient::Connection& conn) {
        return conn.query("SHOW idle_in_transaction_session_timeout")[0][0].value_or("");
    };
    EXPECT_EQ(bound(*login("Public", publicPassword)), "5min");
    EXPECT_EQ(bound(*editor()), "5min");
    EXPECT_EQ(bound(*open()), "0");
}

// A client's lo_import makes the large object through the server's lo_creat or lo_create, which
// nobody but DbSys may call.
TEST_F(HeldLocks, AReaderCannotImportALargeObject) {
    const auto where =
        open()->query("SELECT current_setting('unix_socket_directories'), current_database()")[0];
    dbclient::pq::Endpoint endpoint;
    endpoint.host = where[0].value_or("");
    endpoint.port = "5432";
    endpoint.database = where[1].value_or("");
    endpoint.user = "Public";
    endpoint.password = publicPassword;
    auto session = dbclient::pq::openSession(endpoint);
    test::TempFolder folder;
    const auto file = folder.path() / "velky.bin";
    std::ofstream(file) << std::string(4096, 'x');
    dbclient::pq::exec(session.get(), "BEGIN");
    EXPECT_EQ(lo_import(session.get(), file.c_str()), InvalidOid);
    EXPECT_NE(std::string(PQerrorMessage(session.get())).find("permission denied"), std::string::npos)
        << PQerrorMessage(session.get());
}

} // namespace
} // namespace crk
