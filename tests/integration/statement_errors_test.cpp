// The error numbers a failing statement carries, from a real server.
#include "support/dictionary_suite.h"

#include <gtest/gtest.h>
#include <memory>

namespace crk {
namespace {

// Runs statements that a real server must refuse and compares the numbers and text carried by the
// resulting dbclient::Error. The tests share one connection and the rows seeded at suite setup; a
// refused statement changes no rows, so each case meets the same data.
class StatementErrors : public test::DictionarySuite {
protected:
    static void SetUpTestSuite() {
        createDictionary(
            {"CREATE TABLE parent (id integer PRIMARY KEY, code char(2));\n"
             "CREATE TABLE child (id integer NOT NULL UNIQUE REFERENCES parent, n integer CHECK (n > 0));\n"
             "INSERT INTO parent VALUES (1, 'ab');\n"
             "INSERT INTO child VALUES (1, 1);\n"
             "CREATE ROLE nobody NOLOGIN;\n",
             "", "", "", ""});
        conn = open();
    }

    static void TearDownTestSuite() {
        conn.reset();
        // Static suite hooks are not virtual: this one hides the base's, which therefore has to be
        // called by name, after the connection is released.
        DictionarySuite::TearDownTestSuite();
    }

    static inline std::unique_ptr<dbclient::Connection> conn;
};

TEST_F(StatementErrors, EachConditionCarriesItsNumber) {
    // The constraint cases rest on the seeded rows: parent 1 is referenced by child 1, so deleting
    // it gives 5141, while child 7 has no parent and gives 7076. An SQLSTATE of R2531 comes back
    // as 2531; the syntax error and the division by zero both give 7200.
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
            // Does not leave the test, so the remaining cases still run.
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
        // An exact match: nothing may be added around the raised message.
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
    // The connection outlives this test, so later statements would otherwise run as nobody.
    conn->execute("RESET ROLE");
}

} // namespace
} // namespace crk
