#pragma once

#include <QWidget>

class QLabel;

namespace crk::wizard {

// The white band at the top of a page: the product title in bold and the page's subtitle.
class HeaderBand final : public QWidget {
public:
    HeaderBand(const QString& subtitle, bool separatorLine, QWidget* parent);

    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
    bool separatorLine_;
};

} // namespace crk::wizard
