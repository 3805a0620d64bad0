// crkorlan: the desktop wizard that creates the empty database of a municipality's population register.
//
// Usage: crkorlan <dictionary>[;<anything>] <0 local | 1 remote> [<from>]
// The exit code is 0 in every case, also after a refused command line.
#include "core/creation_texts.h"
#include "wizard/qt_text.h"
#include "wizard/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("crkorlan"));
    QApplication::setApplicationDisplayName(crk::wizard::toQString(crk::texts::applicationTitle));
    return crk::wizard::runWizard(QApplication::arguments().mid(1));
}
