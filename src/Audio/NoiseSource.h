#pragma once

#include "Audio/NoisePair.h"
#include "Audio/SoundSource.h"

// Plain noise of one colour; both channels draw alternately from one
// generator, so they are independent noises.
class NoiseSource final : public SoundSource
{
public:
    NoiseSource(NoiseChannel::Color color, std::uint64_t seed);
    void render(float *left, float *right, std::int64_t frames) override;

private:
    SoundRandom m_random;
    NoisePair m_noise;
};
