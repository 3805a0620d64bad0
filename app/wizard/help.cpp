/*
 * Finds the HTML help beside the executable and opens it in the desktop's viewer. openHelp checks
 * that the file exists, then hands over the address from helpUrl, which adds a topic's anchor when
 * the keyword is in the table.
 */
#include "wizard/help.h"

#include "wizard/message_boxes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace crk::wizard {

namespace {

// Keywords and the anchors of their topics in crKorlan.html.
struct Topic {
    const char* keyword;
    const char* anchor;
};
// A new topic needs only a row here; the keyword must match exactly, including case.
constexpr Topic topics[] = {
    {windowHelpKeyword, "databaza-obyvatelov"},
};

} // namespace

QString helpFilePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("crKorlan.html"));
}

QUrl helpUrl(const QString& keyword) {
    QUrl url = QUrl::fromLocalFile(helpFilePath());
    for (const Topic& topic : topics) {
        if (keyword == QString::fromUtf8(topic.keyword)) {
            url.setFragment(QString::fromLatin1(topic.anchor));
        }
    }
    // Without a match the address has no fragment.
    return url;
}

void openHelp(QWidget* parent, const QString& keyword) {
    // Checked first so that a missing file gets its own message, not the one about a missing
    // viewer.
    if (!QFileInfo::exists(helpFilePath())) {
        showErrorBox(
            parent,
            QStringLiteral("Súbor pomocníka %1 sa nenašiel.").arg(QDir::toNativeSeparators(helpFilePath())));
        return;
    }
    if (!QDesktopServices::openUrl(helpUrl(keyword))) {
        showErrorBox(parent,
                     QStringLiteral("Pomocníka %1 sa nepodarilo otvoriť: v systéme chýba prehliadač HTML.")
                         .arg(QDir::toNativeSeparators(helpFilePath())));
    }
}

} // namespace crk::wizard
