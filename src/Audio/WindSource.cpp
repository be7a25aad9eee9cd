#include "Audio/WindSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"
#include "Audio/SoundDraws.h"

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
    // The state lives in locals for the loop: written through the output
    // pointers, members would have to be stored and read back every frame.
    SoundDraws random(m_random);
    NoisePair noise = m_noise;
    BandPass leftBand = m_leftBand;
    BandPass rightBand = m_rightBand;
    Drift leftCenter = m_leftCenter;
    Drift rightCenter = m_rightCenter;
    Drift gust = m_gust;
    std::int64_t sample = m_sample;
    const float sampleRate = m_sampleRate;
    for (std::int64_t i = 0; i < frames; ++i) {
        const float centreLeft = leftCenter.next(random);
        const float centreRight = rightCenter.next(random);
        if ((sample & 31) == 0) {
            leftBand.frequency = BandPass::frequencyFor(centreLeft, sampleRate);
            rightBand.frequency = BandPass::frequencyFor(centreRight, sampleRate);
        }
        ++sample;
        const float g = gust.next(random) * 3.0f;
        float l, r;
        noise.next<NoiseChannel::Color::Pink>(random, l, r);
        left[i] = g * leftBand.process(l);
        right[i] = g * rightBand.process(r);
    }
    m_random = random.generator();
    m_noise = noise;
    m_leftBand = leftBand;
    m_rightBand = rightBand;
    m_leftCenter = leftCenter;
    m_rightCenter = rightCenter;
    m_gust = gust;
    m_sample = sample;
    limitSamples(left, frames);
    limitSamples(right, frames);
}
