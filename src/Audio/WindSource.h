#pragma once

#include "Audio/BandPass.h"
#include "Audio/Drift.h"
#include "Audio/NoisePair.h"
#include "Audio/SoundSource.h"

// Wind: pink noise through band-passes whose centres wander, loudness by gusts.
class WindSource final : public SoundSource
{
public:
    WindSource(float sampleRate, std::uint64_t seed);
    void render(float *left, float *right, std::int64_t frames) override;

    const BandPass &leftBand() const { return m_leftBand; }

private:
    float m_sampleRate;
    SoundRandom m_random;
    NoisePair m_noise { NoiseChannel::Color::Pink };
    BandPass m_leftBand;
    BandPass m_rightBand;
    Drift m_leftCenter;
    Drift m_rightCenter;
    Drift m_gust;
    std::int64_t m_sample = 0;
};
