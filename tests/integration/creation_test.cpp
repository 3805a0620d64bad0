// The creation sequence against real local instances, as the console twin and the wizard run it.
#include "core/creation_sequence.h"
#include "dbclient/alias_file.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace crk {
namespace {

using test::RecordingObserver;

// Runs whole creations in a temporary folder and judges each by three things: its outcome, what
// the recording observer caught (one mark per step, memo lines, boxes) and what is then on disk or
// in the database. A test sets up the shared settings, builds a request from them, runs it and,
// where a dictionary was made, may log in through the alias. Settings must be changed before the
// request is built, because the request takes its own copy.
class Creation : public ::testing::Test {
protected:
    CreationRequest request(const std::string& cesta, unsigned char type = 0) const {
        CreationRequest r;
        r.cesta = cesta;
        r.connType = type;
        r.settings = settings;
        // One script per step from Tables to Users, so index 0 belongs to Tables. An empty script
        // lets its step succeed, which keeps the tests on the sequence itself.
        r.scripts = {"", "", "", "", ""};
        return r;
    }

    // A connection through the alias, as the register application opens it.
    std::unique_ptr<dbclient::Connection> openAlias(const std::string& password) const {
        dbclient::ConnectionParams params;
        params.aliasName = "Pelta";
        params.username = "DbSys";
        params.password = password;
        // A refused login leaves here as dbclient::Error from connect(), so a caller that gets a
        // pointer back holds an open connection.
        auto conn = std::make_unique<dbclient::Connection>(params);
        conn->connect();
        return conn;
    }

    std::string folder(const std::string& name) const { return (dir / name).string(); }

    // Must stay declared before config, which is built from its path. Destruction runs in reverse,
    // so config goes before the folder does.
    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
    dbclient::Settings settings;
};

TEST_F(Creation, CreatesADictionaryThatAnswersThroughTheAlias) {
    RecordingObserver page;
    const auto path = folder("reg/Obec.add");
    // The ";X" is cut off before the path is used: the dictionary_path read back below equals the
    // path without it.
    ASSERT_EQ(runCreation(request(path + ";X"), page), CreationOutcome::Created);

    EXPECT_EQ(page.marks(), "+++++++");
    EXPECT_EQ(page.memo, (std::vector<std::string>{
                             "Databáza obyvateľov programu VEXA - Register obyvateľov úspešne vytvorená.",
                             "Kliknutím na tlačidlo \"Dokončiť\" zatvoríte okno sprievodcu."}));
    EXPECT_TRUE(page.boxes.empty());
    EXPECT_EQ(page.row(CreationStep::Connect).caption, "Pripájam databázu VEXA - Pelta... ");
    EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Complete);

    auto conn = openAlias(settings.administratorPassword);
    const auto rows = conn->query("SELECT current_user, complete, dictionary_path FROM system.creation");
    // An assertion that ends the test, since the lines below index the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "DbSys");
    EXPECT_EQ(rows[0][1], "t");
    EXPECT_EQ(rows[0][2], path);
    // Slovak collation: "ch" sorts after "h".
    EXPECT_EQ(conn->query(
                  "SELECT string_agg(w, ',' ORDER BY w) FROM unnest(ARRAY['chlieb','hora','ihla']) w")[0][0],
              "hora,chlieb,ihla");
}

TEST_F(Creation, ASecondCreationAtThePathTouchesNothing) {
    const auto path = folder("Obec.add");
    RecordingObserver first;
    ASSERT_EQ(runCreation(request(path), first), CreationOutcome::Created);
    RecordingObserver second;
    EXPECT_EQ(runCreation(request(path), second), CreationOutcome::AlreadyExists);
    // Seven dots: the existing dictionary is noticed before step one starts, so no row changes and
    // only the memo speaks.
    EXPECT_EQ(second.marks(), ".......");
    EXPECT_EQ(second.memo,
              std::vector<std::string>{"Databáza obyvateľov " + path + " už existuje, nič sa nevytvorilo."});
    EXPECT_TRUE(second.boxes.empty());
}

TEST_F(Creation, QuotesInPasswordAndPathAndShellCharactersStayPlainText) {
    settings.administratorPassword = "mu'x\"38 $(16)";
    const auto path = folder("a \"b\" $(touch pwned) `id`/O'bec .add");
    RecordingObserver page;
    ASSERT_EQ(runCreation(request(path), page), CreationOutcome::Created) << page.memo.front();
    // The name is relative, so this looks in the test's working directory, where a shell started
    // from here would have run the touch.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    auto conn = openAlias(settings.administratorPassword);
    EXPECT_EQ(conn->query("SELECT dictionary_path FROM system.creation")[0][0], path);
}

TEST_F(Creation, AWrongPasswordIsRefusedWith7078) {
    RecordingObserver page;
    ASSERT_EQ(runCreation(request(folder("Obec.add")), page), CreationOutcome::Created);
    try {
        openAlias("wrong");
        // FAIL() records the failure and returns from the test instead of throwing, so the catch
        // below cannot swallow it.
        FAIL() << "connected with a wrong password";
    } catch (const dbclient::Error& error) {
        EXPECT_TRUE(error.isServerError());
        EXPECT_EQ(error.clientErrorCode(), 7078u);
        EXPECT_EQ(error.sqlErrorCode(), 0u);
    }
}

