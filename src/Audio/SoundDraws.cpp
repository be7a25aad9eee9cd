#include "Audio/SoundDraws.h"

#include <cstring>

namespace {

std::int32_t top24(std::uint64_t state)
{
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return std::int32_t(z >> 40);
}

#if defined(__x86_64__)
using Lanes64 = std::uint64_t __attribute__((vector_size(64)));
using Lanes32 = std::int32_t __attribute__((vector_size(32)));

// Eight draws per step with the 64-bit lane multiply of AVX-512DQ. Integer
// work only, so the values are the narrow loop's to the bit.
__attribute__((target("avx512f,avx512dq"))) void fillWide(std::uint64_t state, std::int32_t *out, int count)
{
    constexpr std::uint64_t c = SoundDraws::increment;
    Lanes64 s = Lanes64 { 1 * c, 2 * c, 3 * c, 4 * c, 5 * c, 6 * c, 7 * c, 8 * c } + state;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Lanes64 z = s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        const Lanes32 top = __builtin_convertvector(z >> 40, Lanes32);
        std::memcpy(out + i, &top, sizeof top);
        s += 8 * c;
    }
    SoundDraws::fillNarrow(state + std::uint64_t(i) * c, out + i, count - i);
}

// Asked once, when the library loads: never on the render thread.
const bool hasWideMultiply = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}();
#endif

} // namespace

void SoundDraws::fillNarrow(std::uint64_t state, std::int32_t *out, int count)
{
    for (int i = 0; i < count; ++i) {
        state += increment;
        out[i] = top24(state);
    }
}

void SoundDraws::fill(std::uint64_t state, std::int32_t *out, int count)
{
#if defined(__x86_64__)
    if (hasWideMultiply) {
        fillWide(state, out, count);
        return;
    }
#endif
    fillNarrow(state, out, count);
}
