#include "Audio/OceanSource.h"

#include "Audio/FastSine.h"
#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

OceanSource::OceanSource(float sampleRate, std::uint64_t seed)
    : m_sampleRate(usableSampleRate(sampleRate))
    , m_random { seed }
{
    const float u1 = m_random.nextFloat();
    const float u2 = m_random.nextFloat();
    m_mainSwell = { 0.0f, 1.0f / (m_sampleRate * (2.0f * u1 + 4.0f)) };
    m_smallSwell = { 0.5f, 1.0f / (m_sampleRate * (2.0f * u2 + 4.0f)) };
    m_leftFilter = OnePoleLowPass::at(400, m_sampleRate);
    m_rightFilter = OnePoleLowPass::at(400, m_sampleRate);
}

void OceanSource::advance(Swell &swell)
{
    swell.phase += swell.step;
    if (swell.phase >= 1.0f) {
        swell.phase -= 1.0f;
        swell.step = 1.0f / (m_sampleRate * (2.0f * m_random.nextFloat() + 4.0f));
    }
}

float OceanSource::swellValue(float phase)
{
    // In turns: a quarter turn is π/2. Multiplied by the reciprocals, which
    // differ from the divisions by far less than the sine's own error.
    constexpr float risePerTurn = 1.0f / (4 * 0.35f);
    constexpr float fallPerTurn = 1.0f / (4 * 0.65f);
    if (phase < 0.35f)
        return sineOfTurns(phase * risePerTurn);
    return sineOfTurns((phase - 0.35f) * fallPerTurn + 0.25f);
}

void OceanSource::render(float *left, float *right, std::int64_t frames)
{
    for (std::int64_t i = 0; i < frames; ++i) {
        // The loudness follows the swells on every frame (a new swell draws
        // its length on the frame it starts); only the cutoff waits for the
        // next control frame.
        advance(m_mainSwell);
        advance(m_smallSwell);
        const float m = swellValue(m_mainSwell.phase);
        const float s = swellValue(m_smallSwell.phase);
        const float level = std::min(m * m + 0.5f * s * s, 1.0f);
        if ((m_sample & (controlPeriod - 1)) == 0) {
            const float coefficient = OnePoleLowPass::coefficientFor(level * 1000.0f + 400.0f, m_sampleRate);
            m_leftFilter.coefficient = coefficient;
            m_rightFilter.coefficient = coefficient;
        }
        ++m_sample;
        const float gain = (level * 0.6f + 0.4f) * 1.7f;
        float l, r;
        NoiseChannel::nextPair<NoiseChannel::Color::Pink>(m_leftNoise, m_rightNoise, m_random, l, r);
        left[i] = m_leftFilter.process(l) * gain;
        right[i] = m_rightFilter.process(r) * gain;
    }
    limitSamples(left, frames);
    limitSamples(right, frames);
}
