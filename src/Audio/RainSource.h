#pragma once

#include "Audio/NoisePair.h"
#include "Audio/OnePoleHighPass.h"
#include "Audio/SoundSource.h"

#include <cmath>

// Rain: a high-passed noise bed plus random drops, each channel its own.
class RainSource final : public SoundSource
{
public:
    struct Drops
    {
        float level = 0;
        float decay = 0; // factor per frame
        OnePoleHighPass filter;

        // The next sample of one channel's drops. A drop that starts on
        // this call already sounds in its sample.
        template<typename Random> float next(Random &random, float chance, float sampleRate);
        template<typename Random> [[gnu::noinline]] void start(Random &random, float sampleRate);
    };

    RainSource(float sampleRate, std::uint64_t seed);
    void render(float *left, float *right, std::int64_t frames) override;

private:
    float m_sampleRate;
    float m_dropChance;
    SoundRandom m_random;
    NoisePair m_noise { NoiseChannel::Color::Pink };
    OnePoleHighPass m_leftBed;
    OnePoleHighPass m_rightBed;
    Drops m_leftDrops;
    Drops m_rightDrops;
};

// Inline into the render loop, with the rare start of a drop kept out of
// line: a call per frame and channel would take the generator's state
// through memory twice a frame.
template<typename Random> float RainSource::Drops::next(Random &random, float chance, float sampleRate)
{
    const float u = random.nextFloat();
    if (u < chance) [[unlikely]]
        start(random, sampleRate);
    const float x = level * random.nextUnitWhite();
    const float y = filter.process(x);
    level *= decay;
    if (level < 0.000001f)
        level = 0;
    return y;
}

template<typename Random> void RainSource::Drops::start(Random &random, float sampleRate)
{
    level = 0.05f + 0.29999998f * random.nextFloat();
    decay = std::exp(-1.0f / (sampleRate * (0.002f + 0.006f * random.nextFloat())));
}
