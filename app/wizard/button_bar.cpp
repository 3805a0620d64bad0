/*
 * Lays out and paints the wizard's row of buttons. The constructor creates all of them hidden;
 * showOnly then sets which are visible and calls arrange, which also runs on each resize because
 * positions are measured from the right edge.
 */
#include "wizard/button_bar.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace crk::wizard {

namespace {

struct ButtonSpec {
    const char* name;
    const char* caption; // "&" marks the accelerator
};

// The order must match WizardButton, whose values serve as indexes into this table and into
// buttons_.
constexpr std::array<ButtonSpec, 5> specs{{
    {"ButtonBack", "< &Späť"},
    {"ButtonNext", "&Ďalej >"},
    {"ButtonFinish", "&Dokončiť"},
    {"ButtonCancel", "Prerušiť"},
    {"ButtonHelp", "&Pomocník"},
}};

constexpr int buttonWidth = 75;
constexpr int buttonHeight = 25;
constexpr int rightMargin = 10;
constexpr int gap = 7;

} // namespace

ButtonBar::ButtonBar(QWidget* parent) : QWidget(parent) {
    setObjectName("ButtonBar");
    for (std::size_t i = 0; i < specs.size(); ++i) {
        buttons_[i] = new QPushButton(QString::fromUtf8(specs[i].caption), this);
        buttons_[i]->setObjectName(specs[i].name);
        buttons_[i]->resize(buttonWidth, buttonHeight);
        // In a QDialog, an auto-default button can be pressed by Enter; this turns that off.
        buttons_[i]->setAutoDefault(false);
        buttons_[i]->hide();
    }
}

void ButtonBar::showOnly(std::initializer_list<WizardButton> visible) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setVisible(std::find(visible.begin(), visible.end(), static_cast<WizardButton>(i)) !=
                                visible.end());
    }
    arrange();
}

// Places buttons from right to left. In a bar 593 wide showing Back, Next and Cancel, Cancel lands
// at x 508, Next at 426 and Back at 351, touching Next.
void ButtonBar::arrange() {
    const int top = (barHeight - buttonHeight) / 2 + 1;
    int right = width() - rightMargin;
    for (auto i = buttons_.size(); i-- > 0;) {
        QPushButton* button = buttons_[i];
        // isHidden rather than isVisible, which is also false while the window itself is not shown
        // yet.
        if (button->isHidden()) {
            continue;
        }
        button->move(right - buttonWidth, top);
        // Back and Next stand side by side, as one pair.
        right -= buttonWidth + (static_cast<WizardButton>(i) == WizardButton::Next ? 0 : gap);
    }
}

void ButtonBar::resizeEvent(QResizeEvent*) {
    arrange();
}

void ButtonBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width(), 1);
}

} // namespace crk::wizard
