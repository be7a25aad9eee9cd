#pragma once

#include "Audio/SoundRandom.h"

#include <array>
#include <cstdint>

// The draws of a SoundRandom, worked out a block at a time. SplitMix64's
// state only counts up by a constant, so the n-th draw ahead depends on
// nothing but the state and n: a block of them is independent work that the
// processor runs side by side, where a loop that draws as it goes does each
// draw's mixing in its own turn. The values are exactly the generator's, in
// its order, and generator() gives back the generator as if every draw so
// far had been made by it.
class SoundDraws
{
public:
    static constexpr int blockSize = 64;
    static constexpr std::uint64_t increment = 0x9E3779B97F4A7C15ull;

    explicit SoundDraws(SoundRandom random)
        : m_blockState(random.state - blockSize * increment)
    { }

    float nextFloat() { return float(nextTop24()) * 0x1p-24f; }
    float nextUnitWhite() { return float(nextTop24()) * 0x1p-23f - 1.0f; }

    SoundRandom generator() const { return SoundRandom { m_blockState + std::uint64_t(m_next) * increment }; }

    // The top 24 bits of the `count` draws that follow `state`, as
    // SoundRandom takes them, into `out`; wide where the processor allows.
    static void fill(std::uint64_t state, std::int32_t *out, int count);
    // The same, one draw at a time on any processor.
    static void fillNarrow(std::uint64_t state, std::int32_t *out, int count);

private:
    std::int32_t nextTop24()
    {
        if (m_next == blockSize) [[unlikely]]
            refill();
        return m_values[std::size_t(m_next++)];
    }

    // Inline, so that only the block's memory is handed to fill(): the
    // counters stay in registers across the call.
    void refill()
    {
        m_blockState += blockSize * increment;
        fill(m_blockState, m_values.data(), blockSize);
        m_next = 0;
    }

    // The state before the block's first draw.
    std::uint64_t m_blockState;
    int m_next = blockSize;
    alignas(64) std::array<std::int32_t, blockSize> m_values;
};
