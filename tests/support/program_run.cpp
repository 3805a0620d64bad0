/*
 * Starts a program with its output sent to two files and reads those files to learn what it has
 * printed. pid_ is the child's number until the child is reaped and -1 afterwards, while status_
 * keeps how it ended. That lets wait() follow waitForOutput() or kill() and still report the end,
 * and makes the destructor's kill() do nothing after wait().
 */
#include "support/program_run.h"

#include "support/file_text.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crk::test {

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& folder, const Environment& environment)
    : outFile_(folder / "out.txt"), errFile_(folder / "err.txt") {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        const int out = ::open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::execvp(program.c_str(), argv.data());
        ::_exit(127);
    }
}

StartedProgram::~StartedProgram() {
    kill();
}

bool StartedProgram::waitForOutput(std::string_view text, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fileText(outFile_).find(text) != std::string::npos) {
            return true;
        }
        if (pid_ < 0 || ::waitpid(pid_, &status_, WNOHANG) == pid_) {
            pid_ = -1;
            // The program may have printed the text after the read above and then ended, so the
            // file is read once more now that nothing more can come from it.
            return fileText(outFile_).find(text) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void StartedProgram::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
    }
}

Finished StartedProgram::wait() {
    if (pid_ > 0) {
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
    }
    // The exit code 127 can also come from the child itself, when execvp could not start the
    // program.
    return {WIFEXITED(status_) ? WEXITSTATUS(status_) : -1, fileText(outFile_), fileText(errFile_)};
}

Finished runProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::filesystem::path& folder, const Environment& environment) {
    // wait() has reaped the program before the temporary is destroyed, so its destructor finds
    // nothing to kill.
    return StartedProgram(program, args, folder, environment).wait();
}

} // namespace crk::test
