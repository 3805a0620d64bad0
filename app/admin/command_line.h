#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crk::admin {

enum class Verb { Start, Stop, Status, Run, Verify, Backup, Restore, Archive, Recover, Help };

// One command line of crkorlan-admin: the verb, its paths and its options.
struct Command {
    Verb verb{Verb::Help};
    // the dictionary; backup: dictionary and file; restore: file and dictionary; archive: dictionary and
    // repository folder (only the dictionary with --now)
    std::vector<std::string> paths;
    bool force{false};         // stop: even while clients are connected
    bool remote{false};        // restore: onto the remote server (RemoteServer setting)
    bool now{false};           // archive: a backup into the dictionary's archive now
    std::string until;         // recover: the moment "YYYY-MM-DD HH:MM:SS" (empty: the latest one)
    std::string user{"DbSys"}; // the user named in a printed connection string
    // start, run: a TCP port the instance listens on besides its socket, on the loopback address
    // unless --listen names another
    std::optional<int> port;
    std::string listenAddress{"127.0.0.1"};
};

// Whether the text is a moment as recover --until takes it: "YYYY-MM-DD HH:MM:SS", a real date and time.
bool isMomentText(std::string_view text);

// The arguments after the program name; nothing when they are refused. "--help" anywhere asks for help.
std::optional<Command> parseCommandLine(std::span<const std::string> args);

} // namespace crk::admin