TEST_F(Creation, AnUnreachableRemoteServerFailsStepOneWithTheMessageForCodeZero) {
    // Used only because the request below passes connection type 1; the other tests leave the type
    // at 0 and get a local instance.
    settings.remoteServer = "127.0.0.1:1";
    RecordingObserver page;
    EXPECT_EQ(runCreation(request(folder("Obec.add"), 1), page), CreationOutcome::Failed);
    EXPECT_EQ(page.marks(), "!......");
    EXPECT_EQ(page.memo, std::vector<std::string>{"[Kód: 0]"});
    // The failure text appears once in the memo and once in a box, word for word the same.
    EXPECT_EQ(page.boxes, page.memo);
    EXPECT_FALSE(std::filesystem::exists(folder("Obec.add")));
}

TEST_F(Creation, TheAliasEndsOnTheNewDictionaryWhetherMissingOrNamingAnother) {
    // The first pass has no Pelta entry, the second has one naming another dictionary. The
    // unrelated Keep entry must survive both.
    for (const char* before : {"", "Pelta=/somewhere/else/Other.add\n"}) {
        std::filesystem::create_directories(dir / "cfg");
        std::ofstream(dir / "cfg" / "aliases.ini") << "[Databases]\nKeep=/x/Keep.add\n" << before;
        // Each pass gets its own folder, reg1 for the empty entry and reg2 for the other, so the
        // second creation does not meet the first one's dictionary and end as AlreadyExists.
        const auto path = folder(std::string("reg") + (*before ? "2" : "1") + "/Obec.add");
        RecordingObserver page;
        ASSERT_EQ(runCreation(request(path), page), CreationOutcome::Created);
        EXPECT_EQ(dbclient::resolveAlias(dir / "cfg", "Pelta"), path);
        EXPECT_EQ(dbclient::resolveAlias(dir / "cfg", "Keep"), "/x/Keep.add");
    }
}

TEST_F(Creation, ABareFileNameFailsStepOneWithASign) {
    RecordingObserver page;
    EXPECT_EQ(runCreation(request("Obec.add"), page), CreationOutcome::Failed);
    EXPECT_EQ(page.marks(), "!......");
    ASSERT_EQ(page.memo.size(), 1u);
    EXPECT_EQ(page.boxes, page.memo);
}

TEST_F(Creation, AFolderTheServerUserCannotReachIsAClearErrorAndLeavesNothing) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only a root run hands the instance to another OS user";
    }
    const auto closed = dir / "closed";
    std::filesystem::create_directories(closed);
    // Owner-only rights on a folder made by root shut out the other OS user that the instance is
    // handed to.
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
    RecordingObserver page;
    EXPECT_EQ(runCreation(request((closed / "Obec.add").string()), page), CreationOutcome::Failed);
    EXPECT_EQ(page.marks(), "!......");
    ASSERT_EQ(page.memo.size(), 1u);
    EXPECT_NE(page.memo[0].find("nemá prístup"), std::string::npos) << page.memo[0];
    // The refusal must come without a descriptor, instance folder or other remnant staying behind.
    EXPECT_TRUE(std::filesystem::is_empty(closed));
}

TEST_F(Creation, AFailingTableScriptLeavesNothingOfItselfAndStopsTheSequence) {
    const auto path = folder("Obec.add");
    auto r = request(path);
    // The semicolons in the comment and inside the $$ body would break a splitter that cuts at
    // each one. The failing INSERT comes after valid statements, so there is work to roll back.
    r.scripts[0] = "CREATE TABLE kept (a integer);\n"
                   "INSERT INTO kept VALUES (1);\n"
                   "-- a comment; with a semicolon\n"
                   "CREATE FUNCTION f() RETURNS integer LANGUAGE sql AS $$ SELECT 1; $$;\n"
                   "INSERT INTO missing_table\n  VALUES (1);\n"
                   "CREATE TABLE never (a integer);\n";
    RecordingObserver page;
    EXPECT_EQ(runCreation(r, page), CreationOutcome::Failed);
    // Creation and connection succeed, Tables fails as the third step, and the four steps after it
    // are never reached.
    EXPECT_EQ(page.marks(), "++!....");
    EXPECT_FALSE(page.row(CreationStep::Functions).enabled);
    EXPECT_EQ(page.memo, std::vector<std::string>{"Tabuľka nenájdená ! [Kód: 2122]"});
    EXPECT_EQ(page.boxes, page.memo);
    EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Incomplete);

    auto conn = openAlias(settings.administratorPassword);
    // Both lookups give NULL for an unknown name, so "t" means that neither the table nor the
    // function outlived the failed script.
    EXPECT_EQ(conn->query("SELECT to_regclass('kept') IS NULL AND to_regprocedure('f()') IS NULL")[0][0],
              "t");
    try {
        // Run directly, the same script exposes what the memo does not show: the client number and
        // the line.
        conn->executeBatch(r.scripts[0]);
        FAIL();
    } catch (const dbclient::Error& error) {
        EXPECT_EQ(error.line(), 5);
        EXPECT_EQ(error.sqlErrorCode(), 2122u);
        EXPECT_EQ(error.clientErrorCode(), 7200u);
    }
    // Ends this test's own session before the instance under it is replaced.
    conn.reset();

    // The next creation at the path removes the half-made dictionary and starts again.
    RecordingObserver again;
    // A newly built request has empty scripts again, so the failing one is not repeated.
    EXPECT_EQ(runCreation(request(path), again), CreationOutcome::Created);
    EXPECT_EQ(again.marks(), "+++++++");
}

} // namespace
} // namespace crk
