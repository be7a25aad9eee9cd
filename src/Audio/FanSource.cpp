#include "Audio/FanSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"
#include "Audio/SoundDraws.h"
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
    // The state lives in locals for the loop: written through the output
    // pointers, members would have to be stored and read back every frame.
    SoundDraws random(m_random);
    NoisePair noise = m_noise;
    OnePoleLowPass leftFilter = m_leftFilter;
    OnePoleLowPass rightFilter = m_rightFilter;
    Drift wobble = m_wobble;
    float humPhase = m_humPhase;
    for (std::int64_t i = 0; i < frames; ++i) {
        const float w = wobble.next(random);
        humPhase += w * turnsPerFrame;
        if (humPhase >= 1.0f)
            humPhase -= std::floor(humPhase); // more than one turn at very low rates
        const float hum = humWave.at(humPhase);
        float l, r;
        noise.next<NoiseChannel::Color::Brown>(random, l, r);
        left[i] = leftFilter.process(l) + hum;
        right[i] = hum + rightFilter.process(r);
    }
    m_random = random.generator();
    m_noise = noise;
    m_leftFilter = leftFilter;
    m_rightFilter = rightFilter;
    m_wobble = wobble;
    m_humPhase = humPhase;
    limitSamples(left, frames);
    limitSamples(right, frames);
}
