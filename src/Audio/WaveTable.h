#pragma once

#include <array>
#include <cstddef>

// One period of a waveform, read with linear interpolation (error about
// 1e-6 of full scale for smooth waves): one table read per frame instead of
// evaluating several sines keeps oscillators cheap on the render thread.
// Build tables off the render thread; reading them never allocates.
struct WaveTable
{
    static constexpr int size = 2048;
    std::array<float, size + 1> values {};

    // `wave` maps a phase in [0, 1) to the value there.
    template<typename Wave> static WaveTable of(Wave wave)
    {
        WaveTable table;
        for (int i = 0; i <= size; ++i)
            table.values[std::size_t(i)] = float(wave(double(i % size) / size));
        return table;
    }

    // `phase` in [0, 1); anything else reads inside the table all the same.
    float at(float phase) const
    {
        const float position = phase * size;
        // One unsigned comparison keeps the index inside for a phase of 1 or
        // more, below 0 or not a number.
        auto index = unsigned(int(position));
        index = index < unsigned(size) ? index : unsigned(size - 1);
        const float fraction = position - float(int(index));
        return values[std::size_t(index)]
            + fraction * (values[std::size_t(index) + 1] - values[std::size_t(index)]);
    }
};
