// crkorlan: the desktop wizard that creates the empty database of a municipality's population register.
//
// Usage: crkorlan <dictionary>[;<anything>] <0 local | 1 remote> [<from>]
// The exit code is 0 in every case, also after a refused command line.
#include "core/creation_texts.h"
#include "wizard/qt_text.h"
#include "wizard/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The arguments are the starter's, whatever they look like: Qt gets the program name alone, so
    // that "-reverse" or "-style x" among them neither goes missing nor changes the window.
    const auto arguments = crk::wizard::commandLineArguments(argc, argv);
    static char programName[] = "crkorlan";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("crkorlan"));
    QApplication::setApplicationDisplayName(crk::wizard::toQString(crk::texts::applicationTitle));
    return crk::wizard::runWizard(arguments);
}
