#include "Audio/HallReverb.h"

#include "Audio/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace {

// Freeverb's tunings, in frames at 44.1 kHz; mutually prime-ish so the
// combs' echoes do not line up into a flutter.
constexpr std::array<int, 8> combTuning { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr std::array<int, 4> allPassTuning { 556, 441, 341, 225 };
constexpr int stereoSpread = 23;
constexpr float allPassFeedback = 0.5f;
// Scales the eight summed combs back to about the input's loudness.
constexpr float inputGain = 0.03f;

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
        // A short pre-delay keeps the attack of the notes clear of the tail.
        channel->preDelay.assign(scaled(882, ratio), 0.0f);
    }
}

float HallReverb::processChannel(Channel &channel, float input)
{
    float delayed = channel.preDelay[channel.preIndex];
    channel.preDelay[channel.preIndex] = input;
    if (++channel.preIndex == channel.preDelay.size())
        channel.preIndex = 0;

    const float x = delayed * inputGain;
    float sum = 0;
    for (Comb &comb : channel.combs) {
        const float out = comb.buffer[comb.index];
        comb.store = out * (1.0f - m_damping) + comb.store * m_damping;
        comb.buffer[comb.index] = x + comb.store * comb.feedback;
        if (++comb.index == comb.buffer.size())
            comb.index = 0;
        sum += out;
    }
    for (AllPass &pass : channel.allPasses) {
        const float buffered = pass.buffer[pass.index];
        const float out = buffered - sum;
        pass.buffer[pass.index] = sum + buffered * allPassFeedback;
        if (++pass.index == pass.buffer.size())
            pass.index = 0;
        sum = out;
    }
    return sum;
}

void HallReverb::process(float *left, float *right, std::int64_t frames)
{
    for (std::int64_t i = 0; i < frames; ++i) {
        // Both channels feed both tails, so a note panned hard to one side
        // still fills the hall.
        const float input = (left[i] + right[i]) * 0.5f;
        const float wetLeft = processChannel(m_left, input);
        const float wetRight = processChannel(m_right, input);
        left[i] = left[i] * m_dry + wetLeft * m_wet;
        right[i] = right[i] * m_dry + wetRight * m_wet;
    }
}
