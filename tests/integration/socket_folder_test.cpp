// Socket folders live in a folder of the server's OS user that nobody else may write: nobody can take
// a socket folder's name before the instance, and a folder of another user found there is refused,
// never removed.
#include "core/creation_sequence.h"
#include "dbclient/error.h"
#include "dbclient/local_instance.h"
#include "dbclient/owned_folder.h"
#include "support/other_users.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crk {
namespace {

namespace fs = std::filesystem;

CreationRequest emptyDictionary(const fs::path& path) {
    CreationRequest request;
    request.cesta = path.string();
    request.scripts = {"", "", "", "", ""};
    return request;
}

// Whether another user manages to make the folder (or the folder it lies in).
bool userCanMake(uid_t uid, const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) {
            ::_exit(2);
        }
        const bool made =
            ::mkdir(folder.parent_path().c_str(), 0777) == 0 || ::mkdir(folder.c_str(), 0777) == 0;
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SocketFolder, NobodyElseCanTakeItsNameFirst) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "only root can act as another OS user";
    }
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    const auto socketDir = dbclient::local::socketDirectoryFor(dir / "Obec.pgdata");
    EXPECT_FALSE(userCanMake(test::uidOf("nobody"), socketDir));
    EXPECT_LT(socketDir.string().size() + std::string("/.s.PGSQL.5432.lock").size(), 100u);
    test::RecordingObserver page;
    ASSERT_EQ(runCreation(emptyDictionary(dir / "Obec.add"), page), CreationOutcome::Created)
        << (page.memo.empty() ? "" : page.memo[0]);
}

TEST(SocketFolder, AFolderOfAnotherUserIsRefusedAndKept) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "only root can hand a folder to another OS user";
    }
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    // Only root could have put it there; it is still not the program's to use or remove.
    const auto socketDir = dbclient::local::socketDirectoryFor(dir / "Obec.pgdata");
    fs::create_directories(socketDir);
    std::ofstream(socketDir / "theirs.txt") << "kept\n";
    test::giveTo(socketDir, test::uidOf("nobody"));
    test::RecordingObserver page;
    EXPECT_EQ(runCreation(emptyDictionary(dir / "Obec.add"), page), CreationOutcome::Failed);
    ASSERT_EQ(page.memo.size(), 1u);
    EXPECT_THAT(page.memo[0], ::testing::HasSubstr(socketDir.string() + " patrí inému používateľovi"));
    EXPECT_TRUE(fs::exists(socketDir / "theirs.txt"));
    EXPECT_FALSE(fs::exists(dir / "Obec.add"));
    EXPECT_FALSE(fs::exists(dir / "Obec.pgdata"));
    fs::remove_all(socketDir);
}

// What the checks of such folders refuse, and that a removal never follows a link out of the folder.
TEST(SocketFolder, OnlyAClosedFolderOfTheServersUserIsUsedOrRemoved) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "only root can hand folders to other OS users";
    }
    test::TempFolder dir;
    const uid_t service = test::uidOf("postgres");
    const auto outside = dir / "outside.txt";
    std::ofstream(outside) << "kept\n";
    const struct {
        const char* name;
        uid_t owner;
        mode_t mode;
        bool link;
        const char* said; // empty: accepted
    } cases[] = {
        {"another user's", test::uidOf("nobody"), 0700, false, "patrí inému používateľovi"},
        {"writable by all", service, 0777, false, "otvorený aj pre iných"},
        {"a symbolic link to a good one", service, 0700, true, "symbolický odkaz"},
        {"the server user's, closed", service, 0700, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = dir / "target";
        const auto folder = dir / "folder";
        fs::remove_all(target);
        fs::remove_all(folder); // a link itself, never what it leads to
        fs::create_directory(target);
        fs::create_symlink(outside, target / "link");
        test::giveTo(target, c.owner);
        ::chmod(target.c_str(), c.mode);
        if (c.link) {
            fs::create_directory_symlink(target, folder);
        } else {
            fs::rename(target, folder);
        }
        try {
            auto opened = dbclient::OwnedFolder::open(folder, dbclient::FolderAccess::OwnerOnly);
            ASSERT_TRUE(opened.has_value());
            EXPECT_STREQ(c.said, "") << "accepted";
            opened->removeWithContents();
            EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
        } catch (const dbclient::Error& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.said));
            EXPECT_NE(std::string(c.said), "");
            EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "link"))) << "a refused folder was touched";
        }
        EXPECT_TRUE(fs::exists(outside)) << "the removal followed a link";
    }
}

} // namespace
} // namespace crk
