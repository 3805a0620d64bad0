// crkorlan-cli: the creation wizard's sequence in a terminal, for scripts and provisioning.
//
// Exit codes: 0 created, 1 a step failed, 2 arguments refused, 3 the dictionary already exists.
#include "cli/console_observer.h"
#include "core/arguments.h"
#include "core/creation_sequence.h"
#include "dbclient/error.h"
#include "dbclient/settings.h"

#include <iostream>
#include <string>
#include <vector>

namespace {
enum ExitCode { created = 0, stepFailed = 1, argumentsRefused = 2, alreadyExists = 3 };
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto arguments = crk::parseArguments(args);
    if (!arguments) {
        std::cerr << crk::argumentsRefusedText << '\n';
        return argumentsRefused;
    }
    crk::CreationRequest request;
    request.cesta = arguments->cesta;
    request.connType = arguments->connType;
    try {
        request.settings = crk::dbclient::loadSettings(crk::dbclient::configDirectory());
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return stepFailed;
    }
    crk::ConsoleObserver observer(std::cout);
    switch (crk::runCreation(request, observer)) {
    case crk::CreationOutcome::Created:
        return created;
    case crk::CreationOutcome::AlreadyExists:
        return alreadyExists;
    case crk::CreationOutcome::Failed:
        break;
    }
    return stepFailed;
}
