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
    m_burst = Burst::at(m_sampleRate);
}

void FireplaceSource::render(float *left, float *right, std::int64_t frames)
{
    // The two chances per frame, divided out once rather than per frame.
    const float quietChance = Burst::quietRate / m_sampleRate;
    const float busyChance = Burst::busyRate / m_sampleRate;
    for (std::int64_t i = 0; i < frames; ++i) {
        const float chance = m_burst.nextRate(m_random) == Burst::busyRate ? busyChance : quietChance;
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
