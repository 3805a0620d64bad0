// A register dictionary whose table script is made of the original's kind of statements (index tags,
// table and field properties, a referential rule, the link), beside a code-list dictionary made by
// crkorlan-statcis in the folder above: what its clients see through libpq.
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "statcis/statcis_creation.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace crk {
namespace {

// The raw string passes quotes and the backslash to the server unchanged. The tests below depend
// on its values: IdUlica must lie between 0001 and 9999 and not be null, both under one message.
// The tripled quotes around that message make single quotes part of the text, which is why the
// test expects them back. The passwords are read with current_setting, so none is written here.
constexpr const char* tableScript = R"sql(
CALL sp_ModifyDatabase('Version_Major', '1');
CALL sp_ModifyDatabase('Version_Minor', '2');
CALL sp_ModifyDatabase('Encrypt_Table_Password', current_setting('crkorlan.administrator_password'));
CREATE TABLE Ulice (IdUlica char(4), NazUlica char(30));
CALL sp_CreateIndex90('Ulice', 'Ulice.adi', 'IDULICA', 'IdUlica', '', 2051, 512, '');
CALL sp_CreateIndex90('Ulice', 'Ulice.adi', 'NAZULICA', 'NazUlica', '', 2051, 512, '');
CALL sp_ModifyTableProperty('Ulice', 'Table_Auto_Create', 'True', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyTableProperty('Ulice', 'Table_Primary_Key', 'IDULICA', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Field_Min_Value', '0001', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Field_Max_Value', '9999', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Ulicefail');
CALL sp_ModifyFieldProperty('Ulice', 'IdUlica', 'Field_Validation_Msg', '''Neplatný kód ulice''', 'APPEND_FAIL', 'Ulicefail');
CREATE TABLE Adresy (IdAdresa integer, IdUlice char(4), IdObce char(6));
CALL sp_CreateIndex90('Adresy', 'Adresy.adi', 'IDADRESA', 'IdAdresa', '', 2051, 512, '');
CALL sp_CreateIndex90('Adresy', 'Adresy.adi', 'IDULICE', 'IdUlice', '', 2, 512, '');
CALL sp_ModifyTableProperty('Adresy', 'Table_Primary_Key', 'IDADRESA', 'APPEND_FAIL', 'Adresyfail');
CALL sp_ModifyFieldProperty('Adresy', 'IdAdresa', 'Field_Can_Be_Null', 'False', 'APPEND_FAIL', 'Adresyfail');
CALL sp_CreateReferentialIntegrity('Adresy_Ulice', 'Ulice', 'Adresy', 'IDULICE', 1, 2, NULL,
    'Adresy_Ulice: Chyba (Primary Key Violation)', 'Adresy_Ulice: Chyba pri kaskad. aktualizacii');
CALL sp_CreateLink('LinkToStatCis', '..\StatCis.add', TRUE, FALSE, FALSE, 'Public', current_setting('crkorlan.public_password'));
)sql";

// A clerk of the register, and rights as a users script gives them.
constexpr const char* usersScript = R"sql(
CALL sp_CreateUser('Clerk', 'clerk-test-password', '');
GRANT SELECT, INSERT, UPDATE, DELETE ON Ulice, Adresy TO PUBLIC;
GRANT USAGE ON SCHEMA LinkToStatCis TO PUBLIC;
GRANT SELECT ON ALL TABLES IN SCHEMA LinkToStatCis TO PUBLIC;
CREATE ROLE outsider LOGIN PASSWORD 'outsider-test-password';
)sql";

// Both dictionaries are made once and shared by all tests of the suite. A test that writes rows
// must therefore remove them again, or the others would depend on the order of running.
class RegisterLink : public ::testing::Test {
protected:
    // The code-list dictionary is created before the register, because the register's table script
    // makes a link to it. The configuration folder is set up ahead of both.
    static void SetUpTestSuite() {
        dir = std::make_unique<test::TempFolder>();
        config = std::make_unique<test::ScopedConfigDir>(dir->path() / "cfg");
        // No CSV folder is given, so the built-in sample is loaded; its six rows in Obce are what
        // the link test counts.
        statcis::StatcisRequest codeLists;
        codeLists.dictionaryPath = (dir->path() / "StatCis.add").string();
        std::ostringstream out;
        ASSERT_EQ(statcis::createCodeListDictionary(codeLists, out, out), statcis::StatcisOutcome::Created)
            << out.str();
        CreationRequest request;
        // The register lies in reg, one level below StatCis.add, so the link's path with two dots
        // leads to the code lists.
        request.cesta = registerPath();
        // The table script takes the first place and the users script the last: its grants name
        // tables and a link schema that must exist by then.
        request.scripts = {tableScript, "", "", "", usersScript};
        test::RecordingObserver page;
        ASSERT_EQ(runCreation(request, page), CreationOutcome::Created)
            << (page.memo.empty() ? "" : page.memo.back());
    }

    static void TearDownTestSuite() {
        // Released in the reverse order of creation, since config was made for a path inside dir.
        config.reset();
        dir.reset();
    }

    // Reads the shared dir, so it can be called only between the suite's set-up and tear-down.
    static std::string registerPath() { return (dir->path() / "reg" / "Obec.add").string(); }

