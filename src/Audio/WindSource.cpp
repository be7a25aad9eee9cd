#include "Audio/WindSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"

WindSource::WindSource(float sampleRate, std::uint64_t seed)
    : m_sampleRate(usableSampleRate(sampleRate))
    , m_random { seed }
{
    const float u1 = m_random.nextFloat();
    const float u2 = m_random.nextFloat();
    const float u3 = m_random.nextFloat();
    const float start = BandPass::frequencyFor(400, m_sampleRate);
    m_leftBand = { start, 0.5f, 0, 0 };
    m_rightBand = { start, 0.5f, 0, 0 };
    m_leftCenter = { 200, 800, 4, m_sampleRate, 200 + 600 * u1 };
    m_rightCenter = { 200, 800, 4, m_sampleRate, 200 + 600 * u2 };
    m_gust = { 0.3f, 1.0f, 3, m_sampleRate, 0.3f + 0.7f * u3 };
}

void WindSource::render(float *left, float *right, std::int64_t frames)
{
    for (std::int64_t i = 0; i < frames; ++i) {
        const float centreLeft = m_leftCenter.next(m_random);
        const float centreRight = m_rightCenter.next(m_random);
        if ((m_sample & 31) == 0) {
            m_leftBand.frequency = BandPass::frequencyFor(centreLeft, m_sampleRate);
            m_rightBand.frequency = BandPass::frequencyFor(centreRight, m_sampleRate);
        }
        ++m_sample;
        const float g = m_gust.next(m_random) * 3.0f;
        float l, r;
        NoiseChannel::nextPair<NoiseChannel::Color::Pink>(m_leftNoise, m_rightNoise, m_random, l, r);
        left[i] = g * m_leftBand.process(l);
        right[i] = g * m_rightBand.process(r);
    }
    limitSamples(left, frames);
    limitSamples(right, frames);
}
