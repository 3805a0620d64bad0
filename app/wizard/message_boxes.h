#pragma once

class QString;
class QWidget;

namespace crk::wizard {

// Modal boxes with Slovak titles and the single button "OK".
void showInformationBox(QWidget* parent, const QString& text); // title "Informácia"
void showErrorBox(QWidget* parent, const QString& text);       // title "Chyba"

} // namespace crk::wizard
