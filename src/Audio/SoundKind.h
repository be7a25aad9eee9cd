#pragma once

#include "Audio/SoundSource.h"

#include <cstdint>
#include <memory>

// The synthesisers, in the order of the application's sound list.
enum class SoundKind { Brown, Pink, White, Ocean, Wind, Rain, Fireplace, Fan, Ambient };

inline constexpr int soundKindCount = 9;

std::unique_ptr<SoundSource> makeSoundSource(SoundKind kind, float sampleRate, std::uint64_t seed);

// The music alone plays through a hall.
inline bool soundKindHasReverb(SoundKind kind)
{
    return kind == SoundKind::Ambient;
}

// A short lower-case name, for files and logs.
const char *soundKindName(SoundKind kind);
