// The error numbers a failing statement carries, from a real server.
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>

namespace crk {
namespace {

class StatementErrors : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<test::TempFolder>();
        config = std::make_unique<test::ScopedConfigDir>(dir->path() / "cfg");
        CreationRequest request;
        request.cesta = (dir->path() / "Obec.add").string();
        request.scripts = {
            "CREATE TABLE parent (id integer PRIMARY KEY, code char(2));\n"
            "CREATE TABLE child (id integer NOT NULL UNIQUE REFERENCES parent, n integer CHECK (n > 0));\n"
            "INSERT INTO parent VALUES (1, 'ab');\n"
            "INSERT INTO child VALUES (1, 1);\n"
            "CREATE ROLE nobody NOLOGIN;\n",
            "", "", "", ""};
        test::RecordingObserver page;
        ASSERT_EQ(runCreation(request, page), CreationOutcome::Created);
        dbclient::ConnectionParams params;
        params.databasePath = request.cesta;
        params.username = "DbSys";
        params.password = request.settings.administratorPassword;
        conn = std::make_unique<dbclient::Connection>(params);
        conn->connect();
    }

    static void TearDownTestSuite() {
        conn.reset();
        config.reset();
        dir.reset();
    }

    static inline std::unique_ptr<test::TempFolder> dir;
    static inline std::unique_ptr<test::ScopedConfigDir> config;
    static inline std::unique_ptr<dbclient::Connection> conn;
};

TEST_F(StatementErrors, EachConditionCarriesItsNumber) {
    const struct {
        const char* statement;
        std::uint32_t number;
    } cases[] = {
        {"INSERT INTO child VALUES (NULL, 1)", 5147},
        {"INSERT INTO parent VALUES (1, 'cd')", 7057},
        {"INSERT INTO child VALUES (7, 1)", 7076},
        {"DELETE FROM parent", 5141},
        {"UPDATE child SET n = 0", 5148},
        {"INSERT INTO parent VALUES (2, 'abc')", 2208},
        {"SELECT nothing FROM parent", 2121},
        {"SELECT * FROM nothing", 2122},
        {"DO $$ BEGIN RAISE EXCEPTION USING ERRCODE = 'R2531', MESSAGE = 'Odmietnuté'; END $$", 2531},
        {"SELEC 1", 7200},
        {"SELECT 1 / 0", 7200},
    };
    for (const auto& c : cases) {
        try {
            conn->execute(c.statement);
            ADD_FAILURE() << c.statement << " succeeded";
        } catch (const dbclient::Error& error) {
            EXPECT_EQ(error.sqlErrorCode(), c.number) << c.statement << ": " << error.what();
            EXPECT_EQ(error.clientErrorCode(), 7200u) << c.statement;
        }
    }
}

TEST_F(StatementErrors, ARefusalKeepsItsTextAndAPermissionDenialIs7087) {
    try {
        conn->execute("DO $$ BEGIN RAISE EXCEPTION USING ERRCODE = 'R2543', MESSAGE = 'Osoba už má trvalý "
                      "pobyt'; END $$");
        FAIL();
    } catch (const dbclient::Error& error) {
        EXPECT_STREQ(error.what(), "Osoba už má trvalý pobyt");
        EXPECT_EQ(error.sqlState(), "R2543");
    }
    conn->execute("SET ROLE nobody");
    try {
        conn->execute("SELECT * FROM parent");
        FAIL();
    } catch (const dbclient::Error& error) {
        EXPECT_EQ(error.sqlErrorCode(), 7087u);
    }
    conn->execute("RESET ROLE");
}

} // namespace
} // namespace crk
