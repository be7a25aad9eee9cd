#pragma once

#include <cmath>
#include <numbers>

struct OnePoleLowPass
{
    float coefficient = 0;
    float output = 0;

    static float coefficientFor(float cutoff, float sampleRate)
    {
        return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / sampleRate);
    }
    static OnePoleLowPass at(float cutoff, float sampleRate)
    {
        return { coefficientFor(cutoff, sampleRate), 0 };
    }

    // output + c·(x − output), arranged so that only one multiply and one
    // add stand between one frame's output and the next.
    float process(float x)
    {
        output = (1.0f - coefficient) * output + coefficient * x;
        return output;
    }
};
