#include "Shared/GradientPaint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

GradientPaintedItem::GradientPaintedItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientPaintedItem::setFirstColor(const QColor &color)
{
    if (m_firstColor == color)
        return;
    m_firstColor = color;
    emit colorsChanged();
    update();
}

void GradientPaintedItem::setLastColor(const QColor &color)
{
    if (m_lastColor == color)
        return;
    m_lastColor = color;
    emit colorsChanged();
    update();
}

QLinearGradient GradientPaintedItem::gradient() const
{
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, m_firstColor);
    gradient.setColorAt(1, m_lastColor);
    return gradient;
}

GradientBox::GradientBox(QQuickItem *parent)
    : GradientPaintedItem(parent)
{ }

void GradientBox::setRadius(double radius)
{
    radius = std::isfinite(radius) ? std::max(0.0, radius) : 0.0;
    if (m_radius == radius)
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void GradientBox::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    const double radius = std::min({ m_radius, box.width() / 2, box.height() / 2 });
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient());
    painter->drawRoundedRect(box, radius, radius);
}

GradientArc::GradientArc(QQuickItem *parent)
    : GradientPaintedItem(parent)
{ }

void GradientArc::setStrokeWidth(double width)
{
    if (m_strokeWidth == width)
        return;
    m_strokeWidth = width;
    emit arcChanged();
    update();
}

void GradientArc::setStartAngle(double angle)
{
    if (m_startAngle == angle)
        return;
    m_startAngle = angle;
    emit arcChanged();
    update();
}

void GradientArc::setSweepAngle(double angle)
{
    if (m_sweepAngle == angle)
        return;
    m_sweepAngle = angle;
    emit arcChanged();
    update();
}

double GradientArc::radius() const
{
    return std::max(0.0, std::min(width(), height()) / 2 - m_strokeWidth / 2);
}

void GradientArc::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    GradientPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        emit arcChanged();
}

void GradientArc::paint(QPainter *painter)
{
    const double r = radius();
    if (r <= 0 || m_sweepAngle == 0)
        return;
    const QPointF centre(width() / 2, height() / 2);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    QPen pen(QBrush(gradient()), m_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // QPainter counts angles counter-clockwise in sixteenths of a degree.
    const double sweep = std::clamp(m_sweepAngle, -360.0, 360.0);
    painter->drawArc(circle, qRound(-m_startAngle * 16), qRound(-sweep * 16));
}

GradientText::GradientText(QQuickItem *parent)
    : GradientPaintedItem(parent)
{ }

void GradientText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    update();
}

void GradientText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    emit textChanged();
    update();
}

void GradientText::paint(QPainter *painter)
{
    if (m_text.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(gradient()), 0));
    painter->drawText(QPointF(0, QFontMetricsF(m_font).ascent()), m_text);
}
