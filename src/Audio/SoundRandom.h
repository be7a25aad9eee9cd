#pragma once

#include <cstdint>

// SplitMix64: tiny, fast and fully determined by its seed, so a voice made
// with the same seed renders the same samples on every machine.
struct SoundRandom
{
    std::uint64_t state = 0;

    // A float in [0, 1) from the top 24 bits of one generator step. The
    // step's last mixing stage, z ^ (z >> 31), leaves the top 33 bits as
    // they are, so for the top 24 it is left out: same value, less work on a
    // path taken about twenty times per frame of the full mix.
    float nextFloat() { return float(nextTop24()) * 0x1p-24f; }

    // A value in [-1, 1) from one draw: 2·nextFloat() − 1, with the doubling
    // folded into the exact power-of-two scale.
    float nextUnitWhite() { return float(nextTop24()) * 0x1p-23f - 1.0f; }

private:
    std::int32_t nextTop24()
    {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return std::int32_t(z >> 40);
    }
};
