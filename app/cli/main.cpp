// crkorlan-cli: the creation wizard's sequence in a terminal, for scripts and provisioning.
//
// Exit codes: 0 created, 1 a step failed, 2 arguments refused, 3 the dictionary already exists.
#include "cli/console_observer.h"
#include "core/arguments.h"
#include "core/creation_sequence.h"
#include "core/exit_codes.h"
#include "dbclient/error.h"
#include "dbclient/settings.h"

#include <iostream>
#include <string>
#include <vector>

// Arguments are judged before the settings are read, so a refused command line gives its own exit
// code even when the settings cannot be loaded. Both of these early refusals go to standard error,
// while the progress and failure messages of the creation itself go to standard output through the
// observer.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto arguments = crk::parseArguments(args);
    if (!arguments) {
        std::cerr << crk::argumentsRefusedText << '\n';
        return crk::exitArgumentsRefused;
    }
    crk::CreationRequest request;
    request.cesta = arguments->cesta;
    request.connType = arguments->connType;
    try {
        request.settings = crk::dbclient::loadSettings(crk::dbclient::configDirectory());
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return crk::exitFailed;
    }
    crk::ConsoleObserver observer(std::cout);
    // A failed run has already printed its message through memoLine, so just the exit code is left
    // to choose.
    switch (crk::runCreation(request, observer)) {
    case crk::CreationOutcome::Created:
        return crk::exitDone;
    case crk::CreationOutcome::AlreadyExists:
        return crk::exitAlreadyExists;
    case crk::CreationOutcome::Failed:
        break;
    }
    return crk::exitFailed;
}
