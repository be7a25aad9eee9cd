#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A stereo hall in the Freeverb manner: per channel six damped feedback
// combs in parallel, then three series all-passes; the right channel's delays
// are spread a little longer so the two tails are decorrelated. The comb
// feedback is derived from the decay time, so the tail falls by 60 dB in
// `decaySeconds` at any sample rate. All memory is taken at construction.
class HallReverb
{
public:
    explicit HallReverb(float sampleRate, float decaySeconds = 2.6f, float wetMix = 0.4f);

    // In place: out = dry · (1 − wet) + reverb · wet.
    void process(float *left, float *right, std::int64_t frames);

private:
    struct Comb
    {
        std::vector<float> buffer;
        std::size_t index = 0;
        float feedback = 0;
        float store = 0;
    };
    struct AllPass
    {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    struct Channel
    {
        std::array<Comb, 6> combs;
        std::array<AllPass, 3> allPasses;
    };

    static constexpr std::int64_t chunkFrames = 256;
    // One channel's tail for a chunk of (pre-delayed) input, comb by comb:
    // each loop stays tight and in cache.
    void processChannel(Channel &channel, const float *input, float *wet, std::int64_t frames);

    std::array<float, chunkFrames> m_input {};
    std::array<float, chunkFrames> m_wetLeft {};
    std::array<float, chunkFrames> m_wetRight {};
    std::vector<float> m_preDelay;
    std::size_t m_preIndex = 0;
    Channel m_left;
    Channel m_right;
    float m_damping;
    float m_dry;
    float m_wet;
};
