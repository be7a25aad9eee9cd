#include "Features/Reminders/DashedRoundRect.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

double finiteAtLeastZero(double value)
{
    return std::isfinite(value) ? std::max(0.0, value) : 0.0;
}

} // namespace

DashedRoundRect::DashedRoundRect(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

template<typename T> void DashedRoundRect::assign(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
    update();
}

void DashedRoundRect::setRadius(double radius)
{
    assign(m_radius, finiteAtLeastZero(radius));
}

void DashedRoundRect::setLineWidth(double width)
{
    assign(m_lineWidth, finiteAtLeastZero(width));
}

void DashedRoundRect::setDash(double dash)
{
    assign(m_dash, finiteAtLeastZero(dash));
}

void DashedRoundRect::setGap(double gap)
{
    assign(m_gap, finiteAtLeastZero(gap));
}

void DashedRoundRect::setColor(const QColor &color)
{
    assign(m_color, color);
}

void DashedRoundRect::paint(QPainter *painter)
{
    if (m_lineWidth <= 0 || width() <= m_lineWidth || height() <= m_lineWidth)
        return;
    const double inset = m_lineWidth / 2;
    const double right = width() - inset;
    const double bottom = height() - inset;
    const double r = std::min(
        { std::max(0.0, m_radius - inset), (width() - m_lineWidth) / 2, (height() - m_lineWidth) / 2 });
    // Clockwise from the top edge's left end, where the dashes start.
    QPainterPath outline(QPointF(inset + r, inset));
    outline.lineTo(right - r, inset);
    outline.arcTo(QRectF(right - 2 * r, inset, 2 * r, 2 * r), 90, -90);
    outline.lineTo(right, bottom - r);
    outline.arcTo(QRectF(right - 2 * r, bottom - 2 * r, 2 * r, 2 * r), 0, -90);
    outline.lineTo(inset + r, bottom);
    outline.arcTo(QRectF(inset, bottom - 2 * r, 2 * r, 2 * r), 270, -90);
    outline.lineTo(inset, inset + r);
    outline.arcTo(QRectF(inset, inset, 2 * r, 2 * r), 180, -90);

    // Square caps, as a shape's line has them: each dash reaches half the
    // line's width past its length at either end.
    QPainterPathStroker stroker;
    stroker.setWidth(m_lineWidth);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    // A pattern of nothing would draw no line at all: without a dash or a
    // gap, the line is whole, one ring.
    if (m_dash <= 0 || m_gap <= 0) {
        painter->drawPath(stroker.createStroke(outline));
        return;
    }
    stroker.setDashPattern({ m_dash / m_lineWidth, m_gap / m_lineWidth });
    // Each dash filled by itself. Qt's raster engine hands a fill of about a
    // hundred rows or more to its thread pool in slices, and the whole
    // outline stroked at once is one: on a busy machine the tile then waited
    // for the pool's threads to wake each time it was painted.
    const QList<QPolygonF> dashes = stroker.createStroke(outline).toSubpathPolygons();
    for (const QPolygonF &dash : dashes)
        painter->drawPolygon(dash, Qt::WindingFill);
}
