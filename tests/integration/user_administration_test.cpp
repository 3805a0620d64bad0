// The register's user administration (sp_CreateNewUser, sp_UpdateUser) as the register application
// uses it: the users it creates log in with the password given, with the rights their flags give, and
// a disabled user cannot log in.
#include "support/dictionary_suite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace crk {
namespace {

class UserAdministration : public test::DictionarySuite {
protected:
    static void SetUpTestSuite() { createDictionary(embeddedScripts()); }

    // 'ok', or the SQLSTATE of the refusal.
    static std::string outcome(dbclient::Connection& conn, const std::string& sql) {
        try {
            conn.execute(sql);
            return "ok";
        } catch (const dbclient::Error& e) {
            return e.sqlState();
        }
    }
};

// Names and passwords with quotes, semicolons and Slovak letters reach the server as they stand.
TEST_F(UserAdministration, CreatedUsersLogInWithTheirPasswordAndTheRightsOfTheirFlags) {
    const std::string editor = "o'Brien; \"Šéf\" --";
    const std::string editorPassword = "he'slo; \"ľšč\" --";
    const std::string reader = "Čitateľ";
    const std::string readerPassword = "čítam 'len'";
    auto admin = open();
    admin->query("CALL sp_CreateNewUser($1, $2, TRUE, FALSE, FALSE)", {editor, editorPassword});
    admin->query("CALL sp_CreateNewUser($1, $2, FALSE, TRUE, FALSE)", {reader, readerPassword});

    auto asEditor = login(editor, editorPassword);
    EXPECT_EQ(asEditor->query("SELECT session_user")[0][0], editor);
    EXPECT_EQ(asEditor->query("SELECT pg_has_role(session_user, 'Power', 'MEMBER') "
                              "AND pg_has_role(session_user, 'DB:Backup', 'MEMBER')")[0][0],
              std::optional<std::string>("t"));
    EXPECT_EQ(outcome(*asEditor, "INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0001', 'Stred')"), "ok");

    auto asReader = login(reader, readerPassword);
    EXPECT_EQ(asReader->query("SELECT count(*) FROM CastiObc")[0][0], std::optional<std::string>("1"));
    EXPECT_EQ(outcome(*asReader, "INSERT INTO CastiObc (IdCObce, NazCObce) VALUES ('0002', 'Iná')"), "42501");

    EXPECT_THROW(login(editor, "he'slo"), dbclient::Error) << "another password";
    EXPECT_TRUE(admin->query("SELECT to_regclass('osoby') IS NOT NULL")[0][0] ==
                std::optional<std::string>("t"));
}

TEST_F(UserAdministration, DisabledUsersCannotLogInUntilEnabled) {
    auto admin = open();
    admin->query("CALL sp_CreateNewUser($1, $2, FALSE, FALSE, TRUE)",
                 {std::string("Zakázaný"), std::string("x1")});
    EXPECT_THROW(login("Zakázaný", "x1"), dbclient::Error);

    admin->query("CALL sp_UpdateUser($1, NULL, NULL, FALSE)", {std::string("  zakÁzaný ")});
    EXPECT_NO_THROW(login("Zakázaný", "x1"));

    admin->query("CALL sp_UpdateUser($1, TRUE, NULL, TRUE)", {std::string("ZAKÁZANÝ")});
    EXPECT_THROW(login("Zakázaný", "x1"), dbclient::Error);
    EXPECT_EQ(admin->query("SELECT pg_has_role('Zakázaný', 'Power', 'MEMBER')")[0][0],
              std::optional<std::string>("t"));
}

} // namespace
} // namespace crk
