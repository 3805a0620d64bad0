// crkorlan-cli as a script sees it: its exit code and the lines it prints, for the endings that need
// no server (a refused command line, an existing dictionary, a failing first step).
#include "dbclient/descriptor.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crk {
namespace {

// Runs the console twin with these arguments (no shell between), its output caught in files.
test::Finished runCli(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    return test::runProgram(CRK_CLI_PATH, args, folder);
}

TEST(ConsoleTwin, ExitCodesAndLines) {
    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
    const auto foreign = (dir / "Obec.add").string();
    std::ofstream(foreign) << "not a dictionary\n";
    const auto complete = (dir / "Complete.add").string();
    dbclient::writeDescriptor(complete, {"local", "complete", "Complete.pgdata", true, {}});
    const std::string refused = "Nesúhlasí počet a(lebo) typ vstupných parametrov\n";
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out; // a regular expression
        std::string err;
    } cases[] = {
        {{}, 2, "", refused},
        {{foreign, "2"}, 2, "", refused},
        {{foreign, "0", "a", "b"}, 2, "", refused},
        {{complete + ";X", "0", "from"},
         3,
         "Databáza obyvateľov " + complete + " už existuje, nič sa nevytvorilo.\n",
         ""},
        // A file that is no dictionary is not taken for an existing one: the first step refuses it.
        {{foreign + ";X", "0", "from"},
         1,
         "Vytváram databázu obyvateľov\\.\\.\\.\nCesta " + foreign +
             " nie je definičný súbor databázy: je súbor s iným obsahom\\. [^\n]+\n  CHYBA: Vytvorenie "
             "databázy\n",
         ""},
        // The first step fails (no folder to connect to): its caption, the message, the failure.
        {{"Obec.add", "0"},
         1,
         "Vytváram databázu obyvateľov\\.\\.\\.\n[^\n]+\n  CHYBA: Vytvorenie databázy\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const test::Finished finished = runCli(c.args, dir.path());
        EXPECT_EQ(finished.exitCode, c.exitCode);
        EXPECT_THAT(finished.out, ::testing::MatchesRegex(c.out));
        EXPECT_EQ(finished.err, c.err);
    }
}

} // namespace
} // namespace crk
