#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace crk::test {

// A command line a careless script or a hostile starter may give, and whether the command-line rules
// (two or three arguments, the first not empty, the second a whole number 0 or 1) refuse it.
struct CommandLine {
    std::vector<std::string> args;
    bool refused{false};
};

// Things at a folder's paths that are no dictionary file: a folder, a text file, a link to a system
// file, a link to nothing and a link to the folder.
void makeThingsThatAreNoDictionary(const std::filesystem::path& folder);

// Seeded, so that a failing case can be made again: wrong counts, empty, huge and binary arguments,
// control characters, bytes that are no UTF-8, types that are no 0 or 1, paths with ";", "..", links
// and odd letters into the folder of makeThingsThatAreNoDictionary, relative paths and system paths.
class CommandLineGenerator {
public:
    CommandLineGenerator(const std::filesystem::path& folder, unsigned seed);
    CommandLine next();

private:
    std::size_t pick(std::size_t n);
    std::string junk(std::size_t length);
    std::string path();
    std::string other();

    std::string folder_;
    std::mt19937 rng_;
};

} // namespace crk::test
