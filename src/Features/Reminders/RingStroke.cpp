/*
 * Paints one ring stroke into the item's texture. Each setter normalises its value and, through
 * assign, emits changed and repaints only when the value differs. paint fits a circle into the
 * item's centred square and draws the whole ring or the arc.
 */
#include "Features/Reminders/RingStroke.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

RingStroke::RingStroke(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Every property shares the one changed signal; update asks for a fresh paint.
template<typename T> void RingStroke::assign(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
    update();
}

void RingStroke::setColor(const QColor &color)
{
    assign(m_color, color);
}

void RingStroke::setLineWidth(double width)
{
    // A negative or non-finite width becomes 0, which paint skips.
    assign(m_lineWidth, std::isfinite(width) ? std::max(0.0, width) : 0.0);
}

void RingStroke::setStartAngle(double angle)
{
    assign(m_startAngle, std::isfinite(angle) ? angle : 0.0);
}

void RingStroke::setSweepAngle(double angle)
{
    // A sweep past a full turn either way is held at 360, which paint draws as a whole circle.
    assign(m_sweepAngle, std::isfinite(angle) ? std::clamp(angle, -360.0, 360.0) : 0.0);
}

void RingStroke::setRoundCap(bool round)
{
    assign(m_roundCap, round);
}

void RingStroke::paint(QPainter *painter)
{
    const double side = std::min(width(), height());
    // Nothing is left to draw once the line is as wide as the square: a 10-point item with a
    // 10-point line has no circle inside.
    if (m_lineWidth <= 0 || m_sweepAngle == 0 || side <= m_lineWidth)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_lineWidth);
    pen.setCapStyle(m_roundCap ? Qt::RoundCap : Qt::FlatCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const double inset = m_lineWidth / 2;
    const QRectF circle(
        (width() - side) / 2 + inset, (height() - side) / 2 + inset, side - m_lineWidth, side - m_lineWidth);
    if (std::abs(m_sweepAngle) >= 360) {
        painter->drawEllipse(circle);
        return;
    }
    // QPainter counts sixteenths of a degree, counter-clockwise.
    painter->drawArc(circle, int(std::lround(-m_startAngle * 16)), int(std::lround(-m_sweepAngle * 16)));
}
