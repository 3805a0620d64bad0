/*
 * Draws a single line of text shortened in the middle to fit. setText keeps the full text and asks
 * for a repaint; the shortening is redone in each paintEvent, so it follows the current width and
 * never alters text_.
 */
#include "wizard/path_label.h"

#include <QPainter>

namespace crk::wizard {

PathLabel::PathLabel(Qt::Alignment alignment, QWidget* parent) : QFrame(parent), alignment_(alignment) {
    setFrameShape(QFrame::NoFrame);
}

void PathLabel::setText(const QString& text) {
    text_ = text;
    setToolTip(text);
    update();
}

void PathLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect area = contentsRect();
    painter.drawText(area, static_cast<int>(alignment_ | Qt::TextSingleLine),
                     fontMetrics().elidedText(text_, Qt::ElideMiddle, area.width()));
}

} // namespace crk::wizard
