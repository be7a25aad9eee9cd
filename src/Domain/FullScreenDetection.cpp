#include "Domain/FullScreenDetection.h"

bool FullScreenDetection::isFullScreen(const QList<Window> &windows, const QRectF &screen)
{
    for (const Window &window : windows) {
        if (window.isDock && window.bounds.adjusted(-1, -1, 1, 1).contains(screen))
            return false;
    }
    for (const Window &window : windows) {
        if (window.isDock || window.layer != 0)
            continue;
        const QRectF &b = window.bounds;
        if (b.left() <= screen.left() + 1 && b.right() >= screen.right() - 1
            && b.bottom() >= screen.bottom() - 1)
            return true;
    }
    return false;
}
