#include "App/AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace AppIcon {

QImage image(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The desktop entry's icon is drawn on a 256 unit square.
    painter.scale(size / 256.0, size / 256.0);
    const QRectF back(16, 16, 224, 224);
    QLinearGradient fill(back.topLeft(), back.bottomLeft());
    fill.setColorAt(0, QColor(0x7e, 0xe3, 0xc4));
    fill.setColorAt(1, QColor(0x3f, 0xa7, 0xd6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(back, 49, 49);
    // The mark: a ring with two short hands and a dot where they meet.
    const QColor ink(0x1c, 0x2a, 0x44);
    const QPointF centre(128, 128);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 13.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawEllipse(centre, 56, 56);
    painter.drawLine(centre, QPointF(156, 128));
    painter.drawLine(centre, QPointF(128, 104.7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(centre, 10.1, 10.1);
    return image;
}

QIcon icon()
{
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addPixmap(QPixmap::fromImage(image(size)));
    return icon;
}

} // namespace AppIcon
