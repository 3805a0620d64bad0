/*
 * Builds and paints the white band with a title and a subtitle. The two labels stand at fixed
 * places without a layout, so the constructor sizes them itself, while paintEvent draws the
 * background and the optional line beneath them.
 */
#include "wizard/header_band.h"

#include "wizard/fonts.h"

#include <QLabel>
#include <QPainter>

namespace crk::wizard {

HeaderBand::HeaderBand(const QString& subtitle, bool separatorLine, QWidget* parent)
    : QWidget(parent), title_(new QLabel(QStringLiteral("VEXA - Register obyvateľov"), this)),
      subtitle_(new QLabel(subtitle, this)), separatorLine_(separatorLine) {
    title_->setObjectName("HeaderTitle");
    title_->setFont(wizardFont(titlePixelSize, true));
    title_->move(14, 10);
    // Must follow setFont, as the size is computed from the text in the current font.
    title_->adjustSize();
    subtitle_->setObjectName("HeaderSubtitle");
    subtitle_->setFont(wizardFont(subtitlePixelSize));
    subtitle_->move(30, 34);
    subtitle_->adjustSize();
    for (QLabel* label : {title_, subtitle_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0x10, 0x2a, 0x5c));
        label->setPalette(palette);
    }
}

void HeaderBand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (separatorLine_) {
        // An etched line closes the band, as the bar of buttons is closed above.
        painter.setPen(palette().color(QPalette::Mid));
        // The line takes the last two pixel rows: 62 and 63 in a band 64 high.
        painter.drawLine(0, height() - 2, width(), height() - 2);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
}

} // namespace crk::wizard
