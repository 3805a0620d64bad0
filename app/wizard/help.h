#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace crk::wizard {

// The keyword that F1 asks the help for (its spelling is the program's own).
inline constexpr const char* windowHelpKeyword = "Databáza obyvateľpv";

// crKorlan.html in the folder of the running executable.
QString helpFilePath();

// The help file, opened at the topic of the keyword; an empty or unknown keyword gives its contents.
QUrl helpUrl(const QString& keyword = {});

// Opens the help in the desktop's viewer. A missing help file, or a desktop without a viewer,
// is reported in an error box.
void openHelp(QWidget* parent, const QString& keyword = {});

} // namespace crk::wizard
