#include "Audio/HallReverb.h"

#include "Audio/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace {

// Freeverb's tunings, in frames at 44.1 kHz; mutually prime-ish so the
// combs' echoes do not line up into a flutter.
constexpr std::array<int, 6> combTuning { 1116, 1188, 1277, 1356, 1491, 1617 };
constexpr std::array<int, 3> allPassTuning { 556, 441, 341 };
constexpr int stereoSpread = 23;
constexpr float allPassFeedback = 0.5f;
// Scales the six summed combs back to about the input's loudness.
constexpr float inputGain = 0.04f;

size_t scaled(int frames, float ratio)
{
    return std::max<size_t>(1, size_t(std::lround(float(frames) * ratio)));
}

} // namespace

HallReverb::HallReverb(float sampleRate, float decaySeconds, float wetMix)
    : m_damping(0.3f)
    , m_dry(1.0f - wetMix)
    , m_wet(wetMix)
{
    const float rate = usableSampleRate(sampleRate);
    const float ratio = rate / 44100.0f;
    m_preDelay.assign(scaled(882, ratio), 0.0f);
    for (Channel *channel : { &m_left, &m_right }) {
        const int spread = channel == &m_right ? stereoSpread : 0;
        for (size_t i = 0; i < combTuning.size(); ++i) {
            Comb &comb = channel->combs[i];
            comb.buffer.assign(scaled(combTuning[i] + spread, ratio), 0.0f);
            // −60 dB after decaySeconds: each pass round the loop loses
            // 60 dB × (loop length / decay time).
            const float loopSeconds = float(comb.buffer.size()) / rate;
            comb.feedback = std::pow(10.0f, -3.0f * loopSeconds / decaySeconds);
        }
        for (size_t i = 0; i < allPassTuning.size(); ++i)
            channel->allPasses[i].buffer.assign(scaled(allPassTuning[i] + spread, ratio), 0.0f);
    }
}

void HallReverb::processChannel(Channel &channel, const float *input, float *wet, std::int64_t frames)
{
    std::fill_n(wet, frames, 0.0f);
    const float damping = m_damping;
    const float keep = 1.0f - m_damping;
    for (Comb &comb : channel.combs) {
        float *buffer = comb.buffer.data();
        const std::size_t size = comb.buffer.size();
        std::size_t index = comb.index;
        float store = comb.store;
        const float feedback = comb.feedback;
        for (std::int64_t i = 0; i < frames; ++i) {
            const float out = buffer[index];
            store = out * keep + store * damping;
            buffer[index] = input[i] + store * feedback;
            if (++index == size)
                index = 0;
            wet[i] += out;
        }
        comb.index = index;
        comb.store = store;
    }
    for (AllPass &pass : channel.allPasses) {
        float *buffer = pass.buffer.data();
        const std::size_t size = pass.buffer.size();
        std::size_t index = pass.index;
        for (std::int64_t i = 0; i < frames; ++i) {
            const float buffered = buffer[index];
            buffer[index] = wet[i] + buffered * allPassFeedback;
            wet[i] = buffered - wet[i];
            if (++index == size)
                index = 0;
        }
        pass.index = index;
    }
}

void HallReverb::process(float *left, float *right, std::int64_t frames)
{
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t count = std::min(chunkFrames, frames - done);
        float *l = left + done;
        float *r = right + done;
        // Both channels feed both tails, so a note panned hard to one side
        // still fills the hall; a short pre-delay keeps the notes' attacks
        // clear of the tail.
        for (std::int64_t i = 0; i < count; ++i) {
            const float delayed = m_preDelay[m_preIndex];
            m_preDelay[m_preIndex] = (l[i] + r[i]) * 0.5f;
            if (++m_preIndex == m_preDelay.size())
                m_preIndex = 0;
            m_input[std::size_t(i)] = delayed * inputGain;
        }
        processChannel(m_left, m_input.data(), m_wetLeft.data(), count);
        processChannel(m_right, m_input.data(), m_wetRight.data(), count);
        for (std::int64_t i = 0; i < count; ++i) {
            l[i] = l[i] * m_dry + m_wetLeft[std::size_t(i)] * m_wet;
            r[i] = r[i] * m_dry + m_wetRight[std::size_t(i)] * m_wet;
        }
        done += count;
    }
}
