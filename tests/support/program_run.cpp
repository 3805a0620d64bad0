#include "support/program_run.h"

#include "support/file_text.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crk::test {

Finished runProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::filesystem::path& folder, const Environment& environment) {
    const auto outFile = folder / "out.txt";
    const auto errFile = folder / "err.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execvp(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(outFile), fileText(errFile)};
}

} // namespace crk::test
