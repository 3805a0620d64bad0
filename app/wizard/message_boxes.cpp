/*
 * Shows modal message boxes; both public functions go through showBox and return once the user has
 * closed the box.
 */
#include "wizard/message_boxes.h"

#include <QMessageBox>
#include <QString>

namespace crk::wizard {

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setObjectName(icon == QMessageBox::Critical ? "ErrorBox" : "InformationBox");
    // Otherwise Qt guesses the format, and a text that looks like HTML would be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

} // namespace

void showInformationBox(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Information, QStringLiteral("Informácia"), text);
}

void showErrorBox(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Critical, QStringLiteral("Chyba"), text);
}

} // namespace crk::wizard
