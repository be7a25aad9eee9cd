#include "Audio/NoiseSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SoundDraws.h"

namespace {

// The colour is chosen once per call, and the generator and both channels
// live in locals for the loop, where they stay in registers.
template<NoiseChannel::Color C>
void renderNoise(SoundRandom &random, NoisePair &noise, float *left, float *right, std::int64_t frames)
{
    SoundDraws r(random);
    NoisePair n = noise;
    for (std::int64_t i = 0; i < frames; ++i)
        n.next<C>(r, left[i], right[i]);
    random = r.generator();
    noise = n;
}

} // namespace

NoiseSource::NoiseSource(NoiseChannel::Color color, std::uint64_t seed)
    : m_random { seed }
    , m_noise(color)
{ }

void NoiseSource::render(float *left, float *right, std::int64_t frames)
{
    switch (m_noise.color) {
    case NoiseChannel::Color::White:
        renderNoise<NoiseChannel::Color::White>(m_random, m_noise, left, right, frames);
        break;
    case NoiseChannel::Color::Pink:
        renderNoise<NoiseChannel::Color::Pink>(m_random, m_noise, left, right, frames);
        break;
    case NoiseChannel::Color::Brown:
        renderNoise<NoiseChannel::Color::Brown>(m_random, m_noise, left, right, frames);
        break;
    }
    limitSamples(left, frames);
    limitSamples(right, frames);
}
