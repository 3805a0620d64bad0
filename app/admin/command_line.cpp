/*
 * Turns the argument list into a Command, or into nothing when any part of it is refused. The verb
 * is looked up in a table that also gives its number of paths; one pass then sorts the remaining
 * arguments into options and paths, and the counts are checked at the end, because options may
 * stand before, between or after the paths.
 */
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
    VerbRule{"restore", Verb::Restore, 2}, VerbRule{"archive", Verb::Archive, 2},
    VerbRule{"recover", Verb::Recover, 1},
};

// A TCP port: digits only, 1 to 65535.
std::optional<int> portNumber(std::string_view text) {
    // Five digits at most keep std::stoi within int; the range check below then drops values such
    // as 70000, while "00080" passes as 80.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int port = std::stoi(std::string(text));
    return port >= 1 && port <= 65535 ? std::optional(port) : std::nullopt;
}

// One address for listen_addresses: a host name, an IPv4 or IPv6 address, or "*" (every address).
bool isListenAddress(std::string_view text) {
    // A comma or a space would make a list of several addresses, so neither is among the permitted
    // characters.
    return !text.empty() && text.size() <= 255 &&
           text.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.:-*") ==
               std::string_view::npos;
}

bool digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

bool isMomentText(std::string_view text) {
    // Exactly this form: the server reads the moment from its configuration, where nothing else may go.
    constexpr std::string_view form = "0000-00-00 00:00:00";
    if (text.size() != form.size()) {
        return false;
    }
    for (std::size_t i = 0; i < form.size(); ++i) {
        // A '0' in the form marks a digit's place, checked further down; the separators must match
        // exactly.
        if (form[i] != '0' && text[i] != form[i]) {
            return false;
        }
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day) ||
        !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) || !digits(text, 17, 2, second)) {
        return false;
    }
    constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is checked before it serves as an index, since month 0 would read before the
    // array. February has 29 in the table, and the leap test then limits it: 2100-02-29 is
    // refused, as 2100 divides by 100 but not by 400.
    return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= monthDays[month - 1] &&
           (month != 2 || day <= 28 || leap) && hour <= 23 && minute <= 59 && second <= 59;
}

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
        // An option that fails its conditions (wrong verb, missing or bad value, a second --until)
        // falls through to the "--" branch and refuses the whole line, as "--port 70000" does.
        // Options with a value consume it with ++i, so it is not taken for a path.
        if (arg == "--force" && rule->verb == Verb::Stop) {
            command.force = true;
        } else if (arg == "--remote" && rule->verb == Verb::Restore) {
            command.remote = true;
        } else if (arg == "--port" && listens && i + 1 < args.size() && portNumber(args[i + 1])) {
            command.port = portNumber(args[++i]);
        } else if (arg == "--listen" && listens && i + 1 < args.size() && isListenAddress(args[i + 1])) {
            command.listenAddress = args[++i];
            listenNamed = true;
        } else if (arg == "--now" && rule->verb == Verb::Archive) {
            command.now = true;
        } else if (arg == "--until" && rule->verb == Verb::Recover && i + 1 < args.size() &&
                   isMomentText(args[i + 1]) && command.until.empty()) {
            command.until = args[++i];
        } else if (arg == "--user" && i + 1 < args.size() && !args[i + 1].empty()) {
            command.user = args[++i];
        } else if (arg.starts_with("--") || arg.empty()) {
            return std::nullopt;
        } else {
            command.paths.push_back(arg);
        }
    }
    // archive --now takes 2 - 1 = 1 path; now is set for archive alone, so the subtraction cannot
    // go below zero. listenNamed is needed because listenAddress has a default and cannot show
    // whether --listen was given.
    if (command.paths.size() != rule->paths - (command.now ? 1U : 0U) || (listenNamed && !command.port)) {
        return std::nullopt;
    }
    return command;
}

} // namespace crk::admin
