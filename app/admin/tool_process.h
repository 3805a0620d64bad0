#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Running the server's own client programs (pg_dump, psql) and pgBackRest with an argument vector (never a
// shell), variables added to the environment of the child only (a password never stands on a command line),
// and their standard streams pumped through this process.
namespace crk::admin {

struct ToolStreams {
    // The next piece of standard input into the string; false when there is no more. Without it the
    // program reads nothing.
    std::function<bool(std::string&)> input;
    // Pieces of standard output; without it the output is dropped.
    std::function<void(std::string_view)> output;
    // Each line of standard error.
    std::function<void(const std::string&)> errorLine;
};

// Who the program runs as: this process's user, or the OS user of the local servers (a root process
// runs pgBackRest as that user, so that what it writes belongs to the server's user).
enum class RunAs { Caller, ServerUser };

// The exit status of the program (-1 when it could not be started or was killed).
int runTool(const std::vector<std::string>& argv,
            const std::vector<std::pair<std::string, std::string>>& environment, const ToolStreams& streams,
            RunAs runAs = RunAs::Caller);

} // namespace crk::admin
