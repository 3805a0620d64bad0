#include "wizard/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace crk::wizard {

QString fontFamily() {
    // Tahoma first; then Verdana, its wider sister by the same designer, and the sans faces closest to them.
    static const QStringList preferred{"Tahoma",    "Verdana", "DejaVu Sans", "Liberation Sans",
                                       "Noto Sans", "Arial",   "Nimbus Sans"};
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : preferred) {
            if (installed.contains(family, Qt::CaseInsensitive)) {
                return family;
            }
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return chosen;
}

QFont wizardFont(int pixelSize, bool bold) {
    QFont font(fontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace crk::wizard
