/*
 * A stereo source of low-passed brown noise plus a 90 Hz hum whose speed drifts; these members
 * carry its state between render calls.
 */
#pragma once

#include "Audio/Drift.h"
#include "Audio/NoisePair.h"
#include "Audio/OnePoleLowPass.h"
#include "Audio/SoundSource.h"

// Fan: low-passed brown noise with a slightly wobbling 90 Hz hum.
class FanSource final : public SoundSource
{
public:
    FanSource(float sampleRate, std::uint64_t seed);
    void render(float *left, float *right, std::int64_t frames) override;

private:
    float m_sampleRate;
    SoundRandom m_random;
    NoisePair m_noise { NoiseChannel::Color::Brown };
    OnePoleLowPass m_leftFilter;
    OnePoleLowPass m_rightFilter;
    Drift m_wobble;
    // Hum position in turns, kept within [0, 1).
    float m_humPhase = 0;
};
