#pragma once

#include "Audio/VoiceRenderer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Sums every attached voice, applies the master volume and a soft limiter.
// One thread (the owner's) attaches and detaches voices; one render thread
// calls render(). The hand-over is lock-free: voices sit in a fixed set of
// atomic slots, and a detached voice is deleted only once no render pass can
// still be using it.
class SoundMixer
{
public:
    static constexpr int slotCount = 32;
    static constexpr std::int64_t blockFrames = 512;

    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer &) = delete;
    SoundMixer &operator=(const SoundMixer &) = delete;

    // Owner's thread. attach() yields the slot, or -1 when all are taken.
    int attach(std::unique_ptr<VoiceRenderer> voice);
    void detach(int slot);
    // Frees detached voices that no render pass can reach any more.
    void reclaim();
    int attachedCount() const;

    // Clamped into 0...1; a non-finite value counts as 0.
    void setVolume(float volume);
    float volume() const;

    // Render thread.
    void render(float *left, float *right, std::int64_t frames);
    void renderInterleaved(float *frames, std::int64_t frameCount);

private:
    void renderBlock(float *left, float *right, std::int64_t frames);

    std::array<std::atomic<VoiceRenderer *>, slotCount> m_slots {};
    std::atomic<std::uint32_t> m_volumeBits;
    // Odd while a render pass runs; counts passes.
    std::atomic<std::uint64_t> m_passes { 0 };
    struct Retired
    {
        VoiceRenderer *voice;
        std::uint64_t passes;
    };
    std::vector<Retired> m_retired;
    // Render-thread scratch, sized once.
    std::array<float, blockFrames> m_voiceLeft {};
    std::array<float, blockFrames> m_voiceRight {};
    std::array<float, blockFrames> m_mixLeft {};
    std::array<float, blockFrames> m_mixRight {};
};
