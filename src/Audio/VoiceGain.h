#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

// The level a voice moves toward and how fast, shared between the thread
// that sets them and the render thread. The step is stored before the target
// and the target with release ordering; the renderer loads the target with
// acquire ordering before the step, so a new target always comes with its
// step. No lock is taken.
class VoiceGain
{
public:
    void set(float target, float step)
    {
        m_stepBits.store(std::bit_cast<std::uint32_t>(step), std::memory_order_relaxed);
        m_targetBits.store(std::bit_cast<std::uint32_t>(target), std::memory_order_release);
    }
    float target() const { return std::bit_cast<float>(m_targetBits.load(std::memory_order_acquire)); }
    float step() const { return std::bit_cast<float>(m_stepBits.load(std::memory_order_relaxed)); }

private:
    std::atomic<std::uint32_t> m_targetBits { 0 };
    std::atomic<std::uint32_t> m_stepBits { 0 };
};
