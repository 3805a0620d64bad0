#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace crk::test {

// What a program run to its end left: its exit code and what it printed.
struct Finished {
    int exitCode{-1}; // -1 when a signal ended it
    std::string out;
    std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// A program started with these arguments (no shell between) and these variables added to the
// environment, its output caught in files of the folder. The destructor kills and reaps it when it
// still runs.
class StartedProgram {
public:
    StartedProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& folder, const Environment& environment = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Waits until the program has printed the text to its standard output; false when it ended or the
    // time ran out first.
    bool waitForOutput(std::string_view text, std::chrono::seconds patience);
    // Kills it with SIGKILL and reaps it.
    void kill();
    // Waits for its end.
    Finished wait();

private:
    pid_t pid_{-1};
    std::filesystem::path outFile_;
    std::filesystem::path errFile_;
    int status_{0};
};

// Runs a program to its end (see StartedProgram).
Finished runProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::filesystem::path& folder, const Environment& environment = {});

} // namespace crk::test