    // Opens a new session for the given user. A refused login leaves as dbclient::Error, which the
    // test with the outsider relies on.
    static std::unique_ptr<dbclient::Connection> connect(const std::string& user,
                                                         const std::string& password) {
        dbclient::ConnectionParams params;
        params.databasePath = registerPath();
        params.username = user;
        params.password = password;
        auto conn = std::make_unique<dbclient::Connection>(params);
        conn->connect();
        return conn;
    }

    // Runs a statement that is expected to fail and returns its error for closer checks. If the
    // statement succeeds, the test is marked as failed and an empty error is returned, so the
    // caller's comparisons still have something to work on. Exceptions of other types pass
    // through.
    static dbclient::Error failureOf(dbclient::Connection& conn, const std::string& statement) {
        try {
            conn.execute(statement);
        } catch (const dbclient::Error& error) {
            return error;
        }
        ADD_FAILURE() << statement << " succeeded";
        return dbclient::Error::other("");
    }

    // Static because the suite's set-up and tear-down run without a test object.
    static inline std::unique_ptr<test::TempFolder> dir;
    static inline std::unique_ptr<test::ScopedConfigDir> config;
};

TEST_F(RegisterLink, ReadsTheCodeListsThroughTheLink) {
    // The clerk reads through the rights granted to PUBLIC in the users script, so the link must
    // work for more than the administrator.
    for (const auto& [user, password] :
         {std::pair<std::string, std::string>{"DbSys", dbclient::Settings{}.administratorPassword},
          {"Clerk", "clerk-test-password"}}) {
        auto conn = connect(user, password);
        // The FILTER limits min to the one municipality while count still covers the whole table.
        // rtrim removes padding, so the name compares equal without trailing blanks.
        const auto rows = conn->query(
            "SELECT count(*), min(rtrim(NazPlS)) FILTER (WHERE IdObce = '501522') FROM LinkToStatCis.Obce");
        EXPECT_EQ(*rows[0][0], "6") << user;
        EXPECT_EQ(*rows[0][1], "Gabčíkovo") << user;
    }
}

TEST_F(RegisterLink, AFieldsValidationMessageComesBackThroughLibpq) {
    auto clerk = connect("Clerk", "clerk-test-password");
    // The first value lies below the minimum 0001, the second breaks the rule against null. Both
    // must give the same code and the field's own message.
    for (const char* statement :
         {"INSERT INTO Ulice VALUES ('0000', 'Hlavná')", "INSERT INTO Ulice VALUES (NULL, 'Hlavná')"}) {
        const auto error = failureOf(*clerk, statement);
        EXPECT_EQ(error.sqlErrorCode(), 5148u) << statement;
        EXPECT_STREQ(error.what(), "'Neplatný kód ulice'") << statement;
    }
}

TEST_F(RegisterLink, ARulesMessagesComeBackForItsViolations) {
    auto clerk = connect("Clerk", "clerk-test-password");
    clerk->execute("INSERT INTO Ulice VALUES ('0001', 'Hlavná')");
    clerk->execute("INSERT INTO Adresy VALUES (1, '0001', '528595')");
    // Without a WHERE this renames every street, which works because the table holds just the one
    // inserted above; a second row would collide on the primary key.
    clerk->execute("UPDATE Ulice SET IdUlica = '0002'");
    EXPECT_EQ(*clerk->query("SELECT IdUlice FROM Adresy")[0][0], "0002") << "the update cascades";

    // 0009 is within the range allowed for a street and the address number is new, so only the
    // missing parent can cause the refusal.
    auto orphan = failureOf(*clerk, "INSERT INTO Adresy VALUES (2, '0009', '528595')");
    EXPECT_EQ(orphan.sqlErrorCode(), 7076u);
    EXPECT_STREQ(orphan.what(), "Adresy_Ulice: Chyba (Primary Key Violation)");
    // Address 1 now refers to street 0002, so the delete is refused. It reports the last message
    // given to sp_CreateReferentialIntegrity, although that text speaks of an update.
    auto parent = failureOf(*clerk, "DELETE FROM Ulice");
    EXPECT_EQ(parent.sqlErrorCode(), 5141u);
    EXPECT_STREQ(parent.what(), "Adresy_Ulice: Chyba pri kaskad. aktualizacii");
    // Addresses go first, since the rule would refuse to delete a street still in use. Both tables
    // end empty for the other tests.
    clerk->execute("DELETE FROM Adresy");
    clerk->execute("DELETE FROM Ulice");
}

TEST_F(RegisterLink, OnlyTheDictionarysPrincipalsConnectAndOnlyAdministratorsAdminister) {
    // The role has LOGIN and the password is right, but it was made by a plain CREATE ROLE and not
    // by sp_CreateUser. Being known to the server must not be enough to enter the dictionary.
    EXPECT_THROW(connect("outsider", "outsider-test-password"), dbclient::Error);
    auto clerk = connect("Clerk", "clerk-test-password");
    // The clerk may connect and change rows, yet creating a user must fail with its own error
    // code.
    const auto refused = failureOf(*clerk, "CALL sp_CreateUser('Intruder', 'x', '')");
    EXPECT_EQ(refused.sqlErrorCode(), 7087u);
}

} // namespace
} // namespace crk
