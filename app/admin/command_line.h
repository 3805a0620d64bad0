#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace crk::admin {

enum class Verb { Start, Stop, Status, Run, Verify, Backup, Restore, Help };

// One command line of crkorlan-admin: the verb, its paths and its options.
struct Command {
    Verb verb{Verb::Help};
    std::vector<std::string>
        paths;                 // the dictionary; backup: dictionary and file; restore: file and dictionary
    bool force{false};         // stop: even while clients are connected
    bool remote{false};        // restore: onto the remote server (RemoteServer setting)
    std::string user{"DbSys"}; // the user named in a printed connection string
    // start, run: a TCP port the instance listens on besides its socket, on the loopback address
    // unless --listen names another
    std::optional<int> port;
    std::string listenAddress{"127.0.0.1"};
};

// The arguments after the program name; nothing when they are refused. "--help" anywhere asks for help.
std::optional<Command> parseCommandLine(std::span<const std::string> args);

} // namespace crk::admin
