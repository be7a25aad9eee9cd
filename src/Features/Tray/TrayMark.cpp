/*
 * Paints the tray mark: a gradient disc with a rim, and inside it the clock image, two pause bars
 * or a symbol glyph. The phase that chooses among them comes from phaseOf, which reads the label's
 * symbol. images renders the same mark at several pixel sizes for the tray to pick from.
 */
#include "Features/Tray/TrayMark.h"

#include "Features/Tray/TrayLabel.h"
#include "Shared/ImageResources.h"
#include "Shared/SymbolTable.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor ink(0x12, 0x28, 0x4a);

void paintDisc(QPainter &painter, const QRectF &square)
{
    // The rim scales with the size and is at least 1 px: 1 px up to 22 px, about 2.2 px at 48. The
    // disc is inset by half the rim so the stroke stays inside the square.
    const double rim = std::max(1.0, square.width() / 22.0);
    const QRectF disc = square.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    QLinearGradient fill(disc.topLeft(), disc.bottomRight());
    fill.setColorAt(0, QColor(0x84, 0xf7, 0xbd));
    fill.setColorAt(1, QColor(0x3d, 0xcc, 0x9e));
    painter.setBrush(fill);
    // The rim keeps the light disc apart from a light panel.
    painter.setPen(QPen(QColor(0x0b, 0x4d, 0x3b), rim));
    painter.drawEllipse(disc);
}

void paintPause(QPainter &painter, const QRectF &square)
{
    // The pause bars sit on an 18-unit grid of the square, each 1.8 units wide and 8.8 tall. Their
    // left edges are at -2.9 and +1.1 units from the centre, so they span -2.9 to -1.1 and 1.1 to
    // 2.9 and the pair is centred.
    const double unit = square.width() / 18.0;
    const QPointF centre = square.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (const double x : { -2.9, 1.1 })
        painter.drawRoundedRect(
            QRectF(centre.x() + x * unit, centre.y() - 4.4 * unit, 1.8 * unit, 8.8 * unit), 0.6 * unit,
            0.6 * unit);
}

void paintGlyph(QPainter &painter, const QRectF &square, const QString &symbol)
{
    const QString family = SymbolTable::fontFamily();
    // Without a symbol font the glyph falls back to the clock image inset by 3 px, so every symbol
    // phase then looks alike.
    if (family.isEmpty()) {
        ImageResources::paint(
            painter, ImageResources::menuBarIcon, square.adjusted(3, 3, -3, -3), ink, false);
        return;
    }
    QFont font(family);
    // The glyph is 62% of the side and at least 1 px; at 16 px that is int(9.92) = 9.
    font.setPixelSize(std::max(1, int(square.width() * 0.62)));
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(square, Qt::AlignCenter, SymbolTable::glyph(symbol));
}

} // namespace

namespace TrayMark {

Phase phaseOf(const TrayLabel &label)
{
    // Matches on the symbol strings TrayLabel uses, so a reminders pause also shows as Paused; any
    // other symbol, including the empty one, gives None.
    if (label.symbol == QLatin1String("pause.circle"))
        return Phase::Paused;
    if (label.symbol == QLatin1String("brain.head.profile"))
        return Phase::Focus;
    if (label.symbol == QLatin1String("cup.and.saucer"))
        return Phase::Break;
    if (label.symbol == QLatin1String("target"))
        return Phase::Ready;
    return Phase::None;
}

QImage image(Phase phase, int size)
{
    // The image starts transparent so the corners outside the disc stay clear.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF square(0, 0, size, size);
    paintDisc(painter, square);
    // Only the clock image for None sits inside the 16% inset on each side; the pause bars and
    // glyphs are placed against the whole square.
    const double inset = size * 0.16;
    const QRectF inside = square.adjusted(inset, inset, -inset, -inset);
    switch (phase) {
    case Phase::None:
        ImageResources::paint(painter, ImageResources::menuBarIcon, inside, ink, false);
        break;
    case Phase::Paused:
        paintPause(painter, square);
        break;
    case Phase::Focus:
        paintGlyph(painter, square, QStringLiteral("brain.head.profile"));
        break;
    case Phase::Break:
        paintGlyph(painter, square, QStringLiteral("cup.and.saucer"));
        break;
    case Phase::Ready:
        paintGlyph(painter, square, QStringLiteral("target"));
        break;
    }
    return image;
}

QList<QImage> images(Phase phase)
{
    QList<QImage> sizes;
    // The sizes run smallest first, as the header promises.
    for (const int size : { 16, 22, 24, 32, 48 })
        sizes.append(image(phase, size));
    return sizes;
}

} // namespace TrayMark
