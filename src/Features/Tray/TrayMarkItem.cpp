/*
 * A QML item that paints the tray mark for a phase. It keeps itself square and caches one rendered
 * image until the phase or the pixel size changes.
 */
#include "Features/Tray/TrayMarkItem.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

TrayMarkItem::TrayMarkItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setImplicitHeight(16);
    setImplicitWidth(16);
    // Width follows height so the item stays square as layouts stretch it.
    connect(this, &QQuickItem::heightChanged, this, [this] { setImplicitWidth(height()); });
}

void TrayMarkItem::setPhase(TrayMark::Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    // Dropping the cached image makes paint render the new phase.
    m_image = {};
    update();
    emit phaseChanged();
}

void TrayMarkItem::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    const double side = std::min(bounds.width(), bounds.height());
    if (side <= 0)
        return;
    // Drawn at the screen's pixels rather than scaled up, so the ink stays
    // as sharp as in the tray itself.
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int pixels = std::max(1, int(std::lround(side * ratio)));
    // Renders again only when the pixel size differs; for example, a 16-point side at ratio 2
    // needs 32 pixels.
    if (m_image.isNull() || m_image.width() != pixels)
        m_image = TrayMark::image(m_phase, pixels);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is centred in the bounds at the shorter side.
    const QRectF square(
        bounds.x() + (bounds.width() - side) / 2, bounds.y() + (bounds.height() - side) / 2, side, side);
    painter->drawImage(square, m_image);
}
