#include "Audio/HallReverb.h"

#include "Audio/DenormalGuard.h"
#include "Audio/SampleRate.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The lines' lengths in milliseconds, rounded at the device's rate up to
// distinct primes: no two lines share a factor, so their echoes never pile up
// on a common period into a flutter.
constexpr std::array<float, HallReverb::lineCount> lineMilliseconds { 31.7f, 37.1f, 41.1f, 43.7f, 53.3f,
    59.9f, 67.7f, 73.1f };
// Input diffusion: short all-passes that turn each note's onset into a dense
// cloud of early reflections before it reaches the lines.
constexpr std::array<float, HallReverb::diffuserCount> diffuserMilliseconds { 4.77f, 3.6f, 12.7f, 9.3f };
constexpr std::array<float, HallReverb::diffuserCount> diffuserGains { 0.75f, 0.75f, 0.625f, 0.625f };
constexpr float preDelayMilliseconds = 20.0f;
// The loop low-pass: a two-tap average, weighted toward the newer frame.
// Lows pass at full strength, the top octave loses about half per pass.
constexpr float dampingNewer = 0.7f;
constexpr float dampingOlder = 1.0f - dampingNewer;
// Brings the eight summed lines back to about the loudness of the input.
constexpr float outputGain = 0.13f;

// Rows of the 8 × 8 Sylvester-Hadamard matrix: mutually orthogonal sign
// patterns. The input's row is also orthogonal to the all-ones vector that
// the Householder reflection flips.
constexpr float hadamard(int row, int column)
{
    return std::popcount(unsigned(row & column)) % 2 == 0 ? 1.0f : -1.0f;
}
// Any three rows decorrelate noise; for the music's few fixed tones some
// choices leave the two sides alike, and these leave them independent.
constexpr int inputRow = 2;
constexpr int leftRow = 3;
constexpr int rightRow = 7;

