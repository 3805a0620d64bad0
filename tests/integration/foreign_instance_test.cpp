// Root replaces a half-made local dictionary: only a folder that belongs to the server's OS user and
// that nobody else may write is removed, and only a postmaster proven to serve it is signalled. A
// pid in the folder's postmaster.pid proves nothing.
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "dbclient/local_instance.h"
#include "support/dictionary_suite.h"
#include "support/other_users.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/stat.h>

namespace crk {
namespace {

namespace fs = std::filesystem;

TEST(ForeignInstance, NoProcessNamedInTheFolderIsSignalledAndNoForeignFolderIsRemoved) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "only root can hand folders and processes to other OS users";
    }
    const uid_t nobody = test::uidOf("nobody");
    const uid_t service = test::uidOf("postgres");
    const struct {
        const char* name;
        uid_t descriptorOwner;
        uid_t instanceOwner;
        mode_t instanceMode;
        uid_t victimOwner;
        CreationOutcome outcome;
        const char* said; // in the memo when the creation is refused
    } cases[] = {
        {"descriptor and instance of another user", nobody, nobody, 0700, nobody, CreationOutcome::Failed,
         "patrí inému používateľovi"},
        {"instance folder of another user", 0, nobody, 0700, nobody, CreationOutcome::Failed,
         "patrí inému používateľovi"},
        {"instance folder open to everybody", 0, service, 0777, service, CreationOutcome::Failed,
         "otvorený aj pre iných"},
        // The folder is the server user's, and so is the process, which even works in it: but it runs
        // no postgres program, so it is no postmaster. The half-made dictionary is replaced.
        {"a process of the server's user that is no postmaster", 0, service, 0700, service,
         CreationOutcome::Created, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        test::ScopedConfigDir config(dir / "cfg");
        const auto folder = dir / "reg";
        const auto instance = folder / "Obec.pgdata";
        const auto path = folder / "Obec.add";
        fs::create_directories(instance);
        dbclient::writeDescriptor(path, dbclient::Descriptor{"local", "obec", "Obec.pgdata", false, {}});
        test::giveTo(path, c.descriptorOwner);
        test::giveTo(instance, c.instanceOwner);
        ::chmod(instance.c_str(), c.instanceMode);
        test::ProcessOfUser victim(c.victimOwner, instance, {"/bin/sleep", "300"});
        std::ofstream(instance / "postmaster.pid") << victim.pid() << '\n' << instance.string() << '\n';

        CreationRequest request;
        request.cesta = path.string();
        request.scripts = {"", "", "", "", ""};
        test::RecordingObserver page;
        EXPECT_EQ(runCreation(request, page), c.outcome) << (page.memo.empty() ? "" : page.memo[0]);
        EXPECT_TRUE(victim.alive()) << "the process named in postmaster.pid was signalled";
        if (c.outcome == CreationOutcome::Failed) {
            ASSERT_EQ(page.memo.size(), 1u);
            EXPECT_THAT(page.memo[0], ::testing::HasSubstr(c.said));
            EXPECT_THAT(page.memo[0], ::testing::HasSubstr(folder.string()));
            EXPECT_TRUE(fs::exists(instance / "postmaster.pid")) << "a foreign folder was emptied";
            EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Incomplete);
        }
    }
}

// A dictionary file names its instance folder beside itself: it cannot make a client start (and so
// lock, and own the socket of) the instance of a folder elsewhere.
TEST(ForeignInstance, ADescriptorCannotLeadToAnInstanceElsewhere) {
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    CreationRequest request;
    request.cesta = (dir / "a" / "Obec.add").string();
    request.scripts = {"", "", "", "", ""};
    test::RecordingObserver page;
    ASSERT_EQ(runCreation(request, page), CreationOutcome::Created)
        << (page.memo.empty() ? "" : page.memo[0]);
    dbclient::local::stopIdleInstances();
    const auto socketDir = dbclient::local::socketDirectoryFor(dir / "a" / "Obec.pgdata").string();
    ASSERT_NE(PQping(("host=" + socketDir + " dbname=postgres").c_str()), PQPING_OK);

    const auto evil = dir / "b" / "Evil.add";
    fs::create_directories(evil.parent_path());
    std::ofstream(evil)
        << "[Dictionary]\nServer=local\nDatabase=obec\nInstance=../a/Obec.pgdata\nComplete=true\n";
    dbclient::Connection conn(test::administrator(evil.string()));
    try {
        conn.connect();
        ADD_FAILURE() << "connected through a descriptor that names a folder elsewhere";
    } catch (const dbclient::Error& error) {
        EXPECT_EQ(error.clientErrorCode(), 5004u);
    }
    EXPECT_NE(PQping(("host=" + socketDir + " dbname=postgres").c_str()), PQPING_OK)
        << "the other dictionary's instance was started";
}

} // namespace
} // namespace crk
