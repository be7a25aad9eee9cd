/*
 * Tests the sound engine against an offline output at 44.1 kHz and a manual clock, so fades, the
 * lingering after a fade and the timer that releases the output run when the clock is advanced,
 * with no real waiting. Each play call hands over the wanted level per sound and a fade time; the
 * engine turns that into voices attached to its mixer, each with a ramp target and a per-frame
 * step. The tests read voice and attachment counts, ramps, the output's start count and pending
 * timers to check how voices are made, reused, faded, rebuilt on a configuration change and
 * released.
 */
#include "Services/SoundEngine.h"

#include "Platform/OfflineAudioOutput.h"
#include "Support/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

class SoundEngineTest : public testing::Test
{
protected:
    ManualClock clock { QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC) };
    OfflineAudioOutput output { 44100 };
    std::uint64_t nextSeed = 1;
    // Seeds come from a counter starting at 1, so every voice the engine creates gets a different
    // but repeatable seed.
    SoundEngine engine { output, clock, [this] { return nextSeed++; } };

    static QMap<FocusSound, float> levels(std::initializer_list<std::pair<FocusSound, float>> entries)
    {
        QMap<FocusSound, float> map;
        for (const auto &[sound, level] : entries)
            map.insert(sound, level);
        return map;
    }
    // Renders `frames` frames and returns the largest absolute sample among the last `tail`
    // frames; the factor 2 reads the buffer as interleaved stereo, so a tail of 1000 covers 2000
    // samples, and `tail` must not exceed `frames`.
    double peakOf(std::int64_t frames, std::int64_t tail)
    {
        const std::vector<float> out = output.render(frames);
        float peak = 0;
        for (size_t i = out.size() - size_t(tail) * 2; i < out.size(); ++i)
            peak = std::max(peak, std::fabs(out[i]));
        return peak;
    }
};

} // namespace

TEST_F(SoundEngineTest, PlayMakesAVoicePerSoundRampingAtTheFadeRate)
{
    engine.play(levels({ { FocusSound::Rain, 0.5f }, { FocusSound::Ambient, 0.8f } }), 1.0);
    EXPECT_EQ(engine.voiceCount(), 2);
    EXPECT_EQ(engine.mixer().attachedCount(), 2);
    EXPECT_TRUE(output.isRunning());
    const auto ramp = engine.rampOf(FocusSound::Rain);
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->target, 0.5f);
    // The step is one over the fade length in frames: a 1.0 s fade at 44100 Hz is 44100 frames, so
    // each frame moves the level by 1/44100.
    EXPECT_EQ(ramp->step, float(1.0 / 44100));

    // Unchanged levels set the same targets again and make no voice.
    engine.play(levels({ { FocusSound::Rain, 0.5f }, { FocusSound::Ambient, 0.8f } }), 1.0);
    EXPECT_EQ(engine.voiceCount(), 2);
    EXPECT_EQ(output.startCount(), 1);
}

TEST_F(SoundEngineTest, RampStepFollowsTheFadeAndTheRate)
{
    output.setSampleRate(0); // a device that reports no rate counts as 48 kHz
    engine.play(levels({ { FocusSound::Fan, 1 } }), 1.0);
    // A 1.0 s fade at the 48 kHz fallback is 48000 frames, so the step is 1/48000.
    EXPECT_EQ(engine.rampOf(FocusSound::Fan)->step, float(1.0 / 48000));
    engine.play(levels({ { FocusSound::Fan, 0.3f } }), 0);
    EXPECT_EQ(engine.rampOf(FocusSound::Fan)->step, 1.0f); // one frame
    engine.play(levels({ { FocusSound::Fan, 0.3f } }), 0.1);
    // A 0.1 s fade at 48 kHz is 4800 frames.
    EXPECT_EQ(engine.rampOf(FocusSound::Fan)->step, float(1.0 / 4800));
}

