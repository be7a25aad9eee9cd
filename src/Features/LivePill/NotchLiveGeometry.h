#pragma once

#include <QSizeF>

// The notch the live pill was placed for; the pill and card sizes follow it.
struct NotchLiveGeometry
{
    QSizeF notchSize { 185, 32 };

    // The pill: a ring slot and a time slot of 38 each, padded 6, around the notch.
    static constexpr double pillExtra = 88;
    static constexpr double cardWidth = 400;
    static constexpr double cardExtraHeight = 92;
    // The panel leaves room below the card for its shadow.
    static constexpr double frameWidth = 480;
    static constexpr double frameExtraHeight = 132;

    QSizeF pillSize() const { return { notchSize.width() + pillExtra, notchSize.height() }; }
    QSizeF cardSize() const { return { cardWidth, notchSize.height() + cardExtraHeight }; }
    QSizeF frameSize() const { return { frameWidth, notchSize.height() + frameExtraHeight }; }

    friend bool operator==(const NotchLiveGeometry &, const NotchLiveGeometry &) = default;
};
