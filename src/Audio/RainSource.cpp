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
    OnePoleHighPass leftBed = m_leftBed;
    OnePoleHighPass rightBed = m_rightBed;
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
        float noiseLeft, noiseRight;
        noise.shape<NoiseChannel::Color::Pink>(whiteLeft, whiteRight, noiseLeft, noiseRight);
        const float l = dropLeft + 0.9f * leftBed.process(noiseLeft);
        const float r = dropRight + 0.9f * rightBed.process(noiseRight);
        left[i] = 1.4f * l;
        right[i] = 1.4f * r;
    }
    m_random = random.generator();
    m_noise = noise;
    m_leftBed = leftBed;
    m_rightBed = rightBed;
    m_leftDrops = leftDrops;
    m_rightDrops = rightDrops;
    limitSamples(left, frames);
    limitSamples(right, frames);
}
