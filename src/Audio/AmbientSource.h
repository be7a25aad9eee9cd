/*
 * Generates stereo ambient music in steps of about 0.4167 s of frames. render counts frames down
 * to each step, where playStep may start a bass note at a bar's start and a pluck chosen by
 * chance. It then adds every sounding voice, two at a time, into zeroed buffers and limits them.
 * start reuses the first silent voice, or else replaces the quietest one.
 */
#pragma once

#include "Audio/SoundRandom.h"
#include "Audio/SoundSource.h"

#include <array>
#include <cstddef>

// Generative music: soft plucked notes over a slow four-chord progression,
// with a bass note at the start of every bar.
class AmbientSource final : public SoundSource
{
public:
    // level climbs by attackStep times peak per frame up to peak, then is multiplied by
    // releaseFactor each frame until it falls to silentLevel.
    struct Voice
    {
        float frequency = 0;
        float phase = 0;
        float level = 0;
        float peak = 0;
        bool isRising = false;
        float attackStep = 0;
        float releaseFactor = 0;
        bool isBass = false;
        float leftGain = 0;
        float rightGain = 0;
        float increment = 0; // frequency / sample rate, worked out once
    };

    static constexpr int voiceCount = 12;
    // Chance that each of a bar's eight steps starts a pluck.
    static constexpr std::array<float, 8> pattern { 0.95f, 0.25f, 0.6f, 0.35f, 0.8f, 0.25f, 0.55f, 0.4f };
    static constexpr std::array<int, 4> bassNotes { 45, 41, 48, 43 };
    // Each chord lasts two bars. For example, step 20 is position 4 of bar 2, which is chord 1.
    static constexpr std::array<std::array<int, 5>, 4> chords { { { 57, 60, 64, 67, 69 },
        { 53, 57, 60, 64, 65 }, { 55, 59, 60, 64, 67 }, { 55, 59, 62, 67, 71 } } };
    static constexpr float silentLevel = 0.0005f;

    AmbientSource(float sampleRate, std::uint64_t seed);
    void render(float *left, float *right, std::int64_t frames) override;

    std::int64_t samplesPerStep() const { return m_samplesPerStep; }
    std::int64_t step() const { return m_step; }
    int toneIndex() const { return m_toneIndex; }
    const std::array<Voice, voiceCount> &voices() const { return m_voices; }
    float tone(int index) const { return m_tones[std::size_t(index)]; }

    // Exposed for tests of the melody and voice stealing.
    void playStep();
    void start(float frequency, float peak, bool isBass, float pan);
    void setToneIndex(int index) { m_toneIndex = index; }
    void setVoice(int index, const Voice &voice) { m_voices[std::size_t(index)] = voice; }
    const SoundRandom &random() const { return m_random; }

private:
    void addVoice(Voice &voice, float *left, float *right, std::int64_t frames) const;
    void addVoices(Voice &first, Voice &second, float *left, float *right, std::int64_t frames) const;

    std::array<float, 4> m_basses {};
    std::array<float, 20> m_tones {};
    float m_sampleRate;
    std::int64_t m_samplesPerStep;
    float m_pluckAttack;
    float m_pluckRelease;
    float m_bassAttack;
    float m_bassRelease;
    SoundRandom m_random;
    std::array<Voice, voiceCount> m_voices {};
    std::int64_t m_sample = 0;
    // Starts at 0, so the first render plays step 0 at once.
    std::int64_t m_framesToStep = 0;
    std::int64_t m_step = 0;
    // Kept within 0 to 4, and moves by -2 to 2 with each pluck.
    int m_toneIndex = 2;
};
