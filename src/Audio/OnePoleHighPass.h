#pragma once

#include "Audio/OnePoleLowPass.h"

// What a one-pole low-pass at the same cutoff takes away.
struct OnePoleHighPass
{
    OnePoleLowPass lowPass;

    static OnePoleHighPass at(float cutoff, float sampleRate)
    {
        return { OnePoleLowPass::at(cutoff, sampleRate) };
    }

    float process(float x) { return x - lowPass.process(x); }
};
