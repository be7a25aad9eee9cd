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
    // The two band-passes side by side, left in the first lane and right
    // in the second: each step is BandPass::process() for both at once.
    using Lanes = NoisePair::Lanes;
    Lanes frequency { m_leftBand.frequency, m_rightBand.frequency, 0.0f, 0.0f };
    const Lanes damping { m_leftBand.damping, m_rightBand.damping, 0.0f, 0.0f };
    Lanes low { m_leftBand.low, m_rightBand.low, 0.0f, 0.0f };
    Lanes band { m_leftBand.band, m_rightBand.band, 0.0f, 0.0f };
    Drift leftCenter = m_leftCenter;
    Drift rightCenter = m_rightCenter;
    Drift gust = m_gust;
    std::int64_t sample = m_sample;
    const float sampleRate = m_sampleRate;
    for (std::int64_t i = 0; i < frames; ++i) {
        const float centreLeft = leftCenter.next(random);
        const float centreRight = rightCenter.next(random);
        if ((sample & 31) == 0) {
            frequency[0] = BandPass::frequencyFor(centreLeft, sampleRate);
            frequency[1] = BandPass::frequencyFor(centreRight, sampleRate);
        }
        ++sample;
        const float g = gust.next(random) * 3.0f;
        const float whiteLeft = random.nextUnitWhite();
        const float whiteRight = random.nextUnitWhite();
        const Lanes x = noise.pink(whiteLeft, whiteRight);
        low += frequency * band;
        const Lanes high = x - low - damping * band;
        band += frequency * high;
        const Lanes out = g * band;
        left[i] = out[0];
        right[i] = out[1];
    }
    m_random = random.generator();
    m_noise = noise;
    m_leftBand = { frequency[0], damping[0], low[0], band[0] };
    m_rightBand = { frequency[1], damping[1], low[1], band[1] };
    m_leftCenter = leftCenter;
    m_rightCenter = rightCenter;
    m_gust = gust;
    m_sample = sample;
    limitSamples(left, frames);
    limitSamples(right, frames);
}
