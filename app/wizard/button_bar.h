#pragma once

#include <QWidget>
#include <array>
#include <initializer_list>

class QPushButton;

namespace crk::wizard {

enum class WizardButton { Back, Next, Finish, Cancel, Help };

// The bar of buttons under the pages, 42 pixels high. Only the buttons a page asks for are shown,
// packed against the right edge in the order Back, Next, Finish, Cancel, Help.
class ButtonBar final : public QWidget {
public:
    static constexpr int barHeight = 42;

    explicit ButtonBar(QWidget* parent);

    QPushButton* button(WizardButton which) const { return buttons_[static_cast<std::size_t>(which)]; }
    void showOnly(std::initializer_list<WizardButton> visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    std::array<QPushButton*, 5> buttons_{};
};

} // namespace crk::wizard
