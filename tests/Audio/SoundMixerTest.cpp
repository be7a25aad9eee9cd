/*
 * Tests the mixer and its soft limiter: clamping of the volume setter, a full mix that must stay
 * under full scale without flat clipping, and block limiting that matches one-sample limiting. It
 * also covers detached voices going silent and `attach` reporting −1 once every slot is taken.
 * Voices come from `voiceAt`, which pairs a seeded 48 kHz source with its own gain and, for some
 * kinds, a reverb.
 */
#include "Audio/SoundMixer.h"
#include "Audio/HallReverb.h"
#include "Audio/SoftLimiter.h"
#include "Audio/SoundKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The gain jumps straight to `level`, because a step of 1 reaches its target on the first frame. A
// reverb is attached only when `soundKindHasReverb` says the kind has one; otherwise the renderer
// gets null.
std::unique_ptr<VoiceRenderer> voiceAt(SoundKind kind, float level, std::uint64_t seed)
{
    auto gain = std::make_shared<VoiceGain>();
    gain->set(level, 1);
    return std::make_unique<VoiceRenderer>(makeSoundSource(kind, 48000, seed), gain,
        soundKindHasReverb(kind) ? std::make_unique<HallReverb>(48000) : nullptr);
}

} // namespace

TEST(SoundMixer, VolumeIsClampedAtTheSetter)
{
    SoundMixer mixer;
    mixer.setVolume(3);
    EXPECT_EQ(mixer.volume(), 1);
    mixer.setVolume(-1);
    EXPECT_EQ(mixer.volume(), 0);
    // A NaN volume must land on 0, not stay NaN.
    mixer.setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mixer.volume(), 0);
}

// Nine loud voices plus an old and a new voice of one sound sum far past
// full scale; the limiter rounds that off below it instead of clipping.
TEST(SoundMixer, FullMixStaysBelowFullScaleWithoutHardClipping)
{
    SoundMixer mixer;
    mixer.setVolume(1);
    // Attach one voice of every kind, then add a second Brown voice with another seed. `attach`
    // gives a slot index of 0 or more on success.
    for (int kind = 0; kind < soundKindCount; ++kind)
        ASSERT_GE(mixer.attach(voiceAt(SoundKind(kind), 1, std::uint64_t(kind))), 0);
    ASSERT_GE(mixer.attach(voiceAt(SoundKind::Brown, 1, 99)), 0);
    std::vector<float> left(96000), right(96000);
    // 96000 frames is two seconds at 48 kHz.
    mixer.render(left.data(), right.data(), 96000);
    int atFullScale = 0;
    for (float sample : left) {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_LT(std::fabs(sample), 1.0f);
        atFullScale += std::fabs(sample) > 0.999f ? 1 : 0;
    }
    // Fewer than 100 of 96000 samples may come within 0.001 of full scale. A hard clip would hold
    // a long run of samples there.
    EXPECT_LT(atFullScale, 100);
}

TEST(SoundMixer, SoftLimiterIsTransparentBelowTheKneeAndContinuousAtIt)
{
    // Values below the knee pass through exactly. The output at 0.8001 is within 1e-4 of its
    // input, so the curve is continuous at the knee. Infinity must map to 0.
    EXPECT_EQ(SoftLimiter::process(0.5f), 0.5f);
    EXPECT_EQ(SoftLimiter::process(-0.8f), -0.8f);
    EXPECT_NEAR(SoftLimiter::process(0.8001f), 0.8001f, 1e-4);
    EXPECT_LT(SoftLimiter::process(1.2f), 1.0f);
    EXPECT_LE(SoftLimiter::process(50.0f), 1.0f);
    EXPECT_GE(SoftLimiter::process(-50.0f), -1.0f);
    EXPECT_EQ(SoftLimiter::process(std::numeric_limits<float>::infinity()), 0.0f);
}

// The block form gives process(x · gain) for every sample, whether its group
// of four lies below the knee or has one sample above it or not finite, and
// in the remainder past the last whole group.
TEST(SoundMixer, BlockLimiterLimitsAsTheOneSampleLimiterDoes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Groups of four are marked by the empty comments. Nineteen samples leave a remainder of
    // three. With gain 1.7, 0.79 becomes 1.343, which pushes a group that was below the knee above
    // it.
    const std::vector<float> samples { 0.1f, -0.3f, 0.79f, 0.8f, /**/ 0.2f, 0.81f, -0.1f, 0.0f, /**/ -2.0f,
        0.4f, nan, 0.3f, /**/ inf, -inf, -0.8f, 0.5f, /**/ 1.5f, -0.9f, 0.25f };
    for (const float gain : { 1.0f, 0.5f, 1.7f }) {
        std::vector<float> block = samples;
        SoftLimiter::processBlock(block.data(), std::int64_t(block.size()), gain);
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_EQ(block[i], SoftLimiter::process(samples[i] * gain))
                << "sample " << i << ", gain " << gain;
    }
}

TEST(SoundMixer, DetachedVoicesStopSoundingAndAreFreed)
{
    SoundMixer mixer;
    mixer.setVolume(1);
    // The returned slot is the handle that `detach` takes.
    const int slot = mixer.attach(voiceAt(SoundKind::Pink, 1, 1));
    std::vector<float> left(1024), right(1024);
    mixer.render(left.data(), right.data(), 1024);
    EXPECT_NE(left[1000], 0);
    mixer.detach(slot);
    EXPECT_EQ(mixer.attachedCount(), 0);
    // The second render must overwrite the earlier sound with zeros, not merely leave the buffer
    // alone.
    mixer.render(left.data(), right.data(), 1024);
    EXPECT_EQ(left, std::vector<float>(1024, 0.0f));
}

TEST(SoundMixer, SlotsRunOutGracefully)
{
    SoundMixer mixer;
    // Level 0 keeps these voices silent. Only the slot count matters.
    for (int i = 0; i < SoundMixer::slotCount; ++i)
        ASSERT_GE(mixer.attach(voiceAt(SoundKind::White, 0, std::uint64_t(i))), 0);
    EXPECT_EQ(mixer.attach(voiceAt(SoundKind::White, 0, 1)), -1);
}
