#pragma once

#include "Audio/HallReverb.h"
#include "Audio/SoundSource.h"
#include "Audio/VoiceGain.h"

#include <cstdint>
#include <memory>

// One voice on the render thread: its synthesiser, the gain ramp toward the
// shared target, and the hall for the sound that has one. Only the render
// thread touches it once it is handed to the mixer.
class VoiceRenderer
{
public:
    VoiceRenderer(std::unique_ptr<SoundSource> source, std::shared_ptr<VoiceGain> gain,
        std::unique_ptr<HallReverb> reverb = nullptr);

    // Renders into buffers[0] (left) and buffers[1] (right). Given fewer than
    // two buffers it silences what it was given and does not advance.
    void render(std::int64_t frames, float *const *buffers, int bufferCount);

    float level() const { return m_level; }

private:
    void beginRamp(float target, float step);

    std::unique_ptr<SoundSource> m_source;
    std::shared_ptr<VoiceGain> m_gain;
    std::unique_ptr<HallReverb> m_reverb;
    float m_level = 0; // every voice fades in from silence
    // The ramp in progress: its start, target, step and how far it has come.
    // The level is computed from the start rather than summed step by step,
    // so a ramp ends on exactly the frame its step gives however long it is.
    float m_rampStart = 0;
    float m_rampTarget = 0;
    float m_rampStep = -1;
    std::int64_t m_rampFrames = 0;
    std::int64_t m_rampDone = 0;
};
