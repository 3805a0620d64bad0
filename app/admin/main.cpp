// crkorlan-admin <verb> <dictionary> [options]: living with a register dictionary after its creation:
// start, stop, status and run its local instance, verify it against the program's scripts, back it up
// and restore it, keep a continuous archive of it and recover it from there. Exit codes as crkorlan-cli's
// (core/exit_codes.h), and 4 for a refusal while other clients are connected.
#include "admin/admin_texts.h"
#include "admin/command_line.h"
#include "admin/verbs.h"
#include "core/arguments.h"
#include "core/exit_codes.h"
#include "core/failure_text.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {

int dispatch(const crk::admin::Command& command) {
    using crk::admin::Verb;
    switch (command.verb) {
    case Verb::Start:
        return crk::admin::start(command, std::cout, std::cerr);
    case Verb::Stop:
        return crk::admin::stop(command, std::cout, std::cerr);
    case Verb::Status:
        return crk::admin::status(command, std::cout, std::cerr);
    case Verb::Run:
        return crk::admin::run(command, std::cout, std::cerr);
    case Verb::Verify:
        return crk::admin::verify(command, std::cout, std::cerr);
    case Verb::Backup:
        return crk::admin::backup(command, std::cout, std::cerr);
    case Verb::Restore:
        return crk::admin::restore(command, std::cout, std::cerr);
    case Verb::Archive:
        return crk::admin::archive(command, std::cout, std::cerr);
    case Verb::Recover:
        return crk::admin::recover(command, std::cout, std::cerr);
    case Verb::Help:
        break;
    }
    std::cout << crk::admin::texts::help;
    return crk::exitDone;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto command = crk::admin::parseCommandLine(args);
    if (!command) {
        std::cerr << crk::argumentsRefusedText << '\n' << crk::admin::texts::usageHint << '\n';
        return crk::exitArgumentsRefused;
    }
    // A tool that ends early (pg_dump, psql) must not end this process through a closed pipe.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return dispatch(*command);
    } catch (const std::exception& failure) {
        std::cerr << crk::failureTextKeepingStatementWords(failure) << '\n';
    }
    return crk::exitFailed;
}
