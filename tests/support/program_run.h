#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace crk::test {

// What a program run to its end left: its exit code and what it printed.
struct Finished {
    int exitCode{-1};
    std::string out;
    std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs a program with these arguments (no shell between) and these variables added to the
// environment, its output caught in files of the folder.
Finished runProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::filesystem::path& folder, const Environment& environment = {});

} // namespace crk::test
