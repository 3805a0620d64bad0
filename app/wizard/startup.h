#pragma once

#include "core/arguments.h"

#include <QStringList>
#include <optional>

namespace crk::wizard {

// The arguments after the program name, as the starter gave them. Read them before the application
// object exists: QApplication takes away (and acts on) the options it knows, such as -reverse or -style.
QStringList commandLineArguments(int argc, const char* const* argv);

// Checks the command line (the arguments after the program name). A refused one is answered with
// the information box; nothing else is shown then.
std::optional<Arguments> acceptCommandLine(const QStringList& arguments);

// The whole program once the application object exists: the command-line check, the settings, the
// window until it closes. Returns the exit code, which is 0 in every case.
int runWizard(const QStringList& arguments);

} // namespace crk::wizard
