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

QStringList commandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

std::optional<Arguments> acceptCommandLine(const QStringList& arguments) {
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString& argument : arguments) {
        args.push_back(argument.toStdString());
    }
    auto accepted = parseArguments(args);
    if (!accepted) {
        showInformationBox(nullptr, toQString(argumentsRefusedText));
    }
    return accepted;
}

int runWizard(const QStringList& arguments) {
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
    WizardWindow window(*accepted, settings);
    window.show();
    QApplication::exec();
    return 0;
}

} // namespace crk::wizard
