#pragma once

#include "core/arguments.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace crk::wizard {

// The arguments after the program name, byte for byte as the starter gave them: a path that is no UTF-8
// text reaches the first step as it is, which names what is wrong with it, instead of becoming
// another path with replacement characters. Read them before the application object exists:
// QApplication takes away (and acts on) the options it knows, such as -reverse or -style.
std::vector<std::string> commandLineArguments(int argc, const char* const* argv);

// Checks the command line (the arguments after the program name). A refused one is answered with
// the information box; nothing else is shown then.
std::optional<Arguments> acceptCommandLine(std::span<const std::string> arguments);

// The whole program once the application object exists: the command-line check, the settings, the
// window until it closes. Returns the exit code, which is 0 in every case.
int runWizard(std::span<const std::string> arguments);

} // namespace crk::wizard
