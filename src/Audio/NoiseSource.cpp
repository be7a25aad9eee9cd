#include "Audio/NoiseSource.h"

#include "Audio/SampleLimit.h"

NoiseSource::NoiseSource(NoiseChannel::Color color, std::uint64_t seed)
    : m_random { seed }
    , m_leftNoise(color)
    , m_rightNoise(color)
{ }

void NoiseSource::render(float *left, float *right, std::int64_t frames)
{
    for (std::int64_t i = 0; i < frames; ++i) {
        left[i] = limitSample(m_leftNoise.next(m_random));
        right[i] = limitSample(m_rightNoise.next(m_random));
    }
}
