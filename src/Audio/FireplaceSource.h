#pragma once

#include "Audio/Drift.h"
#include "Audio/NoiseChannel.h"
#include "Audio/OnePoleHighPass.h"
#include "Audio/SoundSource.h"

// Fire: a flickering low rumble plus crackles that now and then come in bursts.
class FireplaceSource final : public SoundSource
{
public:
    struct Crackles
    {
        float level = 0;
        float decay = 0;
        OnePoleHighPass highPass;
        OnePoleLowPass lowPass;

        float next(SoundRandom &random, float chance, float sampleRate);
        [[gnu::noinline]] void start(SoundRandom &random, float sampleRate);
    };

    FireplaceSource(float sampleRate, std::uint64_t seed);
    void render(float *left, float *right, std::int64_t frames) override;

    std::int64_t burstSamplesLeft() const { return m_burstSamplesLeft; }

private:
    float m_sampleRate;
    SoundRandom m_random;
    NoiseChannel m_leftNoise { NoiseChannel::Color::Brown };
    NoiseChannel m_rightNoise { NoiseChannel::Color::Brown };
    OnePoleLowPass m_leftRumble;
    OnePoleLowPass m_rightRumble;
    Drift m_flicker;
    Crackles m_leftCrackles;
    Crackles m_rightCrackles;
    std::int64_t m_burstSamplesLeft = 0;
};
