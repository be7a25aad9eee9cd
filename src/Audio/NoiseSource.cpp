#include "Audio/NoiseSource.h"

#include "Audio/SampleLimit.h"

namespace {

// The colour is chosen once per call, and the generator and both channels
// live in locals for the loop, where they stay in registers.
template<NoiseChannel::Color C>
void renderNoise(SoundRandom &random, NoiseChannel &leftNoise, NoiseChannel &rightNoise, float *left,
    float *right, std::int64_t frames)
{
    SoundRandom r = random;
    NoiseChannel l = leftNoise;
    NoiseChannel rn = rightNoise;
    for (std::int64_t i = 0; i < frames; ++i)
        NoiseChannel::nextPair<C>(l, rn, r, left[i], right[i]);
    random = r;
    leftNoise = l;
    rightNoise = rn;
}

} // namespace

NoiseSource::NoiseSource(NoiseChannel::Color color, std::uint64_t seed)
    : m_random { seed }
    , m_leftNoise(color)
    , m_rightNoise(color)
{ }

void NoiseSource::render(float *left, float *right, std::int64_t frames)
{
    switch (m_leftNoise.color) {
    case NoiseChannel::Color::White:
        renderNoise<NoiseChannel::Color::White>(m_random, m_leftNoise, m_rightNoise, left, right, frames);
        break;
    case NoiseChannel::Color::Pink:
        renderNoise<NoiseChannel::Color::Pink>(m_random, m_leftNoise, m_rightNoise, left, right, frames);
        break;
    case NoiseChannel::Color::Brown:
        renderNoise<NoiseChannel::Color::Brown>(m_random, m_leftNoise, m_rightNoise, left, right, frames);
        break;
    }
    limitSamples(left, frames);
    limitSamples(right, frames);
}
