// Command lines that a careless script or a hostile starter may give (test::CommandLineGenerator):
// each ends with the refusal of the command line (exit 2) or with the first step's Slovak line
// (exit 1), never with a signal, and nothing is made or removed. The settings leave
// AdministratorPassword empty, so that a command line the creation takes up still ends before anything
// is made; a path that is no UTF-8 text is refused for what it is also with the settings complete.
#include "core/arguments.h"
#include "core/creation_sequence.h"
#include "core/creation_texts.h"
#include "core/utf8.h"
#include "support/hostile_command_lines.h"
#include "support/program_run.h"
#include "support/recording_observer.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crk {
namespace {

namespace fs = std::filesystem;

constexpr unsigned seed = 20260516;

class HostileCommandLines : public ::testing::Test {
protected:
    HostileCommandLines() {
        fs::create_directories(dir / "cfg");
        std::ofstream(dir / "cfg" / "settings.ini") << "[Settings]\nAdministratorPassword=\n";
        test::makeThingsThatAreNoDictionary(dir / "reg");
        fs::create_directories(dir / "work" / "here");
        fs::create_directories(dir / "output");
    }

    // The console twin, run in a folder of its own (relative paths land there).
    test::Finished runCli(const std::vector<std::string>& args) {
        const auto working = fs::current_path();
        fs::current_path(dir / "work" / "here");
        auto finished = test::runProgram(CRK_CLI_PATH, args, dir / "output");
        fs::current_path(working);
        return finished;
    }

    // What is in the folders that the paths name (the settings file gets its missing keys).
    std::vector<std::string> entries() {
        auto all = test::entriesBelow(dir / "reg");
        for (auto& entry : test::entriesBelow(dir / "work")) {
            all.push_back(std::move(entry));
        }
        return all;
    }

    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
};

// The first step's refusal as the console prints it: its caption, one Slovak line that asks for a path
// or says that nothing was made, and the failure.
void expectFirstStepRefusal(const std::string& out) {
    const std::string caption = std::string(texts::stepRunningCaption(CreationStep::CreateDatabase)) + "\n";
    const std::string failure = "\n  CHYBA: Vytvorenie databázy\n";
    ASSERT_TRUE(out.starts_with(caption) && out.ends_with(failure)) << out;
    const std::string line = out.substr(caption.size(), out.size() - caption.size() - failure.size());
    EXPECT_TRUE(isUtf8(line)) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_THAT(line, ::testing::AnyOf(::testing::HasSubstr("Nič sa nevytvorilo"),
                                       ::testing::Eq(texts::dictionaryPathEmptyLine())));
}

// Many through the same rules and first step in this process.
TEST_F(HostileCommandLines, TheRulesAndTheFirstStepRefuseThemInProcess) {
    const auto before = entries();
    test::CommandLineGenerator generator(dir / "reg", seed);
    for (int i = 0; i < 4000; ++i) {
        const test::CommandLine line = generator.next();
        SCOPED_TRACE("case " + std::to_string(i) + ": " + ::testing::PrintToString(line.args));
        const auto arguments = parseArguments(line.args);
        ASSERT_EQ(!arguments, line.refused);
        if (!arguments) {
            continue;
        }
        CreationRequest request;
        request.cesta = arguments->cesta;
        request.connType = arguments->connType;
        request.settings.administratorPassword.clear();
        test::RecordingObserver page;
        ASSERT_EQ(runCreation(request, page), CreationOutcome::Failed);
        EXPECT_EQ(page.marks(), "!......");
        ASSERT_EQ(page.memo.size(), 1u);
        EXPECT_TRUE(isUtf8(page.memo[0])) << page.memo[0];
    }
    EXPECT_EQ(entries(), before) << "something was made or removed";
}

// Fewer as real runs of the console twin, started without a shell.
TEST_F(HostileCommandLines, TheConsoleTwinRefusesThemAsAProgram) {
    const auto before = entries();
    test::CommandLineGenerator generator(dir / "reg", seed + 1);
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        const test::CommandLine line = generator.next();
        SCOPED_TRACE("case " + std::to_string(i) + ": " + ::testing::PrintToString(line.args));
        const test::Finished finished = runCli(line.args);
        ASSERT_NE(finished.exitCode, -1) << "ended by a signal";
        if (line.refused) {
            ++refused;
            EXPECT_EQ(finished.exitCode, 2);
            EXPECT_EQ(finished.out, "");
            EXPECT_EQ(finished.err, std::string(argumentsRefusedText) + "\n");
        } else {
            EXPECT_EQ(finished.exitCode, 1);
            EXPECT_EQ(finished.err, "");
            expectFirstStepRefusal(finished.out);
        }
    }
    EXPECT_EQ(entries(), before) << "something was made or removed";
    EXPECT_THAT(refused, ::testing::AllOf(::testing::Gt(100), ::testing::Lt(280)));
}

// With the settings complete, bytes that are no UTF-8 are named in the path, and nothing is made.
TEST_F(HostileCommandLines, APathThatIsNoUtf8IsNamedAndLeavesNothing) {
    std::ofstream(dir / "cfg" / "settings.ini", std::ios::trunc) << "[Settings]\n";
    const auto before = entries();
    const auto path = (dir / "reg" / "Ob\xE9").string() + "c.add";
    const test::Finished finished = runCli({path + ";X", "0"});
    EXPECT_EQ(finished.exitCode, 1);
    expectFirstStepRefusal(finished.out);
    EXPECT_THAT(finished.out, ::testing::HasSubstr("Ob\\xE9c.add nie je text v kódovaní UTF-8"));
    EXPECT_EQ(entries(), before);
}

} // namespace
} // namespace crk
