/*
 * Mixes every attached voice into stereo output in blocks of at most blockFrames, then applies the
 * master volume and the soft limiter. m_passes goes up once as a render pass starts and once as it
 * ends, so it is odd only while a pass runs. detach() stamps each removed voice with that count,
 * and reclaim() compares stamps with the current count to decide when deleting the voice can no
 * longer race the render thread.
 */
#include "Audio/SoundMixer.h"

#include "Audio/DenormalGuard.h"
#include "Audio/SoftLimiter.h"

#include <algorithm>
#include <bit>
#include <cmath>

// The master volume starts at 0.5, and the retired list gets room for one voice per slot up front.
SoundMixer::SoundMixer()
    : m_volumeBits(std::bit_cast<std::uint32_t>(0.5f))
{
    m_retired.reserve(slotCount);
}

SoundMixer::~SoundMixer()
{
    for (auto &slot : m_slots)
        delete slot.exchange(nullptr);
    for (const Retired &retired : m_retired)
        delete retired.voice;
}

// Takes the first empty slot. When all 32 are full, the unique_ptr keeps the voice and destroys it
// on return.
int SoundMixer::attach(std::unique_ptr<VoiceRenderer> voice)
{
    reclaim();
    for (int i = 0; i < slotCount; ++i) {
        if (m_slots[size_t(i)].load() == nullptr) {
            m_slots[size_t(i)].store(voice.release());
            return i;
        }
    }
    return -1;
}

void SoundMixer::detach(int slot)
{
    if (slot < 0 || slot >= slotCount)
        return;
    VoiceRenderer *voice = m_slots[size_t(slot)].exchange(nullptr);
    if (!voice)
        return;
    // The stamp records whether a pass was running at the moment of removal.
    m_retired.push_back({ voice, m_passes.load() });
    reclaim();
}

void SoundMixer::reclaim()
{
    // Example: a voice removed while the count is 3 stays listed while the count is still 3 and is
    // freed once it reaches 4. One removed at 4 is freed at once.
    const std::uint64_t now = m_passes.load();
    std::erase_if(m_retired, [now](const Retired &retired) {
        // Taken out between passes: no pass holds it. Taken out during a
        // pass: that pass has ended once the count moved on.
        const bool free = retired.passes % 2 == 0 || now != retired.passes;
        if (free)
            delete retired.voice;
        return free;
    });
}

int SoundMixer::attachedCount() const
{
    return int(std::count_if(
        m_slots.begin(), m_slots.end(), [](const auto &slot) { return slot.load() != nullptr; }));
}

void SoundMixer::setVolume(float volume)
{
    const float clamped = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    m_volumeBits.store(std::bit_cast<std::uint32_t>(clamped), std::memory_order_relaxed);
}

float SoundMixer::volume() const
{
    return std::bit_cast<float>(m_volumeBits.load(std::memory_order_relaxed));
}

// frames must not exceed blockFrames, the size of the scratch buffers each voice renders into.
void SoundMixer::renderBlock(float *left, float *right, std::int64_t frames)
{
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    float *buffers[2] = { m_voiceLeft.data(), m_voiceRight.data() };
    const float *__restrict voiceLeft = m_voiceLeft.data();
    const float *__restrict voiceRight = m_voiceRight.data();
    for (auto &slot : m_slots) {
        VoiceRenderer *voice = slot.load();
        if (!voice)
            continue;
        voice->render(frames, buffers, 2);
        for (std::int64_t i = 0; i < frames; ++i) {
            left[i] += voiceLeft[i];
            right[i] += voiceRight[i];
        }
    }
    // Read once per block, so a volume change takes effect at the next block boundary.
    const float gain = volume();
    SoftLimiter::processBlock(left, frames, gain);
    SoftLimiter::processBlock(right, frames, gain);
}

void SoundMixer::render(float *left, float *right, std::int64_t frames)
{
    DenormalGuard guard;
    // From here until the second increment, the odd count keeps reclaim() from freeing any voice
    // detached meanwhile.
    m_passes.fetch_add(1);
    // Example: 1200 frames render as blocks of 512, 512 and 176.
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t count = std::min(blockFrames, frames - done);
        renderBlock(left + done, right + done, count);
        done += count;
    }
    m_passes.fetch_add(1);
}

void SoundMixer::renderInterleaved(float *frames, std::int64_t frameCount)
{
    DenormalGuard guard;
    m_passes.fetch_add(1);
    for (std::int64_t done = 0; done < frameCount;) {
        const std::int64_t count = std::min(blockFrames, frameCount - done);
        // The mix goes into scratch first, then is woven into left-right pairs.
        renderBlock(m_mixLeft.data(), m_mixRight.data(), count);
        float *out = frames + 2 * done;
        for (std::int64_t i = 0; i < count; ++i) {
            out[2 * i] = m_mixLeft[size_t(i)];
            out[2 * i + 1] = m_mixRight[size_t(i)];
        }
        done += count;
    }
    m_passes.fetch_add(1);
}
