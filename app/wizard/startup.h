#pragma once

#include "core/arguments.h"

#include <QStringList>
#include <optional>

namespace crk::wizard {

// Checks the command line (the arguments after the program name). A refused one is answered with
// the information box; nothing else is shown then.
std::optional<Arguments> acceptCommandLine(const QStringList& arguments);

// The whole program once the application object exists: the command-line check, the settings, the
// window until it closes. Returns the exit code, which is 0 in every case.
int runWizard(const QStringList& arguments);

} // namespace crk::wizard
