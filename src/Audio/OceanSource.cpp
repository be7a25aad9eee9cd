#include "Audio/OceanSource.h"

#include "Audio/FastSine.h"
#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"
#include "Audio/SoundDraws.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

template<typename Random> void OceanSource::advance(Swell &swell, Random &random) const
{
    swell.phase += swell.step;
    if (swell.phase >= 1.0f) {
        swell.phase -= 1.0f;
        swell.step = 1.0f / (m_sampleRate * (2.0f * random.nextFloat() + 4.0f));
    }
}

namespace {

// Four floats worked on at once.
using Lanes = float __attribute__((vector_size(16)));

// In turns: a quarter turn is π/2. Multiplied by the reciprocals, which
// differ from the divisions by far less than the sine's own error. The rise
// spans turns 0 to 0.25 and the fall 0.25 to 0.5, which fold onto the
// quarter wave without the general reduction. Both sides are worked out and
// one is selected, for a float or four at once.
template<typename T> T swellOf(T phase)
{
    constexpr float risePerTurn = 1.0f / (4 * 0.35f);
    constexpr float fallPerTurn = 1.0f / (4 * 0.65f);
    const T rising = phase * risePerTurn;
    const T falling = (phase - 0.35f) * fallPerTurn + 0.25f;
    const T turns = phase < 0.35f ? rising : falling;
    const T folded = 0.5f - turns;
    return sineOfQuarterTurns<T>(turns > 0.25f ? folded : turns);
}

} // namespace

float OceanSource::swellValue(float phase)
{
    return swellOf(phase);
}

void OceanSource::render(float *left, float *right, std::int64_t frames)
{
    // The state lives in locals for the loop: written through the output
    // pointers, members would have to be stored and read back every frame.
    SoundDraws random(m_random);
    NoisePair noise = m_noise;
    // The two low-passes side by side, left in the first lane and right in
    // the second: each step is OnePoleLowPass::process() for both at once.
    Lanes filtered { m_leftFilter.output, m_rightFilter.output, 0.0f, 0.0f };
    float coefficient = m_leftFilter.coefficient;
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
    // Whole vectors: the lanes past a stretch's end are worked out too, and
    // not used.
    static_assert(stretchFrames % 4 == 0);
    alignas(16) std::array<float, stretchFrames> mainPhases {};
    alignas(16) std::array<float, stretchFrames> smallPhases {};
    alignas(16) std::array<float, stretchFrames> levels {};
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
        // Written with vectors: the compiler would not do these four at a
        // time itself, for it keeps a float operation that a select's other
        // side skips from running (it might raise a floating point
        // exception, which nothing here looks at).
        for (std::size_t j = 0; j < std::size_t(count); j += 4) {
            Lanes main, small;
            std::memcpy(&main, mainPhases.data() + j, sizeof main);
            std::memcpy(&small, smallPhases.data() + j, sizeof small);
            const Lanes m = swellOf(main);
            const Lanes s = swellOf(small);
            const Lanes sum = m * m + 0.5f * s * s;
            const Lanes level = 1.0f < sum ? Lanes {} + 1.0f : sum; // std::min(sum, 1.0f)
            std::memcpy(levels.data() + j, &level, sizeof level);
        }
        float *leftOut = left + done;
        float *rightOut = right + done;
        for (std::size_t j = 0; j < std::size_t(count); ++j) {
            // The loudness follows the swells on every frame; only the cutoff
            // waits for the next control frame.
            const float level = levels[j];
            if ((sample & (controlPeriod - 1)) == 0)
                coefficient = OnePoleLowPass::coefficientFor(level * 1000.0f + 400.0f, sampleRate);
            ++sample;
            const float gain = (level * 0.6f + 0.4f) * 1.7f;
            const float whiteLeft = random.nextUnitWhite();
            const float whiteRight = random.nextUnitWhite();
            const Lanes x = noise.pink(whiteLeft, whiteRight);
            filtered = (1.0f - coefficient) * filtered + coefficient * x;
            const Lanes out = filtered * gain;
            leftOut[j] = out[0];
            rightOut[j] = out[1];
        }
        done += count;
    }
    m_random = random.generator();
    m_noise = noise;
    m_leftFilter = { coefficient, filtered[0] };
    m_rightFilter = { coefficient, filtered[1] };
    m_mainSwell = mainSwell;
    m_smallSwell = smallSwell;
    m_sample = sample;
    limitSamples(left, frames);
    limitSamples(right, frames);
}
