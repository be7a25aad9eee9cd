#include "Audio/AmbientSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"
#include "Audio/WaveTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

float noteFrequency(int note)
{
    return std::pow(2.0f, float(note - 69) / 12.0f) * 440.0f;
}

constexpr float lnThousandth = -6.9077554f;

// One period of each voice's waveform: one table read per voice and frame
// instead of two or three sines keeps the twelve voices cheap.
struct Waves
{
    WaveTable bass;
    WaveTable pluck;
};

const Waves &waves()
{
    static const Waves tables {
        WaveTable::of([](double phase) {
            const double turn = 2 * std::numbers::pi * phase;
            return std::sin(turn) + 0.1 * std::sin(2 * turn);
        }),
        WaveTable::of([](double phase) {
            const double turn = 2 * std::numbers::pi * phase;
            return std::sin(turn) + 0.2 * std::sin(2 * turn) + 0.1 * (4 * std::fabs(phase - 0.5) - 1);
        }),
    };
    return tables;
}

} // namespace

AmbientSource::AmbientSource(float sampleRate, std::uint64_t seed)
    : m_sampleRate(usableSampleRate(sampleRate))
    // At least one frame per step: a step of 0 frames would divide by zero.
    , m_samplesPerStep(std::max<std::int64_t>(1, std::llround(m_sampleRate * 0.41666666f)))
    , m_pluckAttack(1.0f / (m_sampleRate * 0.015f))
    , m_pluckRelease(std::exp(lnThousandth / (m_sampleRate * 2.2f)))
    , m_bassAttack(1.0f / (m_sampleRate * 0.08f))
    , m_bassRelease(std::exp(lnThousandth / (m_sampleRate * 5.0f)))
    , m_random { seed }
{
    waves(); // built here, on the creating thread, never on the render thread
    for (size_t chord = 0; chord < chords.size(); ++chord) {
        m_basses[chord] = noteFrequency(bassNotes[chord]);
        for (size_t note = 0; note < 5; ++note)
            m_tones[chord * 5 + note] = noteFrequency(chords[chord][note]);
    }
}

namespace {

// One frame of a sounding voice: false once it has fallen silent, leaving
// it as it was. The state lives in the stepper (in registers) for a whole
// stretch, and goes back to the voice at its end.
struct VoiceStep
{
    const WaveTable &wave;
    float level;
    float phase;
    bool isRising;
    float rise;
    float peak;
    float release;
    float increment;

    bool next(float &value)
    {
        if (isRising) {
            level += rise;
            if (level >= peak) {
                level = peak;
                isRising = false;
            }
        } else {
            if (level <= AmbientSource::silentLevel)
                return false;
            level *= release;
        }
        phase += increment;
        if (phase >= 1.0f)
            phase -= std::floor(phase);
        value = wave.at(phase) * level;
        return true;
    }
};

VoiceStep stepperOf(const AmbientSource::Voice &voice, const WaveTable &wave)
{
    return { wave, voice.level, voice.phase, voice.isRising, voice.attackStep * voice.peak, voice.peak,
        voice.releaseFactor, voice.increment };
}

void keepState(AmbientSource::Voice &voice, const VoiceStep &step)
{
    voice.level = step.level;
    voice.phase = step.phase;
    voice.isRising = step.isRising;
}

} // namespace

// One voice's share of a stretch of frames in which no note starts, added
// to what the voices before it left in the buffers (so each frame sums the
// voices in the same order as a frame-by-frame loop would).
void AmbientSource::addVoice(Voice &voice, float *left, float *right, std::int64_t frames) const
{
    const Waves &tables = waves();
    VoiceStep step = stepperOf(voice, voice.isBass ? tables.bass : tables.pluck);
    const float leftGain = voice.leftGain;
    const float rightGain = voice.rightGain;
    float value;
    for (std::int64_t i = 0; i < frames && step.next(value); ++i) {
        left[i] += leftGain * value;
        right[i] += rightGain * value;
    }
    keepState(voice, step);
}

