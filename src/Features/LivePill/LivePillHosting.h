#pragma once

#include "Features/LivePill/NotchLiveGeometry.h"
#include "Platform/ScreenGeometry.h"

#include <QRect>

#include <functional>

// The window the live pill lives in, as its controller uses it.
class LivePillHosting
{
public:
    virtual ~LivePillHosting() = default;
    // Shows the panel at `frame` (desktop coordinates) for `geometry`. Only
    // the drawn shape takes the pointer; clicks beside it reach the windows
    // beneath.
    virtual void place(const QRect &frame, const NotchLiveGeometry &geometry) = 0;
    virtual void hide() = 0;
    virtual QRect frame() const = 0;
    // Reports every pointer movement until stopped; starting again while
    // running keeps the first handler.
    virtual void startPointerTracking(std::function<void()> onMove) = 0;
    virtual void stopPointerTracking() = 0;
};
