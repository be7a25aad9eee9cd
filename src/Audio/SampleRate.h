#pragma once

#include <cmath>

// Every synthesiser divides by its rate; a device that reports none (0, a
// negative or a non-finite value) must not turn the output into NaN.
inline constexpr float fallbackSampleRate = 48000.0f;

inline float usableSampleRate(float sampleRate)
{
    return std::isfinite(sampleRate) && sampleRate > 0 ? sampleRate : fallbackSampleRate;
}
