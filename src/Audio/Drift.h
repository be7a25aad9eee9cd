#pragma once

#include "Audio/SoundRandom.h"

#include <cstdint>

// A slow random walk: straight segments between random targets inside
// [lower, upper], each lasting 0.5 to 1.5 periods.
struct Drift
{
    float lower = 0;
    float upper = 0;
    float period = 1; // seconds
    float sampleRate = 48000;
    float value = 0;
    float step = 0;
    std::int64_t samplesLeft = 0;

    template<typename Random> float next(Random &random)
    {
        if (samplesLeft < 1) {
            const float u = random.nextFloat();
            std::int64_t length = std::int64_t(sampleRate * (period * (u + 0.5f)));
            if (length < 1)
                length = 1;
            const float v = random.nextFloat();
            const float target = lower + v * (upper - lower);
            step = (target - value) / float(length);
            samplesLeft = length - 1;
        } else {
            --samplesLeft;
        }
        value += step;
        // Raised to lower when not above it (NaN included), then lowered to
        // upper: written as the maximum and minimum the processor has.
        value = value > lower ? value : lower;
        value = upper < value ? upper : value;
        return value;
    }
};
