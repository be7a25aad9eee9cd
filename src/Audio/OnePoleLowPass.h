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

    float process(float x)
    {
        output += coefficient * (x - output);
        return output;
    }
};
