#include "admin/command_line.h"

#include <array>
#include <string_view>

namespace crk::admin {

namespace {

struct VerbRule {
    std::string_view name;
    Verb verb;
    std::size_t paths;
};

constexpr std::array verbs{
    VerbRule{"start", Verb::Start, 1},     VerbRule{"stop", Verb::Stop, 1},
    VerbRule{"status", Verb::Status, 1},   VerbRule{"run", Verb::Run, 1},
    VerbRule{"verify", Verb::Verify, 1},   VerbRule{"backup", Verb::Backup, 2},
    VerbRule{"restore", Verb::Restore, 2},
};

// A TCP port: digits only, 1 to 65535.
std::optional<int> portNumber(std::string_view text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int port = std::stoi(std::string(text));
    return port >= 1 && port <= 65535 ? std::optional(port) : std::nullopt;
}

// One address for listen_addresses: a host name, an IPv4 or IPv6 address, or "*" (every address).
bool isListenAddress(std::string_view text) {
    return !text.empty() && text.size() <= 255 &&
           text.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.:-*") ==
               std::string_view::npos;
}

} // namespace

std::optional<Command> parseCommandLine(std::span<const std::string> args) {
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            return Command{};
        }
    }
    if (args.empty()) {
        return std::nullopt;
    }
    const VerbRule* rule = nullptr;
    for (const auto& candidate : verbs) {
        if (args[0] == candidate.name) {
            rule = &candidate;
        }
    }
    if (rule == nullptr) {
        return std::nullopt;
    }
    Command command;
    command.verb = rule->verb;
    const bool listens = rule->verb == Verb::Start || rule->verb == Verb::Run;
    bool listenNamed = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--force" && rule->verb == Verb::Stop) {
            command.force = true;
        } else if (arg == "--remote" && rule->verb == Verb::Restore) {
            command.remote = true;
        } else if (arg == "--port" && listens && i + 1 < args.size() && portNumber(args[i + 1])) {
            command.port = portNumber(args[++i]);
        } else if (arg == "--listen" && listens && i + 1 < args.size() && isListenAddress(args[i + 1])) {
            command.listenAddress = args[++i];
            listenNamed = true;
        } else if (arg == "--user" && i + 1 < args.size() && !args[i + 1].empty()) {
            command.user = args[++i];
        } else if (arg.starts_with("--") || arg.empty()) {
            return std::nullopt;
        } else {
            command.paths.push_back(arg);
        }
    }
    if (command.paths.size() != rule->paths || (listenNamed && !command.port)) {
        return std::nullopt;
    }
    return command;
}

} // namespace crk::admin
