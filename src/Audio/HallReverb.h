#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A stereo hall in the Freeverb manner: per channel eight damped feedback
// combs in parallel, then four series all-passes; the right channel's delays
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
        std::array<Comb, 8> combs;
        std::array<AllPass, 4> allPasses;
        std::vector<float> preDelay;
        std::size_t preIndex = 0;
    };

    float processChannel(Channel &channel, float input);

    Channel m_left;
    Channel m_right;
    float m_damping;
    float m_dry;
    float m_wet;
};
