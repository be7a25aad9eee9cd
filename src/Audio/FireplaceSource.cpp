/*
 * Renders a fire: each frame takes a crackle chance from the burst state and a flicker gain from a
 * drift, then per channel adds crackles to brown noise through a 180 Hz low-pass scaled by the
 * flicker. Random draws run in a fixed order per frame, so a seed and the same frame counts
 * reproduce the output.
 */
#include "Audio/FireplaceSource.h"

#include "Audio/SampleLimit.h"
#include "Audio/SampleRate.h"

#include <cmath>

void FireplaceSource::Crackles::start(SoundRandom &random, float sampleRate)
{
    // Three draws in fixed order: level 0.15 to 0.8, a decay time constant of 2 to 6 ms, then a
    // low-pass cutoff of 1200 to 3000 Hz.
    level = 0.15f + 0.65f * random.nextFloat();
    // Per-sample factor that reaches 1/e after the time constant: 4 ms at 48 kHz is 192 samples,
    // giving exp(−1/192) ≈ 0.9948.
    decay = std::exp(-1.0f / (sampleRate * (0.002f + 0.0039999997f * random.nextFloat())));
    lowPass.coefficient = OnePoleLowPass::coefficientFor(1200.0f + 1800.0f * random.nextFloat(), sampleRate);
}

FireplaceSource::FireplaceSource(float sampleRate, std::uint64_t seed)
    : m_sampleRate(usableSampleRate(sampleRate))
    , m_random { seed }
    , m_leftRumble(OnePoleLowPass::at(180, m_sampleRate))
    , m_rightRumble(OnePoleLowPass::at(180, m_sampleRate))
{
    const float u = m_random.nextFloat();
    m_flicker = { 0.6f, 1.0f, 1.5f, m_sampleRate, 0.6f + 0.39999998f * u };
    // Both channels start silent with the same filters; the right is a copy of the left.
    m_leftCrackles = { 0, 0, OnePoleHighPass::at(400, m_sampleRate), OnePoleLowPass::at(2000, m_sampleRate) };
    m_rightCrackles = m_leftCrackles;
    m_burst = Burst::at(m_sampleRate);
}

void FireplaceSource::render(float *left, float *right, std::int64_t frames)
{
    // The two chances per frame, divided out once rather than per frame.
    const float quietChance = Burst::quietRate / m_sampleRate;
    const float busyChance = Burst::busyRate / m_sampleRate;
    const float sampleRate = m_sampleRate;
    // The state lives in locals for the loop: written through the output
    // pointers, members would have to be stored and read back every frame.
    SoundRandom random = m_random;
    NoisePair noise = m_noise;
    OnePoleLowPass leftRumble = m_leftRumble;
    OnePoleLowPass rightRumble = m_rightRumble;
    Drift flicker = m_flicker;
    Crackles leftCrackles = m_leftCrackles;
    Crackles rightCrackles = m_rightCrackles;
    Burst burst = m_burst;
    for (std::int64_t i = 0; i < frames; ++i) {
        // nextRate returns the constants themselves, so the exact comparison picks busyChance
        // during a burst.
        const float chance = burst.nextRate(random) == Burst::busyRate ? busyChance : quietChance;
        const float f = flicker.next(random);
        // Each channel's noise draws before its crackles; the two noises
        // are then shaped together.
        const float whiteLeft = random.nextUnitWhite();
        const float crackleLeft = leftCrackles.next(random, chance, sampleRate);
        const float whiteRight = random.nextUnitWhite();
        const float crackleRight = rightCrackles.next(random, chance, sampleRate);
        float noiseLeft, noiseRight;
        noise.shape<NoiseChannel::Color::Brown>(whiteLeft, whiteRight, noiseLeft, noiseRight);
        const float l = crackleLeft + f * leftRumble.process(noiseLeft);
        const float r = crackleRight + f * rightRumble.process(noiseRight);
        left[i] = 1.2f * l;
        right[i] = 1.2f * r;
    }
    m_random = random;
    m_noise = noise;
    m_leftRumble = leftRumble;
    m_rightRumble = rightRumble;
    m_flicker = flicker;
    m_leftCrackles = leftCrackles;
    m_rightCrackles = rightCrackles;
    m_burst = burst;
    limitSamples(left, frames);
    limitSamples(right, frames);
}