TEST_F(SoundEngineTest, FadedVoicesAndTheOutputGoAfterTheFadeAndThreeSeconds)
{
    engine.play(levels({ { FocusSound::White, 1 } }), 0.1);
    EXPECT_GT(peakOf(44100, 1000), 0.05);
    engine.play({}, 0.1);
    EXPECT_TRUE(engine.playingSounds().isEmpty());
    EXPECT_EQ(engine.voiceCount(), 1); // still fading
    EXPECT_EQ(peakOf(44100, 1000), 0.0);

    // The 0.1 s fade plus three seconds of lingering is 3100 ms, so one millisecond short of it
    // the voice and output are still there, and the next millisecond releases both and leaves no
    // timer behind.
    clock.advance(3099ms);
    EXPECT_EQ(engine.voiceCount(), 1);
    EXPECT_TRUE(output.isRunning());
    clock.advance(1ms);
    EXPECT_EQ(engine.voiceCount(), 0);
    EXPECT_EQ(engine.mixer().attachedCount(), 0);
    EXPECT_FALSE(output.isRunning());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(SoundEngineTest, SilenceWhileNothingPlaysStartsNothing)
{
    engine.play({}, 1.0);
    EXPECT_EQ(output.startCount(), 0);
    // Silence still schedules one timer, but when it fires there is nothing to stop and the output
    // is never started.
    EXPECT_EQ(clock.pendingTimers(), 1);
    clock.advance(4s);
    EXPECT_EQ(output.startCount(), 0);
    EXPECT_EQ(engine.voiceCount(), 0);
}

// A sound wanted again while its old voice fades gets a new voice, and the
// pending stop is called off.
TEST_F(SoundEngineTest, SoundWantedAgainWhileFadingGetsANewVoiceAndKeepsTheOutput)
{
    engine.play(levels({ { FocusSound::Ocean, 0.6f } }), 1.0);
    engine.play({}, 1.0);
    engine.play(levels({ { FocusSound::Ocean, 0.6f } }), 1.0);
    // Two voices: the old one still fading and the new one; after the 1 s fade and three seconds
    // only the old one is removed, and the output stays running for the new one.
    EXPECT_EQ(engine.voiceCount(), 2);
    clock.advance(4s);
    EXPECT_EQ(engine.voiceCount(), 1);
    EXPECT_TRUE(output.isRunning());
}

TEST_F(SoundEngineTest, ConfigurationChangeWithOnlyFadingVoicesReplaysNothing)
{
    engine.play(levels({ { FocusSound::Rain, 1 } }), 1.0);
    engine.play({}, 1.0);
    // A configuration change drops fading voices outright instead of rebuilding them, so nothing
    // is left attached.
    output.onConfigurationChange();
    EXPECT_EQ(engine.voiceCount(), 0);
    EXPECT_EQ(engine.mixer().attachedCount(), 0);
    EXPECT_TRUE(engine.playingSounds().isEmpty());
    clock.advance(5s); // the old fade-out task finds nothing to detach
    EXPECT_EQ(engine.voiceCount(), 0);
}

TEST_F(SoundEngineTest, ConfigurationChangeRebuildsPlayingVoicesAtTheNewRate)
{
    engine.play(levels({ { FocusSound::Rain, 0.7f }, { FocusSound::Fan, 0.3f } }), 1.0);
    engine.play(levels({ { FocusSound::Rain, 0.7f } }), 1.0); // the fan fades
    output.setSampleRate(96000);
    output.onConfigurationChange();
    EXPECT_EQ(engine.voiceCount(), 1);
    EXPECT_EQ(engine.playingSounds(), QSet<FocusSound> { FocusSound::Rain });
    const auto ramp = engine.rampOf(FocusSound::Rain);
    EXPECT_EQ(ramp->target, 0.7f);
    // A 1.0 s fade at 96 kHz would give 1/96000, so the rebuilt ramp steps twice as fast as the
    // original fade.
    EXPECT_EQ(ramp->step, float(1.0 / 48000)); // half a second at 96 kHz
}

TEST_F(SoundEngineTest, OutputThatCannotStartIsRetriedByTheNextPlay)
{
    output.failNextStart(QStringLiteral("no server"));
    engine.play(levels({ { FocusSound::Brown, 1 } }), 1.0);
    EXPECT_FALSE(output.isRunning());
    // The voice is kept even though the output failed to start, so the next play only has to start
    // the output.
    EXPECT_EQ(engine.voiceCount(), 1);
    engine.play(levels({ { FocusSound::Brown, 0.5f } }), 0.1);
    EXPECT_TRUE(output.isRunning());
}

TEST_F(SoundEngineTest, VolumeIsClampedAndReachesTheMixerAtOnce)
{
    engine.setVolume(1.7f);
    EXPECT_EQ(engine.volume(), 1.0f);
    // Out-of-range volumes are clamped to 0..1 and passed to the mixer without starting the
    // output.
    EXPECT_EQ(engine.mixer().volume(), 1.0f);
    engine.setVolume(-0.2f);
    EXPECT_EQ(engine.mixer().volume(), 0.0f);
    EXPECT_EQ(output.startCount(), 0);
}
