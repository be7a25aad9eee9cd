#pragma once

#include <cmath>

// Keeps an output sample in -1...1. A non-finite sample becomes silence:
// clamping NaN would pass it on, and clamping infinity would give a full-scale
// click.
inline float limitSample(float x)
{
    if (!std::isfinite(x))
        return 0.0f;
    return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
}
