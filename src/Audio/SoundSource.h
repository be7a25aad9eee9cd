#pragma once

#include <cstdint>

// A stereo synthesiser. render() overwrites the first `frames` samples of
// both buffers with its next output, each within -1...1; it runs on the
// render thread and must not allocate, lock or call the system.
class SoundSource
{
public:
    virtual ~SoundSource() = default;
    virtual void render(float *left, float *right, std::int64_t frames) = 0;
};
