#pragma once

#include <QFrame>
#include <QString>

namespace crk::wizard {

// A one-line caption holding a path. A path too long for the control is shortened in the middle on
// screen (its start and its file name stay readable); the whole text is in text() and the tooltip.
class PathLabel final : public QFrame {
public:
    PathLabel(Qt::Alignment alignment, QWidget* parent);

    void setText(const QString& text);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_;
};

} // namespace crk::wizard
