#include "Audio/FireplaceSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"

#include <cmath>

void FireplaceSource::Crackles::start(SoundRandom &random, float sampleRate)
{
    level = 0.15f + 0.65f * random.nextFloat();
    decay = std::exp(-1.0f / (sampleRate * (0.002f + 0.0039999997f * random.nextFloat())));
    lowPass.coefficient = OnePoleLowPass::coefficientFor(1200.0f + 1800.0f * random.nextFloat(), sampleRate);
}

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

FireplaceSource::FireplaceSource(float sampleRate, std::uint64_t seed)
    : m_sampleRate(usableSampleRate(sampleRate))
    , m_random { seed }
    , m_leftRumble(OnePoleLowPass::at(180, m_sampleRate))
    , m_rightRumble(OnePoleLowPass::at(180, m_sampleRate))
{
    const float u = m_random.nextFloat();
    m_flicker = { 0.6f, 1.0f, 1.5f, m_sampleRate, 0.6f + 0.39999998f * u };
    m_leftCrackles = { 0, 0, OnePoleHighPass::at(400, m_sampleRate), OnePoleLowPass::at(2000, m_sampleRate) };
    m_rightCrackles = m_leftCrackles;
}

void FireplaceSource::render(float *left, float *right, std::int64_t frames)
{
    // The three chances per frame, divided out once rather than per frame.
    const float burstChance = 0.5f / m_sampleRate;
    const float quietChance = 3.0f / m_sampleRate;
    const float busyChance = 35.0f / m_sampleRate;
    for (std::int64_t i = 0; i < frames; ++i) {
        float chance = quietChance;
        if (m_burstSamplesLeft >= 1) {
            --m_burstSamplesLeft;
            chance = m_burstSamplesLeft > 0 ? busyChance : quietChance;
        } else {
            const float u = m_random.nextFloat();
            if (u < burstChance) {
                m_burstSamplesLeft
                    = std::int64_t(m_sampleRate * (0.15f + 0.45000002f * m_random.nextFloat()));
                chance = m_burstSamplesLeft > 0 ? busyChance : quietChance;
            }
        }
        const float f = m_flicker.next(m_random);
        const float rumbleLeft
            = m_leftRumble.process(m_leftNoise.nextAs<NoiseChannel::Color::Brown>(m_random));
        const float l = m_leftCrackles.next(m_random, chance, m_sampleRate) + f * rumbleLeft;
        const float rumbleRight
            = m_rightRumble.process(m_rightNoise.nextAs<NoiseChannel::Color::Brown>(m_random));
        const float r = m_rightCrackles.next(m_random, chance, m_sampleRate) + f * rumbleRight;
        left[i] = 1.2f * l;
        right[i] = 1.2f * r;
    }
    limitSamples(left, frames);
    limitSamples(right, frames);
}
