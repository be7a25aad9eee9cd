#pragma once

#include "Audio/NoisePair.h"
#include "Audio/OnePoleLowPass.h"
#include "Audio/SoundSource.h"

// Surf: pink noise through a low-pass whose cutoff and loudness follow two
// slow swells of 4 to 6 seconds each.
class OceanSource final : public SoundSource
{
public:
    struct Swell
    {
        float phase = 0; // 0 to below 1
        float step = 0; // phase advance per frame
    };

    OceanSource(float sampleRate, std::uint64_t seed);
    void render(float *left, float *right, std::int64_t frames) override;

    // One swell's loudness at a phase in [0, 1): a quarter sine rising from 0
    // to 1 over the first 35 percent, a quarter cosine falling back to 0 over
    // the rest.
    static float swellValue(float phase);

private:
    // The filters' cutoff, which takes an exponential, follows the swells
    // only every this many frames.
    static constexpr std::int64_t controlPeriod = 32;
    // The most frames whose loudness is worked out together.
    static constexpr std::int64_t stretchFrames = 64;

    template<typename Random> void advance(Swell &swell, Random &random) const;

    float m_sampleRate;
    SoundRandom m_random;
    NoisePair m_noise { NoiseChannel::Color::Pink };
    OnePoleLowPass m_leftFilter;
    OnePoleLowPass m_rightFilter;
    Swell m_mainSwell;
    Swell m_smallSwell;
    std::int64_t m_sample = 0;
};
