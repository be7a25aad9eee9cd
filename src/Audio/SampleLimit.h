#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Keeps an output sample in -1...1. A non-finite sample becomes silence:
// clamping NaN would pass it on, and clamping infinity would give a full-scale
// click.
inline float limitSample(float x)
{
    if (!std::isfinite(x))
        return 0.0f;
    return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
}

// limitSample over a whole block: the synthesisers write their raw output
// and limit it in one pass afterwards. Four samples at a time where the
// processor has SSE: the compiler turns the selects above into masks and
// blends (seven instructions a sample), where minimum and maximum do the
// same in two.
inline void limitSamples(float *samples, std::int64_t count)
{
    constexpr float largest = std::numeric_limits<float>::max();
    std::int64_t i = 0;
#if defined(__SSE2__)
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 finiteLimit = _mm_set1_ps(largest);
    const __m128 low = _mm_set1_ps(-1.0f);
    const __m128 high = _mm_set1_ps(1.0f);
    for (; i + 4 <= count; i += 4) {
        __m128 x = _mm_loadu_ps(samples + i);
        // NaN and infinity fail the test and become 0.
        x = _mm_and_ps(x, _mm_cmple_ps(_mm_and_ps(x, magnitude), finiteLimit));
        x = _mm_min_ps(_mm_max_ps(x, low), high);
        _mm_storeu_ps(samples + i, x);
    }
#endif
    for (; i < count; ++i) {
        float x = samples[i];
        x = std::fabs(x) <= largest ? x : 0.0f;
        x = x < -1.0f ? -1.0f : x;
        x = x > 1.0f ? 1.0f : x;
        samples[i] = x;
    }
}
