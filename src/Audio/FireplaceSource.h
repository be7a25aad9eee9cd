#pragma once

#include "Audio/Drift.h"
#include "Audio/NoisePair.h"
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

        // The next sample of one channel's crackles. A crackle that starts
        // on this call already sounds in its sample.
        float next(SoundRandom &random, float chance, float sampleRate);
        [[gnu::noinline]] void start(SoundRandom &random, float sampleRate);
    };

    // Now and then, on average every 2 seconds, the crackles come thick for
    // 0.15 to 0.6 seconds: 35 a second per channel instead of 3.
    struct Burst
    {
        static constexpr float quietRate = 3;
        static constexpr float busyRate = 35;

        float sampleRate = 48000;
        float startChance = 0.5f / 48000; // per frame between bursts
        std::int64_t samplesLeft = 0;

        static Burst at(float sampleRate) { return { sampleRate, 0.5f / sampleRate, 0 }; }

        // The crackle rate of the next frame. Draws only between bursts.
        float nextRate(SoundRandom &random);
    };

    FireplaceSource(float sampleRate, std::uint64_t seed);
    void render(float *left, float *right, std::int64_t frames) override;

    std::int64_t burstSamplesLeft() const { return m_burst.samplesLeft; }

private:
    float m_sampleRate;
    SoundRandom m_random;
    NoisePair m_noise { NoiseChannel::Color::Brown };
    OnePoleLowPass m_leftRumble;
    OnePoleLowPass m_rightRumble;
    Drift m_flicker;
    Crackles m_leftCrackles;
    Crackles m_rightCrackles;
    Burst m_burst;
};

// Inline into the render loop, with the rare start of a crackle kept out of
// line: a call per frame and channel would take the generator's state
// through memory twice a frame.
inline float FireplaceSource::Crackles::next(SoundRandom &random, float chance, float sampleRate)
{
    const float u = random.nextFloat();
    if (u < chance) [[unlikely]]
        start(random, sampleRate);
    const float x = level * random.nextUnitWhite();
    const float y = lowPass.process(highPass.process(x));
    level *= decay;
    if (level < 0.000001f)
        level = 0;
    return y;
}

inline float FireplaceSource::Burst::nextRate(SoundRandom &random)
{
    if (samplesLeft >= 1) {
        --samplesLeft;
        return samplesLeft > 0 ? busyRate : quietRate;
    }
    const float u = random.nextFloat();
    if (u < startChance) [[unlikely]] {
        samplesLeft = std::int64_t(sampleRate * (0.15f + 0.45000002f * random.nextFloat()));
        return samplesLeft > 0 ? busyRate : quietRate;
    }
    return quietRate;
}
