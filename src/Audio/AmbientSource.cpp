#include "Audio/AmbientSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

float noteFrequency(int note)
{
    return std::pow(2.0f, float(note - 69) / 12.0f) * 440.0f;
}

constexpr float lnThousandth = -6.9077554f;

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
    for (size_t chord = 0; chord < chords.size(); ++chord) {
        m_basses[chord] = noteFrequency(bassNotes[chord]);
        for (size_t note = 0; note < 5; ++note)
            m_tones[chord * 5 + note] = noteFrequency(chords[chord][note]);
    }
}

void AmbientSource::render(float *left, float *right, std::int64_t frames)
{
    constexpr float twoPi = 2 * std::numbers::pi_v<float>;
    for (std::int64_t i = 0; i < frames; ++i) {
        if (m_sample % m_samplesPerStep == 0)
            playStep();
        ++m_sample;
        float leftSum = 0;
        float rightSum = 0;
        for (Voice &voice : m_voices) {
            if (voice.isRising) {
                voice.level += voice.attackStep * voice.peak;
                if (voice.level >= voice.peak) {
                    voice.level = voice.peak;
                    voice.isRising = false;
                }
            } else {
                if (voice.level <= silentLevel)
                    continue;
                voice.level *= voice.releaseFactor;
            }
            voice.phase += voice.frequency / m_sampleRate;
            if (voice.phase >= 1.0f)
                voice.phase -= std::floor(voice.phase);
            const float phase = voice.phase;
            float value;
            if (voice.isBass)
                value = std::sin(twoPi * phase) + 0.1f * std::sin(2 * twoPi * phase);
            else
                value = std::sin(twoPi * phase) + 0.2f * std::sin(2 * twoPi * phase)
                    + 0.1f * (4.0f * std::fabs(phase - 0.5f) - 1.0f);
            value *= voice.level;
            leftSum += voice.leftGain * value;
            rightSum += voice.rightGain * value;
        }
        left[i] = limitSample(leftSum);
        right[i] = limitSample(rightSum);
    }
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
        isBass ? m_bassRelease : m_pluckRelease, isBass, std::cos(angle), std::sin(angle) };
}
