// crk_fixture create|prove|destroy <folder> ...: the shared test dictionary.
//   create <folder> [code-list program]   <folder>/StatCis.add (when the program is given) and
//                                         <folder>/reg/Obec.add by the real creation sequence
//   prove <folder> <pgTAP folder>         installs the shared test helpers, then runs every *.sql
//                                         below the pgTAP folder with pg_prove
//   destroy <folder>                      stops the instances and removes the folder
#include "cli/console_observer.h"
#include "core/creation_sequence.h"
#include "dbclient/connection.h"
#include "dbclient/descriptor.h"
#include "dbclient/local_instance.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both create and prove take the path from here, so prove opens exactly the dictionary that create
// made. The reg level puts the register one folder below StatCis.add.
fs::path registerPath(const fs::path& folder) {
    return folder / "reg" / "Obec.add";
}

// Runs a program found through PATH, waits for it and returns its exit code. argv is taken by
// value because execvp wants writable strings. A program that cannot be started gives 127, the
// code a shell uses for the same case.
int runProgram(std::vector<std::string> argv,
               const std::vector<std::pair<std::string, std::string>>& env = {}) {
    // These pointers lead into argv's own strings, so argv must not grow or change between here
    // and execvp.
    std::vector<char*> args;
    for (auto& a : argv) {
        args.push_back(a.data());
    }
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    // Text still in the buffer would otherwise appear after the child's output when stdout is a
    // pipe or a file.
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The variables are set in the child alone, so the fixture's own environment stays as it
        // was. The _exit below leaves without running the exit handlers inherited from the parent.
        for (const auto& [name, value] : env) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code; it counts as 1, so callers still see a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The instances are stopped first because their data lies below the folder about to be removed. A
// folder that does not exist is no error, which lets create call this on a first run.
void destroy(const fs::path& folder) {
    if (fs::exists(folder)) {
        crk::test::destroyInstancesBelow(folder);
        fs::remove_all(folder);
    }
}

// Starts from an empty folder each time, so a second create replaces the first dictionary. The
// configuration folder goes into the environment before anything else runs, because the code-list
// program inherits it from there.
int create(const fs::path& folder, const char* statcisProgram) {
    destroy(folder);
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    ::setenv("CRKORLAN_CONFIG_DIR", (folder / "cfg").c_str(), 1);
    if (statcisProgram != nullptr) {
        // The code lists come before the register, whose creation copies them when they exist. A
        // failure here ends create before the register is begun.
        if (const int rc = runProgram({statcisProgram, (folder / "StatCis.add").string(), "0"}); rc != 0) {
            std::cerr << "the code-list dictionary could not be created (" << rc << ")\n";
            return 1;
        }
    }
    crk::CreationRequest request;
    request.cesta = registerPath(folder).string();
    crk::ConsoleObserver observer(std::cout);
    return crk::runCreation(request, observer) == crk::CreationOutcome::Created ? 0 : 1;
}

// Returns the bytes unchanged, and an empty string for an empty file. The exception for an
// unreadable file ends in main as exit code 1.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> pgtapFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The extension is compared exactly: a.sql is taken, a.SQL is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".sql") {
            files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no defined order; sorting makes each run prove the files in the same
    // sequence.
    std::sort(files.begin(), files.end());
    return files;
}

int prove(const fs::path& folder, const fs::path& root) {
    ::setenv("CRKORLAN_CONFIG_DIR", (folder / "cfg").c_str(), 1);
    const auto files = pgtapFiles(root);
    // Without files pg_prove is not started and no connection is made; the run counts as passed.
    if (files.empty()) {
        std::cout << "no pgTAP files below " << root << "\n0 passed, 0 failed\n";
        return 0;
    }
    // Default settings supply the password, so the login works as long as the dictionary was
    // created with that same default.
    const crk::dbclient::Settings settings;
    crk::dbclient::ConnectionParams params;
    params.databasePath = registerPath(folder).string();
    params.username = "DbSys";
    params.password = settings.administratorPassword;
    crk::dbclient::Connection conn(params); // keeps the instance running while pg_prove works
    conn.connect();
    // The extension and the helpers belong to the database, not to this session, so the sessions
    // of pg_prove find them. IF NOT EXISTS lets prove run again on the same dictionary.
    conn.execute("CREATE EXTENSION IF NOT EXISTS pgtap");
    conn.executeBatch(readFile(CRK_PGTAP_HELPERS));
    const auto descriptor = crk::dbclient::readDescriptor(registerPath(folder));
    // The descriptor gives the instance folder relative to the dictionary's own folder, hence
    // parent_path.
    const auto instance = registerPath(folder).parent_path() / descriptor->instance;

    // The password reaches psql through a file only this user can read.
    const auto passfile = folder / "pgpass";
    {
        // libpq ignores a password file that group or others can access, so the mode is needed for
        // the login as well. O_TRUNC clears the line of an earlier run.
        const int fd = ::open(passfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The fields are host, port, database, user and password; the four stars match any
        // connection.
        const std::string line = "*:*:*:*:" + settings.administratorPassword + "\n";
        if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            std::cerr << "cannot write " << passfile << "\n";
            return 1;
        }
        ::close(fd);
    }
    std::vector<std::string> argv{"pg_prove", "--failures"};
    argv.insert(argv.end(), files.begin(), files.end());
    // libpq takes a PGHOST that begins with a slash as the folder of a Unix socket. The result of
    // pg_prove becomes the fixture's own exit code.
    return runProgram(argv, {{"PGHOST", crk::dbclient::local::socketDirectoryFor(instance).string()},
                             {"PGPORT", std::to_string(crk::dbclient::local::port)},
                             {"PGDATABASE", descriptor->database},
                             {"PGUSER", "DbSys"},
                             {"PGPASSFILE", passfile.string()}});
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args[0] == "create") {
            // args leaves out the program name, so args[2] is argv[3]. The raw pointer is passed
            // because create reads null as "no code lists".
            return create(args[1], args.size() > 2 ? argv[3] : nullptr);
        }
        if (args.size() == 3 && args[0] == "prove") {
            return prove(args[1], args[2]);
        }
        if (args.size() == 2 && args[0] == "destroy") {
            destroy(args[1]);
            return 0;
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    // Reached when no command matched with its number of arguments; 2 tells wrong usage apart from
    // a failed command, which gives 1.
    std::cerr << "usage: crk_fixture create <folder> [code-list program] | prove <folder> <pgTAP folder> | "
                 "destroy <folder>\n";
    return 2;
}
