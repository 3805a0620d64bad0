// Real creations by the console twin as a program: a dictionary path and passwords full of characters
// that a shell, an INI file, SQL or a connection string would take for their own, and runs killed
// (SIGKILL) at several points of the creation, each followed by one that must cope with what the
// killed one left.
#include "core/creation_texts.h"
#include "dbclient/descriptor.h"
#include "dbclient/settings.h"
#include "support/dictionary_suite.h"
#include "support/file_text.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace crk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

test::Finished runCli(const std::vector<std::string>& args, const fs::path& folder) {
    return test::runProgram(CRK_CLI_PATH, args, folder);
}

// The settings file as a user writes it.
void writeSettings(const fs::path& configDir, const dbclient::Settings& settings) {
    fs::create_directories(configDir);
    std::ofstream(configDir / "settings.ini", std::ios::trunc)
        << "[Settings]\nAdministratorPassword=" << settings.administratorPassword
        << "\nPublicPassword=" << settings.publicPassword << "\nAdminPassword=\nRemoteServer=\n";
}

// The administrator and the user Public log in with the passwords of the settings and read the
// register's tables.
void expectUsable(const std::string& path, const dbclient::Settings& settings) {
    EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Complete);
    auto params = test::administrator(path, settings);
    dbclient::Connection administrator(params);
    administrator.connect();
    EXPECT_EQ(administrator.query("SELECT count(*) FROM Osoby")[0][0], "0");
    EXPECT_EQ(
        administrator.query("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tablename IN "
                            "('osoby', 'adresy', 'tp', 'pp', 'obce')")[0][0],
        "4");
    params.username = "Public";
    params.password = settings.publicPassword;
    dbclient::Connection clerk(params);
    clerk.connect();
    EXPECT_EQ(clerk.query("SELECT count(*) FROM Adresy")[0][0], "0");
}

// Processes working in the folder or below it: the postmaster of an instance there and its children,
// initdb's own server.
std::vector<pid_t> processesWorkingIn(const fs::path& folder) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const auto name = entry.path().filename().string();
        pid_t pid = 0;
        if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc()) {
            continue;
        }
        std::error_code ec;
        const auto cwd = fs::read_symlink(entry.path() / "cwd", ec).string();
        if (!ec && (cwd == folder.string() || cwd.starts_with(folder.string() + "/"))) {
            found.push_back(pid);
        }
    }
    return found;
}

TEST(ConsoleCreation, OddPathAndPasswordsEndInAUsableDictionary) {
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    dbclient::Settings settings;
    settings.administratorPassword = R"(a'b"c\d\\e $x;#)";
    settings.publicPassword = R"(P'u"b\l\\i c%)";
    writeSettings(dir / "cfg", settings);
    // Text after the first ";" is no part of the path.
    const auto path = (dir / "Obec Veľký Šariš" / "O'Brien \"úrad\".add").string();
    const test::Finished finished = runCli({path + ";zvyšok; \"ďalší\";", "0", "Korlan"}, dir.path());
    ASSERT_EQ(finished.exitCode, 0) << finished.out << finished.err;
    EXPECT_THAT(finished.out, ::testing::EndsWith(std::string(texts::successLine2) + "\n"));
    EXPECT_THAT(test::entriesBelow(dir / "Obec Veľký Šariš"),
                ::testing::Contains(path + " " + std::to_string(fs::file_size(path))));
    for (const auto& entry : test::entriesBelow(dir.path())) {
        EXPECT_THAT(entry, ::testing::Not(::testing::HasSubstr("zvyšok")));
    }
    expectUsable(path, settings);
}

// Where a run is killed: when its step has begun, and how long after.
struct KillPoint {
    CreationStep step;
    std::chrono::milliseconds after;
};

TEST(ConsoleCreation, EachRunAfterAKillCopesWithWhatItLeft) {
    test::TempFolder dir;
    test::ScopedConfigDir config(dir / "cfg");
    const auto path = (dir / "Kraj" / "Nová Ves.add").string();
    const KillPoint points[] = {
        // initdb makes the instance: killed with the program, its server may still be writing there
        {CreationStep::CreateDatabase, 300ms}, {CreationStep::CreateDatabase, 600ms},
        {CreationStep::Tables, 200ms},         {CreationStep::Views, 100ms},
        {CreationStep::Users, 50ms},
    };
    std::vector<pid_t> leftBehind;
    for (const auto& point : points) {
        const std::string caption(texts::stepRunningCaption(point.step));
        SCOPED_TRACE(caption + " and " + std::to_string(point.after.count()) + " ms");
        test::StartedProgram run(CRK_CLI_PATH, {path, "0"}, dir.path());
        ASSERT_TRUE(run.waitForOutput(caption + "\n", 120s)) << test::fileText(dir / "out.txt");
        std::this_thread::sleep_for(point.after);
        run.kill();
        // The run before this one has been cleaned up after: none of its processes remains.
        for (const pid_t pid : leftBehind) {
            EXPECT_FALSE(fs::exists("/proc/" + std::to_string(pid))) << pid;
        }
        EXPECT_EQ(dbclient::dictionaryState(path), dbclient::DictionaryState::Incomplete);
        leftBehind = processesWorkingIn(dir.path());
    }
    const test::Finished finished = runCli({path, "0"}, dir.path());
    ASSERT_EQ(finished.exitCode, 0) << finished.out;
    EXPECT_THAT(processesWorkingIn(dir.path()), ::testing::IsEmpty()) << "a server outlived its run";
    expectUsable(path, {});
}

} // namespace
} // namespace crk
