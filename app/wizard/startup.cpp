/*
 * Carries the program from the raw argument array to the closed window. Each stage runs only if
 * the one before it succeeded; a failing stage shows its own box and ends the run before a window
 * is built.
 */
#include "wizard/startup.h"

#include "dbclient/settings.h"
#include "wizard/message_boxes.h"
#include "wizard/qt_text.h"
#include "wizard/wizard_window.h"

#include <QApplication>
#include <exception>
#include <string>
#include <vector>

namespace crk::wizard {

std::vector<std::string> commandLineArguments(int argc, const char* const* argv) {
    // An argc of 0 or 1 gives an empty list; an argc of 3 gives argv[1] and argv[2].
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

std::optional<Arguments> acceptCommandLine(std::span<const std::string> arguments) {
    auto accepted = parseArguments(arguments);
    if (!accepted) {
        showInformationBox(nullptr, toQString(argumentsRefusedText));
    }
    return accepted;
}

int runWizard(std::span<const std::string> arguments) {
    const auto accepted = acceptCommandLine(arguments);
    if (!accepted) {
        return 0;
    }
    dbclient::Settings settings;
    try {
        settings = dbclient::loadSettings(dbclient::configDirectory());
    } catch (const std::exception& failure) {
        showErrorBox(nullptr, QString::fromUtf8(failure.what()));
        return 0;
    }
    // The window is a local, so its destructor, which waits for the worker, runs after the event
    // loop has ended.
    WizardWindow window(*accepted, settings);
    window.show();
    QApplication::exec();
    return 0;
}

} // namespace crk::wizard
