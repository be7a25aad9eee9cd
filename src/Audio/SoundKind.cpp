/*
 * Builds a new synthesiser for a SoundKind and gives each kind a short name. The three noise kinds
 * pass only their colour and seed, so sampleRate reaches only the other six sources.
 */
#include "Audio/SoundKind.h"

#include "Audio/AmbientSource.h"
#include "Audio/FanSource.h"
#include "Audio/FireplaceSource.h"
#include "Audio/NoiseSource.h"
#include "Audio/OceanSource.h"
#include "Audio/RainSource.h"
#include "Audio/WindSource.h"

std::unique_ptr<SoundSource> makeSoundSource(SoundKind kind, float sampleRate, std::uint64_t seed)
{
    switch (kind) {
    case SoundKind::Brown:
        return std::make_unique<NoiseSource>(NoiseChannel::Color::Brown, seed);
    case SoundKind::Pink:
        return std::make_unique<NoiseSource>(NoiseChannel::Color::Pink, seed);
    case SoundKind::White:
        return std::make_unique<NoiseSource>(NoiseChannel::Color::White, seed);
    case SoundKind::Ocean:
        return std::make_unique<OceanSource>(sampleRate, seed);
    case SoundKind::Wind:
        return std::make_unique<WindSource>(sampleRate, seed);
    case SoundKind::Rain:
        return std::make_unique<RainSource>(sampleRate, seed);
    case SoundKind::Fireplace:
        return std::make_unique<FireplaceSource>(sampleRate, seed);
    case SoundKind::Fan:
        return std::make_unique<FanSource>(sampleRate, seed);
    case SoundKind::Ambient:
        return std::make_unique<AmbientSource>(sampleRate, seed);
    }
    // Reached only for a value outside the listed enumerators; the caller gets no source.
    return nullptr;
}

const char *soundKindName(SoundKind kind)
{
    // Indexed by the enumerator's integer value, so this list must keep the enum's order and
    // length.
    constexpr const char *names[soundKindCount]
        = { "brown", "pink", "white", "ocean", "wind", "rain", "fireplace", "fan", "ambient" };
    const int index = int(kind);
    // Any value outside 0 to 8 gets "unknown" rather than an out-of-range read.
    return index >= 0 && index < soundKindCount ? names[index] : "unknown";
}
