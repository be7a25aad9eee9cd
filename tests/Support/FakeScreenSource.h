#pragma once

#include "Platform/ScreenGeometry.h"

// Fixed screens and pointer for tests.
class FakeScreenSource final : public ScreenSource
{
public:
    QList<ScreenDescription> list;
    std::optional<ScreenDescription> main;
    QPoint pointer;

    QList<ScreenDescription> screens() const override { return list; }
    std::optional<ScreenDescription> mainScreen() const override { return main; }
    QPoint pointerPosition() const override { return pointer; }
};

inline ScreenDescription screen(
    const QString &name, const QRect &frame, int topPanel = 0, std::optional<QSize> notch = std::nullopt)
{
    ScreenDescription s { name, frame, frame.adjusted(0, topPanel, 0, 0), std::nullopt };
    if (notch)
        s.notch = ScreenGeometry::notchRect(frame, *notch);
    return s;
}
