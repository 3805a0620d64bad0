// What each principal of a finished register may do, logged in over a real connection: the users
// script's rights end to end, the tables' triggers and the procedures they call included.
#include "support/dictionary_suite.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace crk {
namespace {

class RightsMatrix : public test::DictionarySuite {
protected:
    static void SetUpTestSuite() {
        dbclient::Settings settings;
        settings.adminPassword = "admin-heslo";
        createDictionary(embeddedScripts(), settings);
        auto conn = open();
        conn->execute("INSERT INTO OcU (KodObce, OkrskyDef, IdAdresa) VALUES ('500011', 2, 0)");
        conn->execute("INSERT INTO CastiObc (IdCObce, NazCObce, cKU, LenAKU) VALUES ('0001', 'Stred', "
                      "'800001', FALSE)");
        conn->execute("INSERT INTO Adresy (IdObce, IdCObce, CisDomu) VALUES ('500011', '0001', 1)");
        conn->execute("CALL sp_CreateNewUser('editor', 'editor-heslo', TRUE, TRUE, FALSE)");
        conn->execute("CALL sp_CreateNewUser('reader', 'reader-heslo', FALSE, TRUE, FALSE)");
        conn->execute("CREATE ROLE outsider LOGIN PASSWORD 'outsider-heslo'");
    }

    // 'ok', or the SQLSTATE of the refusal; the action is undone either way.
    static std::string attempt(dbclient::Connection& conn, const std::string& sql) {
        conn.execute("BEGIN");
        std::string outcome = "ok";
        try {
            conn.execute(sql);
        } catch (const dbclient::Error& error) {
            outcome = error.sqlState();
        }
        conn.execute("ROLLBACK");
        return outcome;
    }
};

struct Action {
    const char* name;
    const char* sql;
};

const std::vector<Action> actions{
    {"read a table", "SELECT count(*) FROM Osoby"},
    {"write tables and their triggers",
     "DO $$ BEGIN "
     "INSERT INTO Osoby (RC1, RC2, Priezv, Meno, ObcanSR) VALUES ('900101', '0001', 'Nová', 'Eva', TRUE); "
     "INSERT INTO TP (RC1, RC2, IdAdresa, DatPrihl) SELECT '900101', '0001', min(IdAdresa), current_date "
     "FROM Adresy; END $$"},
    {"update a field", "UPDATE Adresy SET PSC = '01001'"},
    {"read a view", "SELECT count(*) FROM v_TP_PP_ZP_Je"},
    {"run a lookup", "SELECT * FROM GetUser()"},
    {"run a function", "SELECT CeleMeno('Nová', 'Eva', '', '', 3)"},
    {"run a registering procedure", "CALL sp_RA_Pobyty('900101', '0001')"},
    {"empty the register", "SELECT * FROM EmptyTables()"},
    {"administer users", "CALL sp_CreateNewUser('novy', 'n', FALSE, TRUE, FALSE)"},
    {"create a user directly", "CALL sp_CreateUser('novy2', 'n', '')"},
    {"create a table", "CREATE TABLE moja (a integer)"},
    {"read the register's copy of the code lists", "SELECT count(*) FROM statcis.Obce"},
    {"copy the code lists", "CALL statcis.refresh_code_lists()"},
};

// The link's target is absent in this suite: a principal with access to the link gets as far as
// the connection (08001), one without is refused (42501) before.
const char* readTheLink = "SELECT count(*) FROM LinkToStatCis.Obce";

TEST_F(RightsMatrix, EachPrincipalMayDoWhatItsRightsSay) {
    struct Principal {
        const char* user;
        const char* password;
        std::vector<const char*> expected; // one per action
        const char* link;
    };
    const char* ok = "ok";
    const char* denied = "42501";
    const std::vector<Principal> principals{
        {"Admin", "admin-heslo", {ok, ok, ok, ok, ok, ok, ok, ok, ok, ok, ok, ok, ok}, "08001"},
        {"editor", "editor-heslo", {ok, ok, ok, ok, ok, ok, ok, ok, denied, denied, ok, ok, denied}, "08001"},
        {"reader",
         "reader-heslo",
         {ok, denied, denied, ok, ok, ok, denied, denied, denied, denied, denied, ok, denied},
         "08001"},
        {"Public",
         "Lumira",
         {ok, denied, denied, ok, ok, ok, denied, denied, denied, denied, denied, ok, denied},
         "08001"},
    };
    for (const auto& principal : principals) {
        SCOPED_TRACE(principal.user);
        auto conn = login(principal.user, principal.password);
        for (std::size_t i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(attempt(*conn, actions[i].sql), principal.expected[i]) << actions[i].name;
        }
        EXPECT_EQ(attempt(*conn, readTheLink), principal.link) << "read the code lists";
    }
}

TEST_F(RightsMatrix, MembershipsAndStrangers) {
    auto admin = open();
    const auto groupsOf = [&](const std::string& user) {
        return admin->query(
            "SELECT string_agg(group_name, ',' ORDER BY group_name) FROM system.usergroupmembers "
            "WHERE user_name = $1",
            {user})[0][0];
    };
    EXPECT_EQ(groupsOf("Admin"), "DB:Admin,DB:Backup,DB:Public,Power");
    EXPECT_EQ(groupsOf("Public"), "DB:Public");
    EXPECT_EQ(groupsOf("editor"), "DB:Backup,DB:Public,Power");
    // A role of the server that is no principal of this dictionary does not get in.
    EXPECT_THROW(login("outsider", "outsider-heslo"), dbclient::Error);
}

} // namespace
} // namespace crk
