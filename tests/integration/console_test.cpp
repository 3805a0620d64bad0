// crkorlan-cli as a script sees it: its exit code and the lines it prints, for the endings that need
// no server (a refused command line, an existing dictionary, a failing first step).
#include "dbclient/descriptor.h"
#include "support/file_text.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace crk {
namespace {

struct Finished {
    int exitCode{-1};
    std::string out;
    std::string err;
};

// Runs the console twin with these arguments (no shell between), its output caught in files.
Finished runCli(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    const auto outFile = folder / "out.txt";
    const auto errFile = folder / "err.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(CRK_CLI_PATH)};
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(CRK_CLI_PATH, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::fileText(outFile), test::fileText(errFile)};
}

TEST(ConsoleTwin, ExitCodesAndLines) {
    test::TempFolder dir;
    test::ScopedConfigDir config{dir / "cfg"};
    const auto foreign = (dir / "Obec.add").string();
    std::ofstream(foreign) << "not a dictionary\n";
    const auto complete = (dir / "Complete.add").string();
    dbclient::writeDescriptor(complete, {"local", "complete", "Complete.pgdata", true});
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
        const Finished finished = runCli(c.args, dir.path());
        EXPECT_EQ(finished.exitCode, c.exitCode);
        EXPECT_THAT(finished.out, ::testing::MatchesRegex(c.out));
        EXPECT_EQ(finished.err, c.err);
    }
}

} // namespace
} // namespace crk
