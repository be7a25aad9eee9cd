#include "Audio/FanSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"
#include "Audio/WaveTable.h"

#include <cmath>
#include <numbers>

namespace {

// The hum's shape, a 90 Hz tone with its second harmonic, as one table.
const WaveTable &hum()
{
    static const WaveTable table = WaveTable::of([](double phase) {
        const double turn = 2 * std::numbers::pi * phase;
        return 0.04 * std::sin(turn) + 0.015 * std::sin(2 * turn);
    });
    return table;
}

} // namespace

FanSource::FanSource(float sampleRate, std::uint64_t seed)
    : m_sampleRate(usableSampleRate(sampleRate))
    , m_random { seed }
    , m_leftFilter(OnePoleLowPass::at(500, m_sampleRate))
    , m_rightFilter(OnePoleLowPass::at(500, m_sampleRate))
{
    hum(); // built here, on the creating thread, never on the render thread
    const float u = m_random.nextFloat();
    m_wobble = { 0.997f, 1.003f, 2, m_sampleRate, 0.997f + 0.006000042f * u };
}

void FanSource::render(float *left, float *right, std::int64_t frames)
{
    const WaveTable &humWave = hum();
    const float turnsPerFrame = 90.0f / m_sampleRate;
    for (std::int64_t i = 0; i < frames; ++i) {
        const float w = m_wobble.next(m_random);
        m_humPhase += w * turnsPerFrame;
        if (m_humPhase >= 1.0f)
            m_humPhase -= std::floor(m_humPhase); // more than one turn at very low rates
        const float hum = humWave.at(m_humPhase);
        float l, r;
        NoiseChannel::nextPair<NoiseChannel::Color::Brown>(m_leftNoise, m_rightNoise, m_random, l, r);
        left[i] = m_leftFilter.process(l) + hum;
        right[i] = hum + m_rightFilter.process(r);
    }
    limitSamples(left, frames);
    limitSamples(right, frames);
}
