/*
 * Renders a built-in SVG picture into a pixmap sharp enough for the screen's scale. picture looks
 * up the resource, paints it into a transparent image of physical pixels, and then labels that
 * image with the scale.
 */
#include "wizard/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace crk::wizard {

namespace {

QString resourcePath(Picture which) {
    switch (which) {
    case Picture::Logo:
        return QStringLiteral(":/pictures/logo.svg");
    case Picture::GreyTile:
        return QStringLiteral(":/pictures/grey_tile.svg");
    case Picture::FilingCabinet:
        return QStringLiteral(":/pictures/filing_cabinet.svg");
    case Picture::Village:
        return QStringLiteral(":/pictures/village.svg");
    case Picture::BlueBand:
        return QStringLiteral(":/pictures/blue_band.svg");
    case Picture::BlueBandFade:
        return QStringLiteral(":/pictures/blue_band_fade.svg");
    case Picture::ServerLogo:
        return QStringLiteral(":/pictures/server_logo.svg");
    case Picture::SuccessMark:
        return QStringLiteral(":/pictures/check_mark.svg");
    case Picture::FailureMark:
        return QStringLiteral(":/pictures/warning.svg");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace

QPixmap picture(Picture which, QSize size) {
    // Without an application object there is no screen scale to ask for, so 1 is used.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // At a ratio of 2, a picture of 32 by 32 is painted on 64 by 64 pixels.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath(which));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    // Set only after painting, so the painter works in the image's real pixels; from here on the
    // picture again measures the requested size.
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

} // namespace crk::wizard
