#pragma once

#include <cmath>

// Leaves the signal untouched up to the knee and bends everything above it
// smoothly toward full scale, so a sum of loud voices rounds off instead of
// clipping hard at the device.
struct SoftLimiter
{
    static constexpr float knee = 0.8f;

    static float process(float x)
    {
        if (!std::isfinite(x))
            return 0.0f;
        const float magnitude = std::fabs(x);
        if (magnitude <= knee)
            return x;
        constexpr float headroom = 1.0f - knee;
        const float bent = knee + headroom * std::tanh((magnitude - knee) / headroom);
        return x < 0 ? -bent : bent;
    }
};
