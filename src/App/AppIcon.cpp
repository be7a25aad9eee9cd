#include "App/AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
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
    QLinearGradient fill(back.topLeft(), back.bottomRight());
    fill.setColorAt(0, QColor(0x7e, 0xe3, 0xc4));
    fill.setColorAt(1, QColor(0x3f, 0xa7, 0xd6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(back, 52, 52);
    QPainterPath zed;
    zed.moveTo(76, 84);
    zed.lineTo(180, 84);
    zed.lineTo(84, 172);
    zed.lineTo(188, 172);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x12, 0x28, 0x4a), 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(zed);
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
