#include "Audio/RainSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"
#include "Audio/SoundDraws.h"

RainSource::RainSource(float sampleRate, std::uint64_t seed)
    : m_sampleRate(usableSampleRate(sampleRate))
    , m_dropChance(45.0f / m_sampleRate)
    , m_random { seed }
    , m_leftBed(OnePoleHighPass::at(500, m_sampleRate))
    , m_rightBed(OnePoleHighPass::at(500, m_sampleRate))
    , m_leftDrops { 0, 0, OnePoleHighPass::at(1500, m_sampleRate) }
    , m_rightDrops { 0, 0, OnePoleHighPass::at(1500, m_sampleRate) }
{ }

void RainSource::render(float *left, float *right, std::int64_t frames)
{
    // The state lives in locals for the loop: written through the output
    // pointers, members would have to be stored and read back every frame.
    SoundDraws random(m_random);
    NoisePair noise = m_noise;
    // The two beds' high-passes side by side, left in the first lane and
    // right in the second: each step is OnePoleHighPass::process() for both.
    using Lanes = NoisePair::Lanes;
    const float bedCoefficient = m_leftBed.lowPass.coefficient;
    Lanes bedLow { m_leftBed.lowPass.output, m_rightBed.lowPass.output, 0.0f, 0.0f };
    Drops leftDrops = m_leftDrops;
    Drops rightDrops = m_rightDrops;
    const float chance = m_dropChance;
    const float sampleRate = m_sampleRate;
    for (std::int64_t i = 0; i < frames; ++i) {
        // Each channel's noise draws before its drops; the two noises are
        // then filtered together.
        const float whiteLeft = random.nextUnitWhite();
        const float dropLeft = leftDrops.next(random, chance, sampleRate);
        const float whiteRight = random.nextUnitWhite();
        const float dropRight = rightDrops.next(random, chance, sampleRate);
        const Lanes x = noise.pink(whiteLeft, whiteRight);
        bedLow = (1.0f - bedCoefficient) * bedLow + bedCoefficient * x;
        const Lanes drops { dropLeft, dropRight, 0.0f, 0.0f };
        const Lanes out = 1.4f * (drops + 0.9f * (x - bedLow));
        left[i] = out[0];
        right[i] = out[1];
    }
    m_random = random.generator();
    m_noise = noise;
    m_leftBed.lowPass.output = bedLow[0];
    m_rightBed.lowPass.output = bedLow[1];
    m_leftDrops = leftDrops;
    m_rightDrops = rightDrops;
    limitSamples(left, frames);
    limitSamples(right, frames);
}
