#pragma once

#include <QList>
#include <QRectF>

// The decision whether a window of the on-screen window list fills a screen.
// Coordinates: origin at the top-left corner of the root window, y downwards.
namespace FullScreenDetection {

struct Window
{
    int layer = 0; // 0 for ordinary application windows
    QRectF bounds;
    bool isDock = false;

    friend bool operator==(const Window &, const Window &) = default;
};

// A dock window covering the screen means no window fills it; otherwise the
// first ordinary window reaching both side edges and the bottom edge (within
// one pixel) does. The top edge is not compared, so a window that leaves a
// top panel free still counts.
bool isFullScreen(const QList<Window> &windows, const QRectF &screen);

} // namespace FullScreenDetection
