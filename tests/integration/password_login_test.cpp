// Passwords given to the system procedures are stored so that the same text logs in: the server
// prepares a password at login (SASLprep), and the stored verifier must come from the same text.
#include "support/dictionary_suite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crk {
namespace {

class PasswordLogin : public test::DictionarySuite {
protected:
    static void SetUpTestSuite() { createDictionary(embeddedScripts()); }

    static void logsIn(const std::string& user, const std::string& password) {
        EXPECT_EQ(login(user, password)->query("SELECT session_user")[0][0], user);
    }
};

TEST_F(PasswordLogin, EveryPasswordLogsInAsGiven) {
    struct Case {
        const char* user;
        std::string password;
    };
    const std::vector<Case> cases{
        {"pwd_plain", "tajné heslo"},
        {"pwd_soft_hyphen", "ab\u00ADcd"},           // dropped by the preparation
        {"pwd_no_break_space", "ab\u00A0cd"},        // a space
        {"pwd_ligature", "\uFB01le"},                // "fi" after normalisation
        {"pwd_control", std::string("x\x01") + "é"}, // prohibited: the raw bytes count
        {"pwd_right_to_left", "\u05D0b"},            // a broken bidirectional rule: raw bytes
    };
    auto admin = open();
    for (const auto& c : cases) {
        admin->query("CALL sp_CreateUser($1, $2, '')", {c.user, c.password});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_NO_THROW(logsIn(c.user, c.password));
    }
    // A password changed later behaves the same.
    admin->query("CALL sp_ModifyUserProperty('pwd_plain', 'USER_PASSWORD', $1)",
                 {std::string("nové\u00ADheslo")});
    EXPECT_NO_THROW(logsIn("pwd_plain", "nové\u00ADheslo"));
    EXPECT_NO_THROW(logsIn("pwd_plain", "novéheslo"));
}

} // namespace
} // namespace crk
