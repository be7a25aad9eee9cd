#pragma once

#include "Features/LivePill/LivePillHosting.h"

#include <functional>

// The live pill's window for tests: remembers where it was placed.
class FakeLivePillPanel final : public LivePillHosting
{
public:
    QRect placedFrame;
    NotchLiveGeometry placedGeometry;
    int placements = 0;
    bool visible = false;
    std::function<void()> onMove;

    void place(const QRect &frame, const NotchLiveGeometry &geometry) override
    {
        placedFrame = frame;
        placedGeometry = geometry;
        ++placements;
        visible = true;
    }
    void hide() override { visible = false; }
    QRect frame() const override { return placedFrame; }
    void startPointerTracking(std::function<void()> handler) override
    {
        if (!onMove)
            onMove = std::move(handler);
    }
    void stopPointerTracking() override { onMove = nullptr; }
};
