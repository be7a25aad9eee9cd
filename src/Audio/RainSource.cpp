#include "Audio/RainSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"

#include <cmath>

void RainSource::Drops::start(SoundRandom &random, float sampleRate)
{
    level = 0.05f + 0.29999998f * random.nextFloat();
    decay = std::exp(-1.0f / (sampleRate * (0.002f + 0.006f * random.nextFloat())));
}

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
    for (std::int64_t i = 0; i < frames; ++i) {
        const float bedLeft = m_leftBed.process(m_leftNoise.nextAs<NoiseChannel::Color::Pink>(m_random));
        const float l = m_leftDrops.next(m_random, m_dropChance, m_sampleRate) + 0.9f * bedLeft;
        const float bedRight = m_rightBed.process(m_rightNoise.nextAs<NoiseChannel::Color::Pink>(m_random));
        const float r = m_rightDrops.next(m_random, m_dropChance, m_sampleRate) + 0.9f * bedRight;
        left[i] = 1.4f * l;
        right[i] = 1.4f * r;
    }
    limitSamples(left, frames);
    limitSamples(right, frames);
}
