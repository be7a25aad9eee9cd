#include "Audio/OceanSource.h"

#include "Audio/FastSine.h"
#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"

#include <algorithm>
#include <array>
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

void OceanSource::advance(Swell &swell, SoundRandom &random) const
{
    swell.phase += swell.step;
    if (swell.phase >= 1.0f) {
        swell.phase -= 1.0f;
        swell.step = 1.0f / (m_sampleRate * (2.0f * random.nextFloat() + 4.0f));
    }
}

float OceanSource::swellValue(float phase)
{
    // In turns: a quarter turn is π/2. Multiplied by the reciprocals, which
    // differ from the divisions by far less than the sine's own error. The
    // rise spans turns 0 to 0.25 and the fall 0.25 to 0.5, which fold onto
    // the quarter wave without the general reduction; written with selects
    // rather than branches, so that a stretch of frames is done four at a
    // time.
    constexpr float risePerTurn = 1.0f / (4 * 0.35f);
    constexpr float fallPerTurn = 1.0f / (4 * 0.65f);
    const float turns = phase < 0.35f ? phase * risePerTurn : (phase - 0.35f) * fallPerTurn + 0.25f;
    return sineOfQuarterTurns(turns > 0.25f ? 0.5f - turns : turns);
}

void OceanSource::render(float *left, float *right, std::int64_t frames)
{
    // The state lives in locals for the loop: written through the output
    // pointers, members would have to be stored and read back every frame.
    SoundRandom random = m_random;
    NoisePair noise = m_noise;
    OnePoleLowPass leftFilter = m_leftFilter;
    OnePoleLowPass rightFilter = m_rightFilter;
    Swell mainSwell = m_mainSwell;
    Swell smallSwell = m_smallSwell;
    std::int64_t sample = m_sample;
    const float sampleRate = m_sampleRate;

    // Work goes in stretches: first the swells' phases, added up frame by
    // frame; then the loudness of every frame of the stretch, four frames
    // at a time; then the noise through the filters. A new swell draws its
    // length on the frame it starts, between the draws of the frames around
    // it, so a stretch ends before such a frame and the next one starts
    // with it.
    std::array<float, stretchFrames> mainPhases;
    std::array<float, stretchFrames> smallPhases;
    std::array<float, stretchFrames> levels;
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t most = std::min(stretchFrames, frames - done);
        std::int64_t count = 0;
        for (; count < most; ++count) {
            const float main = mainSwell.phase + mainSwell.step;
            const float small = smallSwell.phase + smallSwell.step;
            if (main >= 1.0f || small >= 1.0f) [[unlikely]] {
                if (count > 0)
                    break;
                // Every draw before this frame is done: the new swells draw now.
                advance(mainSwell, random);
                advance(smallSwell, random);
            } else {
                mainSwell.phase = main;
                smallSwell.phase = small;
            }
            mainPhases[std::size_t(count)] = mainSwell.phase;
            smallPhases[std::size_t(count)] = smallSwell.phase;
        }
        for (std::size_t j = 0; j < std::size_t(count); ++j) {
            const float m = swellValue(mainPhases[j]);
            const float s = swellValue(smallPhases[j]);
            levels[j] = std::min(m * m + 0.5f * s * s, 1.0f);
        }
        float *leftOut = left + done;
        float *rightOut = right + done;
        for (std::size_t j = 0; j < std::size_t(count); ++j) {
            // The loudness follows the swells on every frame; only the cutoff
            // waits for the next control frame.
            const float level = levels[j];
            if ((sample & (controlPeriod - 1)) == 0) {
                const float coefficient
                    = OnePoleLowPass::coefficientFor(level * 1000.0f + 400.0f, sampleRate);
                leftFilter.coefficient = coefficient;
                rightFilter.coefficient = coefficient;
            }
            ++sample;
            const float gain = (level * 0.6f + 0.4f) * 1.7f;
            float l, r;
            noise.next<NoiseChannel::Color::Pink>(random, l, r);
            leftOut[j] = leftFilter.process(l) * gain;
            rightOut[j] = rightFilter.process(r) * gain;
        }
        done += count;
    }
    m_random = random;
    m_noise = noise;
    m_leftFilter = leftFilter;
    m_rightFilter = rightFilter;
    m_mainSwell = mainSwell;
    m_smallSwell = smallSwell;
    m_sample = sample;
    limitSamples(left, frames);
    limitSamples(right, frames);
}
