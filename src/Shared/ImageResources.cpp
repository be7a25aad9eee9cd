#include "Shared/ImageResources.h"

#include "Shared/AppFonts.h"
#include "Shared/Theme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The mark: a ring with a short hand standing at a quarter past, and a dot at
// twelve -- a small break coming round.
void paintMark(QPainter &painter, const QRectF &square, const QBrush &ink)
{
    const double unit = square.width() / 18.0;
    const QPointF centre = square.center();
    QPen ring(ink, 1.7 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 7.2 * unit, 7.2 * unit);
    painter.drawLine(centre, centre + QPointF(3.6 * unit, 0));
    painter.drawLine(centre, centre + QPointF(0, -3.0 * unit));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(centre, 1.3 * unit, 1.3 * unit);
}

QLinearGradient accentGradient(const QRectF &area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, QColor::fromRgbF(0.52f, 0.97f, 0.74f));
    gradient.setColorAt(1, QColor::fromRgbF(0.24f, 0.80f, 0.62f));
    return gradient;
}

void paintWordmark(QPainter &painter, const QRectF &area, const QColor &text)
{
    const double height = area.height();
    const QRectF mark(area.left(), area.top(), height, height);
    paintMark(painter, mark, QBrush(accentGradient(mark)));

    QFont font(QString::fromLatin1(AppFonts::textFamily));
    font.setPixelSize(std::max(1, int(std::lround(height * 0.78))));
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::PercentageSpacing, 98);
    painter.setFont(font);
    painter.setPen(text);
    const QRectF textArea(mark.right() + height * 0.28, area.top(), area.right() - mark.right(), height);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zorvik"));
}

} // namespace

namespace ImageResources {

QStringList names()
{
    return { menuBarIcon, wordmark, wordmarkAdaptive };
}

bool isKnown(const QString &name)
{
    return names().contains(name);
}

double aspectRatio(const QString &name)
{
    return name == menuBarIcon ? 1.0 : 4.2;
}

void paint(QPainter &painter, const QString &name, const QRectF &bounds, const QColor &ink, bool dark)
{
    if (!isKnown(name) || bounds.isEmpty())
        return;
    const double ratio = aspectRatio(name);
    const double height = std::min(bounds.height(), bounds.width() / ratio);
    const QRectF area(
        bounds.center().x() - height * ratio / 2, bounds.center().y() - height / 2, height * ratio, height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (name == menuBarIcon)
        paintMark(painter, area, QBrush(ink));
    else if (name == wordmark)
        paintWordmark(painter, area, Theme::instance()->dark()->textPrimary);
    else
        paintWordmark(painter, area,
            dark ? Theme::instance()->dark()->textPrimary : Theme::instance()->light()->textPrimary);
    painter.restore();
}

QImage render(const QString &name, int height, qreal devicePixelRatio, const QColor &ink, bool dark)
{
    if (!isKnown(name) || height <= 0 || !(devicePixelRatio > 0))
        return {};
    const int width = int(std::ceil(height * aspectRatio(name)));
    QImage image(QSize(int(std::ceil(width * devicePixelRatio)), int(std::ceil(height * devicePixelRatio))),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, name, QRectF(0, 0, width, height), ink, dark);
    return image;
}

} // namespace ImageResources
