#include "Shared/HeroBackdrop.h"

#include "Shared/Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

struct Glow
{
    QColor tint;
    double unitX;
    double unitY;
    // Of the width.
    double radius;
};

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

HeroBackdrop::HeroBackdrop(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // The gradient covers every pixel: what lies beneath need not be drawn.
    setOpaquePainting(true);
}

template<typename T> void HeroBackdrop::assign(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
    update();
}

void HeroBackdrop::setTopColor(const QColor &color)
{
    assign(m_topColor, color);
}

void HeroBackdrop::setBottomColor(const QColor &color)
{
    assign(m_bottomColor, color);
}

void HeroBackdrop::setDiagonal(bool diagonal)
{
    assign(m_diagonal, diagonal);
}

void HeroBackdrop::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    const QRectF all(0, 0, w, h);
    // Diagonally: along a 45 degree line from the top-leading corner, over
    // the length of the panel's diagonal, whatever the panel's shape.
    const double reach = std::sqrt((w * w + h * h) / 2);
    QLinearGradient band(0, 0, m_diagonal ? reach : 0, m_diagonal ? reach : h);
    band.setColorAt(0, m_topColor);
    band.setColorAt(1, m_bottomColor);
    painter->fillRect(all, band);

    const Glow glows[] = {
        { withAlpha(Theme::mint(), 0.3), 0.82, -0.02, 0.42 },
        { withAlpha(Theme::sky(), 0.2), 0.07, 0.92, 0.38 },
        { withAlpha(Theme::mint(), 0.1), 0.5, 0.82, 0.3 },
    };
    for (const Glow &glow : glows) {
        const double radius = glow.radius * w;
        if (radius <= 0)
            continue;
        QRadialGradient light(QPointF(w * glow.unitX, h * glow.unitY), radius);
        light.setColorAt(0, glow.tint);
        light.setColorAt(1, withAlpha(glow.tint, 0));
        painter->fillRect(all, light);
    }
}