// Two voices in one pass, while both sound: each frame adds the first's
// share and then the second's, as two passes would, but reads and writes
// the buffers once. When one falls silent the other goes on alone.
void AmbientSource::addVoices(
    Voice &first, Voice &second, float *left, float *right, std::int64_t frames) const
{
    const Waves &tables = waves();
    VoiceStep a = stepperOf(first, first.isBass ? tables.bass : tables.pluck);
    VoiceStep b = stepperOf(second, second.isBass ? tables.bass : tables.pluck);
    const float leftA = first.leftGain, rightA = first.rightGain;
    const float leftB = second.leftGain, rightB = second.rightGain;
    std::int64_t i = 0;
    bool aSounds = true;
    bool bSounds = true;
    for (; i < frames; ++i) {
        float va, vb;
        aSounds = a.next(va);
        if (!aSounds)
            break;
        bSounds = b.next(vb);
        if (!bSounds) {
            left[i] += leftA * va;
            right[i] += rightA * va;
            ++i;
            break;
        }
        left[i] = (left[i] + leftA * va) + leftB * vb;
        right[i] = (right[i] + rightA * va) + rightB * vb;
    }
    keepState(first, a);
    keepState(second, b);
    if (i < frames) {
        if (!aSounds)
            addVoice(second, left + i, right + i, frames - i);
        else
            addVoice(first, left + i, right + i, frames - i);
    }
}

void AmbientSource::render(float *left, float *right, std::int64_t frames)
{
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    for (std::int64_t done = 0; done < frames;) {
        // A countdown rather than a 64-bit modulo per frame.
        if (m_framesToStep == 0) {
            playStep();
            m_framesToStep = m_samplesPerStep;
        }
        const std::int64_t count = std::min(m_framesToStep, frames - done);
        m_framesToStep -= count;
        m_sample += count;
        // The sounding voices, two at a time, in their order.
        Voice *waiting = nullptr;
        for (Voice &voice : m_voices) {
            if (!voice.isRising && voice.level <= silentLevel)
                continue;
            if (!waiting) {
                waiting = &voice;
                continue;
            }
            addVoices(*waiting, voice, left + done, right + done, count);
            waiting = nullptr;
        }
        if (waiting)
            addVoice(*waiting, left + done, right + done, count);
        done += count;
    }
    limitSamples(left, frames);
    limitSamples(right, frames);
}

void AmbientSource::playStep()
{
    const std::int64_t s = m_step++;
    const auto position = size_t(s % std::int64_t(pattern.size()));
    const std::int64_t bar = s / std::int64_t(pattern.size());
    const auto chord = size_t((bar / 2) % std::int64_t(chords.size()));
    if (position == 0)
        start(m_basses[chord], 0.3f, true, 0.5f);

    if (!(m_random.nextFloat() < pattern[position]))
        return;
    const float u2 = m_random.nextFloat();
    int move;
    if (u2 < 0.35f)
        move = -1;
    else if (u2 < 0.7f)
        move = 1;
    else if (u2 < 0.85f)
        move = 0;
    else
        move = m_random.nextFloat() < 0.5f ? 2 : -2;
    m_toneIndex = std::clamp(m_toneIndex + move, 0, 4);

    float peak;
    if (position == 0)
        peak = 0.22f;
    else if (position == 4)
        peak = 0.187f;
    else
        peak = (0.5f + 0.25f * m_random.nextFloat()) * 0.22f;
    const float frequency = m_tones[chord * 5 + size_t(m_toneIndex)];
    const float pan = 0.2f + 0.6f * m_random.nextFloat();
    start(frequency, peak, false, pan);
}

void AmbientSource::start(float frequency, float peak, bool isBass, float pan)
{
    size_t chosen = m_voices.size();
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (!m_voices[i].isRising && m_voices[i].level <= silentLevel) {
            chosen = i;
            break;
        }
    }
    if (chosen == m_voices.size()) {
        chosen = 0;
        for (size_t i = 1; i < m_voices.size(); ++i) {
            if (m_voices[i].level < m_voices[chosen].level)
                chosen = i;
        }
    }
    const float angle = pan * std::numbers::pi_v<float> / 2;
    m_voices[chosen] = Voice { frequency, 0, 0, peak, true, isBass ? m_bassAttack : m_pluckAttack,
        isBass ? m_bassRelease : m_pluckRelease, isBass, std::cos(angle), std::sin(angle),
        frequency / m_sampleRate };
}
