#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// Chamberlin state-variable band-pass.
struct BandPass
{
    float frequency = 0; // tuning coefficient 2·sin(π·fc/sr), not Hz
    float damping = 0;
    float low = 0;
    float band = 0;

    // The filter only stays stable while the centre is well below the
    // Nyquist rate; above about 0.28 × sr its state grows without bound.
    static constexpr float highestCentreRatio = 0.28f;

    static float frequencyFor(float centre, float sampleRate)
    {
        const float safeCentre = std::min(centre, highestCentreRatio * sampleRate);
        return 2.0f * std::sin(std::numbers::pi_v<float> * safeCentre / sampleRate);
    }

    float process(float x)
    {
        low += frequency * band;
        const float high = x - low - damping * band;
        band += frequency * high;
        return band;
    }
};
