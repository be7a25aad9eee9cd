#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A stereo hall built as a feedback delay network: the two channels' sum,
// after a short pre-delay and a chain of diffusing all-passes, feeds eight
// delay lines of mutually prime lengths that feed back into one another
// through a Householder reflection (energy-preserving, so the decay alone
// sets the tail's length). Each line loses, per pass, what makes it fall by
// 60 dB in `decaySeconds`, and a gentle low-pass in every loop lets the
// highs die sooner, as they do in a real hall. Left and right read the lines
// with two orthogonal sign patterns, so the two tails are decorrelated.
//
// Work is done in chunks no longer than the shortest delay, so every value a
// chunk reads was written by an earlier chunk: each step is a plain loop
// over the chunk's frames that the compiler can vectorise. All memory is
// taken at construction.
class HallReverb
{
public:
    static constexpr int lineCount = 8;
    static constexpr int diffuserCount = 4;

    explicit HallReverb(float sampleRate, float decaySeconds = 2.6f, float wetMix = 0.4f);

    // In place: out = dry · (1 − wet) + reverb · wet.
    void process(float *left, float *right, std::int64_t frames);

    std::size_t lineLength(int index) const { return m_lines[std::size_t(index)].buffer.size(); }
    std::int64_t chunkFrames() const { return m_chunk; }

private:
    // A circular buffer whose length is the delay: reading a frame and
    // writing its replacement happen at the same position.
    struct Delay
    {
        std::vector<float> buffer;
        std::size_t index = 0;
    };

    static constexpr std::int64_t maxChunk = 128;
    using Block = std::array<float, maxChunk>;

    // Replaces `signal` with what the delay held and stores `signal` in it.
    static void exchange(Delay &delay, float *signal, std::int64_t frames);
    static void allPass(Delay &delay, float *signal, std::int64_t frames, float gain);
    void processChunk(float *left, float *right, std::int64_t frames);

    Delay m_preDelay;
    std::array<Delay, diffuserCount> m_diffusers;
    std::array<Delay, lineCount> m_lines;
    std::array<float, lineCount> m_loopGains {};
    std::array<float, lineCount> m_lastTaps {};
    std::int64_t m_chunk;
    float m_dry;
    float m_wet;

    Block m_input {};
    Block m_feedback {};
    Block m_wetLeft {};
    Block m_wetRight {};
    std::array<Block, lineCount> m_taps {};
    std::array<Block, lineCount> m_damped {};
};
