#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

    // process(x · gain) for every sample of a block. A mix spends nearly
    // all its time below the knee, where process() gives the sample back:
    // four samples at a time are tested for that at once, and only a group
    // with one above the knee (or not finite) goes through process().
    static void processBlock(float *samples, std::int64_t count, float gain)
    {
        std::int64_t i = 0;
#if defined(__SSE2__)
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128 limit = _mm_set1_ps(knee);
        const __m128 scale = _mm_set1_ps(gain);
        for (; i + 4 <= count; i += 4) {
            const __m128 x = _mm_mul_ps(_mm_loadu_ps(samples + i), scale);
            // Not a number and infinity fail the comparison too.
            if (_mm_movemask_ps(_mm_cmple_ps(_mm_and_ps(x, magnitude), limit)) == 0xf) [[likely]] {
                _mm_storeu_ps(samples + i, x);
            } else {
                for (std::int64_t k = i; k < i + 4; ++k)
                    samples[k] = process(samples[k] * gain);
            }
        }
#endif
        for (; i < count; ++i)
            samples[i] = process(samples[i] * gain);
    }
};
