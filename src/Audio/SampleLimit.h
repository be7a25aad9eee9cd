#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Keeps an output sample in -1...1. A non-finite sample becomes silence:
// clamping NaN would pass it on, and clamping infinity would give a full-scale
// click.
inline float limitSample(float x)
{
    if (!std::isfinite(x))
        return 0.0f;
    return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
}

// limitSample over a whole block, written without branches so that it runs
// four or more samples at a time: the synthesisers write their raw output and
// limit it in one pass afterwards.
inline void limitSamples(float *samples, std::int64_t count)
{
    constexpr float largest = std::numeric_limits<float>::max();
    for (std::int64_t i = 0; i < count; ++i) {
        float x = samples[i];
        x = std::fabs(x) <= largest ? x : 0.0f;
        x = x < -1.0f ? -1.0f : x;
        x = x > 1.0f ? 1.0f : x;
        samples[i] = x;
    }
}