bool isPrime(std::size_t n)
{
    if (n < 2)
        return false;
    for (std::size_t d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

std::size_t framesFor(float milliseconds, float rate)
{
    return std::max<std::size_t>(1, std::size_t(std::lround(milliseconds * rate / 1000.0f)));
}

std::size_t primeAtLeast(std::size_t n)
{
    while (!isPrime(n))
        ++n;
    return n;
}

} // namespace

HallReverb::HallReverb(float sampleRate, float decaySeconds, float wetMix)
    : m_dry(1.0f - wetMix)
    , m_wet(wetMix * outputGain)
{
    const float rate = usableSampleRate(sampleRate);
    const float decay = std::isfinite(decaySeconds) && decaySeconds > 0.01f ? decaySeconds : 2.6f;
    m_preDelay.buffer.assign(framesFor(preDelayMilliseconds, rate), 0.0f);
    std::size_t shortest = m_preDelay.buffer.size();
    for (std::size_t i = 0; i < m_diffusers.size(); ++i) {
        m_diffusers[i].buffer.assign(framesFor(diffuserMilliseconds[i], rate), 0.0f);
        shortest = std::min(shortest, m_diffusers[i].buffer.size());
    }
    std::size_t previous = 1;
    for (std::size_t j = 0; j < m_lines.size(); ++j) {
        const std::size_t length = primeAtLeast(std::max(framesFor(lineMilliseconds[j], rate), previous + 1));
        previous = length;
        m_lines[j].buffer.assign(length, 0.0f);
        shortest = std::min(shortest, length);
        // −60 dB after `decay`: each pass round a line loses 60 dB × (line
        // length / decay time).
        m_loopGains[j] = std::pow(10.0f, -3.0f * (float(length) / rate) / decay);
    }
    m_chunk = std::min<std::int64_t>(maxChunk, std::int64_t(shortest));
}

void HallReverb::exchange(Delay &delay, float *signal, std::int64_t frames)
{
    const std::size_t size = delay.buffer.size();
    for (std::int64_t done = 0; done < frames;) {
        const auto count
            = std::int64_t(std::min<std::size_t>(size - delay.index, std::size_t(frames - done)));
        float *__restrict stored = delay.buffer.data() + delay.index;
        float *__restrict value = signal + done;
        for (std::int64_t k = 0; k < count; ++k) {
            const float old = stored[k];
            stored[k] = value[k];
            value[k] = old;
        }
        delay.index += std::size_t(count);
        if (delay.index == size)
            delay.index = 0;
        done += count;
    }
}

void HallReverb::allPass(Delay &delay, float *signal, std::int64_t frames, float gain)
{
    const std::size_t size = delay.buffer.size();
    for (std::int64_t done = 0; done < frames;) {
        const auto count
            = std::int64_t(std::min<std::size_t>(size - delay.index, std::size_t(frames - done)));
        float *__restrict stored = delay.buffer.data() + delay.index;
        float *__restrict value = signal + done;
        for (std::int64_t k = 0; k < count; ++k) {
            const float old = stored[k];
            const float v = value[k] + gain * old;
            stored[k] = v;
            value[k] = old - gain * v;
        }
        delay.index += std::size_t(count);
        if (delay.index == size)
            delay.index = 0;
        done += count;
    }
}

void HallReverb::processChunk(float *left, float *right, std::int64_t frames)
{
    float *__restrict input = m_input.data();
    for (std::int64_t i = 0; i < frames; ++i)
        input[i] = (left[i] + right[i]) * 0.5f;
    exchange(m_preDelay, input, frames);
    for (std::size_t d = 0; d < m_diffusers.size(); ++d)
        allPass(m_diffusers[d], input, frames, diffuserGains[d]);

    // Every line's output for the chunk; the chunk is never longer than a
    // line, so none of it depends on what the chunk itself writes.
    for (std::size_t j = 0; j < m_lines.size(); ++j) {
        const Delay &line = m_lines[j];
        const std::size_t first = std::min<std::size_t>(line.buffer.size() - line.index, std::size_t(frames));
        std::memcpy(m_taps[j].data(), line.buffer.data() + line.index, first * sizeof(float));
        std::memcpy(
            m_taps[j].data() + first, line.buffer.data(), (std::size_t(frames) - first) * sizeof(float));
    }

    float *__restrict wetLeft = m_wetLeft.data();
    float *__restrict wetRight = m_wetRight.data();
    float *__restrict sum = m_feedback.data();
    std::fill_n(wetLeft, frames, 0.0f);
    std::fill_n(wetRight, frames, 0.0f);
    std::fill_n(sum, frames, 0.0f);
    for (std::size_t j = 0; j < m_lines.size(); ++j) {
        const float *__restrict taps = m_taps[j].data();
        float *__restrict damped = m_damped[j].data();
        const float newer = m_loopGains[j] * dampingNewer;
        const float older = m_loopGains[j] * dampingOlder;
        damped[0] = newer * taps[0] + older * m_lastTaps[j];
        for (std::int64_t i = 1; i < frames; ++i)
            damped[i] = newer * taps[i] + older * taps[i - 1];
        m_lastTaps[j] = taps[frames - 1];
        const float toLeft = hadamard(leftRow, int(j));
        const float toRight = hadamard(rightRow, int(j));
        for (std::int64_t i = 0; i < frames; ++i) {
            wetLeft[i] += toLeft * taps[i];
            wetRight[i] += toRight * taps[i];
            sum[i] += damped[i];
        }
    }

    // Householder feedback, I − (2/N)·11ᵀ, plus the input: each line gets
    // its own damped output less a quarter of all of them.
    constexpr float reflection = 2.0f / float(lineCount);
    for (std::size_t j = 0; j < m_lines.size(); ++j) {
        Delay &line = m_lines[j];
        const float *__restrict damped = m_damped[j].data();
        const float fromInput = hadamard(inputRow, int(j));
        for (std::int64_t done = 0; done < frames;) {
            const auto count = std::int64_t(
                std::min<std::size_t>(line.buffer.size() - line.index, std::size_t(frames - done)));
            float *__restrict stored = line.buffer.data() + line.index;
            for (std::int64_t k = 0; k < count; ++k) {
                const std::int64_t i = done + k;
                stored[k] = damped[i] - reflection * sum[i] + fromInput * input[i];
            }
            line.index += std::size_t(count);
            if (line.index == line.buffer.size())
                line.index = 0;
            done += count;
        }
    }

    const float dry = m_dry;
    const float wet = m_wet;
    for (std::int64_t i = 0; i < frames; ++i) {
        left[i] = left[i] * dry + wetLeft[i] * wet;
        right[i] = right[i] * dry + wetRight[i] * wet;
    }
}

void HallReverb::process(float *left, float *right, std::int64_t frames)
{
    // The tail decays through the subnormal range after the music stops;
    // flushing keeps that from costing a hundred times more, also when the
    // hall is used outside the mixer.
    DenormalGuard guard;
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t count = std::min(m_chunk, frames - done);
        processChunk(left + done, right + done, count);
        done += count;
    }
}
