#include "Shared/ToolTipPlacement.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace {

// `start` moved as little as needed to keep a length `size` within
// [low, high]; the low end wins when it cannot fit at all.
double within(double start, double size, double low, double high)
{
    return std::max(low, std::min(start, high - size));
}

} // namespace

QPointF ToolTipPlacement::place(const QRectF &anchor, const QSizeF &tip, const QSizeF &window)
{
    const double w = tip.width();
    const double h = tip.height();
    const double right = window.width() - margin;
    const double bottom = window.height() - margin;
    const double centredX = within(anchor.center().x() - w / 2, w, margin, right);
    const double centredY = within(anchor.center().y() - h / 2, h, margin, bottom);

    const double below = anchor.bottom() + gap;
    if (below + h <= bottom)
        return { centredX, below };
    const double above = anchor.top() - gap - h;
    if (above >= margin)
        return { centredX, above };
    const double after = anchor.right() + gap;
    if (after + w <= right)
        return { after, centredY };
    const double before = anchor.left() - gap - w;
    if (before >= margin)
        return { before, centredY };
    // Too small a window: on the side with more room, as far out as it goes.
    const bool roomBelow = bottom - anchor.bottom() >= anchor.top() - margin;
    return { centredX, roomBelow ? within(below, h, margin, bottom) : within(above, h, margin, bottom) };
}

QPointF ToolTipPlacement::position(QQuickItem *anchor, double width, double height)
{
    if (!anchor || !anchor->window())
        return {};
    const QQuickItem *content = anchor->window()->contentItem();
    const QRectF inWindow = anchor->mapRectToScene(QRectF(0, 0, anchor->width(), anchor->height()));
    const QPointF placed
        = place(inWindow, QSizeF(width, height), QSizeF(content->width(), content->height()));
    return anchor->mapFromScene(placed);
}
