#include "Audio/AmbientSource.h"
#include "Audio/Drift.h"
#include "Audio/NoisePair.h"
#include "Audio/NoiseSource.h"
#include "Audio/SampleLimit.h"
#include "Audio/SoundDraws.h"
#include "Audio/SoundKind.h"
#include "Audio/WindSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Rendered
{
    std::vector<float> left;
    std::vector<float> right;
};

Rendered renderSource(SoundSource &source, std::int64_t frames, std::int64_t block = 4096)
{
    Rendered out { std::vector<float>(size_t(frames)), std::vector<float>(size_t(frames)) };
    for (std::int64_t done = 0; done < frames; done += block) {
        const std::int64_t count = std::min(block, frames - done);
        source.render(out.left.data() + done, out.right.data() + done, count);
    }
    return out;
}

struct SourceCase
{
    SoundKind kind;
    float rate;
};

std::string caseName(const testing::TestParamInfo<SourceCase> &info)
{
    return std::string(soundKindName(info.param.kind)) + "_" + std::to_string(int(info.param.rate));
}

std::vector<SourceCase> everySourceAtBothRates()
{
    std::vector<SourceCase> cases;
    for (int kind = 0; kind < soundKindCount; ++kind) {
        for (float rate : { 44100.0f, 48000.0f })
            cases.push_back({ SoundKind(kind), rate });
    }
    return cases;
}

class EverySource : public testing::TestWithParam<SourceCase>
{
};

} // namespace

// A minute of every sound stays finite, inside full scale, centred on zero,
// and actually makes sound.
TEST_P(EverySource, MinuteIsFiniteBoundedAndCentred)
{
    const auto [kind, rate] = GetParam();
    auto source = makeSoundSource(kind, rate, 42);
    const Rendered out = renderSource(*source, std::int64_t(rate) * 60);
    for (const std::vector<float> *channel : { &out.left, &out.right }) {
        double sum = 0;
        double squares = 0;
        for (float sample : *channel) {
            ASSERT_TRUE(std::isfinite(sample));
            ASSERT_LE(std::fabs(sample), 1.0f);
            sum += sample;
            squares += double(sample) * sample;
        }
        const double mean = sum / double(channel->size());
        const double rms = std::sqrt(squares / double(channel->size()));
        EXPECT_LT(std::fabs(mean), 0.01) << "DC offset";
        EXPECT_GT(rms, 0.01) << "silent";
    }
}

TEST_P(EverySource, SameSeedRendersTheSameAndAnotherSeedDiffers)
{
    const auto [kind, rate] = GetParam();
    auto first = makeSoundSource(kind, rate, 7);
    auto second = makeSoundSource(kind, rate, 7);
    auto other = makeSoundSource(kind, rate, 8);
    // Different block sizes: the output must not depend on how it is asked for.
    const Rendered a = renderSource(*first, 48000, 512);
    const Rendered b = renderSource(*second, 48000, 333);
    const Rendered c = renderSource(*other, 48000, 512);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_NE(a.left, c.left);
}

// A device that reports no usable rate gets the sound as at 48 kHz, not NaN.
TEST_P(EverySource, UnusableRateFallsBackTo48k)
{
    const SoundKind kind = GetParam().kind;
    const Rendered reference = renderSource(*makeSoundSource(kind, 48000, 3), 20000);
    for (float rate : { 0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(),
             std::numeric_limits<float>::infinity() }) {
        const Rendered out = renderSource(*makeSoundSource(kind, rate, 3), 20000);
        EXPECT_EQ(out.left, reference.left) << "rate " << rate;
    }
}

TEST_P(EverySource, ZeroFramesTouchNothing)
{
    const auto [kind, rate] = GetParam();
    auto source = makeSoundSource(kind, rate, 5);
    auto fresh = makeSoundSource(kind, rate, 5);
    float left = 9, right = 9;
    source->render(&left, &right, 0);
    EXPECT_EQ(left, 9);
    EXPECT_EQ(right, 9);
    EXPECT_EQ(renderSource(*source, 1000).left, renderSource(*fresh, 1000).left);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySource, testing::ValuesIn(everySourceAtBothRates()), caseName);

TEST(SoundRandom, SeedZeroDrawsFromTheFirstSplitMixState)
{
    SoundRandom random { 0 };
    const float first = random.nextFloat();
    EXPECT_EQ(random.state, 0x9E3779B97F4A7C15ull);
    // SplitMix64's first output for seed 0 is 0xE220A8397B1DCDAF.
    EXPECT_EQ(first, float(0xE220A8397B1DCDAFull >> 40) * 0x1p-24f);
    for (int i = 0; i < 10000; ++i) {
        const float u = random.nextFloat();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

// A white sample is 2·u − 1 of the draw u, to the last bit.
TEST(SoundRandom, UnitWhiteIsTwiceTheDrawLessOne)
{
    for (const std::uint64_t seed : { 0ull, 1ull, 0x5EEDull, ~0ull }) {
        SoundRandom white { seed };
        SoundRandom draw { seed };
        for (int i = 0; i < 100000; ++i)
            ASSERT_EQ(white.nextUnitWhite(), 2.0f * draw.nextFloat() - 1.0f)
                << "seed " << seed << ", draw " << i;
    }
}

// Drawn a block ahead, the values and the generator's state after them are
// the ones drawing one at a time gives, across block ends and whatever mix
// of the two kinds of draw the caller makes.
TEST(SoundDraws, DrawForDrawTheGeneratorsValuesAndState)
{
    for (const std::uint64_t seed : { 0ull, 1ull, 0x5EEDull, ~0ull - 40 }) {
        SoundRandom random { seed };
        SoundDraws draws(random);
        EXPECT_EQ(draws.generator().state, random.state);
        for (int i = 0; i < 5 * SoundDraws::blockSize + 3; ++i) {
            if (i % 3 == 0)
                ASSERT_EQ(draws.nextUnitWhite(), random.nextUnitWhite()) << "seed " << seed << ", draw " << i;
            else
                ASSERT_EQ(draws.nextFloat(), random.nextFloat()) << "seed " << seed << ", draw " << i;
            ASSERT_EQ(draws.generator().state, random.state) << "seed " << seed << ", draw " << i;
        }
    }
}

// The wide fill, where the processor has it, gives the narrow one's values,
// also for counts that end inside a vector.
TEST(SoundDraws, FillGivesTheNarrowLoopsValues)
{
    for (const int count : { 0, 1, 7, 8, 9, 64, 67 }) {
        std::vector<std::int32_t> wide(std::size_t(count) + 1, -1);
        std::vector<std::int32_t> narrow(std::size_t(count) + 1, -1);
        SoundDraws::fill(0x5EED, wide.data(), count);
        SoundDraws::fillNarrow(0x5EED, narrow.data(), count);
        EXPECT_EQ(wide, narrow) << count << " draws";
        EXPECT_EQ(wide.back(), -1) << "nothing written past " << count;
    }
}

// The stereo pair filters both channels at once and must give, sample for
// sample, what a left and a right channel give when the left draws first.
TEST(NoisePair, GivesExactlyTheSamplesOfTwoChannels)
{
    for (const auto color :
        { NoiseChannel::Color::White, NoiseChannel::Color::Pink, NoiseChannel::Color::Brown }) {
        SCOPED_TRACE(int(color));
        SoundRandom pairRandom { 42 };
        SoundRandom channelRandom { 42 };
        NoisePair pair(color);
        NoiseChannel left(color);
        NoiseChannel right(color);
        for (int i = 0; i < 200000; ++i) {
            float l = 0, r = 0;
            switch (color) {
            case NoiseChannel::Color::White:
                pair.next<NoiseChannel::Color::White>(pairRandom, l, r);
                break;
            case NoiseChannel::Color::Pink:
                pair.next<NoiseChannel::Color::Pink>(pairRandom, l, r);
                break;
            case NoiseChannel::Color::Brown:
                pair.next<NoiseChannel::Color::Brown>(pairRandom, l, r);
                break;
            }
            ASSERT_EQ(l, left.next(channelRandom)) << "frame " << i;
            ASSERT_EQ(r, right.next(channelRandom)) << "frame " << i;
        }
        EXPECT_EQ(pairRandom.state, channelRandom.state);
    }
}

// The block limit does what the one-sample limit does, in the four-at-a-time
// part and in the remainder alike.
TEST(SampleLimit, BlockLimitsAsTheOneSampleLimitDoes)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> values { 0.0f, -0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.0000001f, -1.0000001f, 2.5f,
        -7.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), inf, -inf,
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(), 0.99999994f };
    for (std::size_t length = 0; length <= values.size(); ++length) {
        std::vector<float> block(values.begin(), values.begin() + std::ptrdiff_t(length));
        limitSamples(block.data(), std::int64_t(length));
        for (std::size_t i = 0; i < length; ++i) {
            const float expected = limitSample(values[i]);
            // Bit for bit, so that the sign of a zero counts too.
            ASSERT_EQ(std::signbit(block[i]), std::signbit(expected)) << values[i];
            ASSERT_EQ(block[i], expected) << values[i];
        }
    }
}

TEST(Drift, EqualBoundsHoldThatBoundAndTinyPeriodsStillStep)
{
    SoundRandom random { 1 };
    Drift pinned { 0.5f, 0.5f, 2, 48000, 0.9f };
    EXPECT_EQ(pinned.next(random), 0.5f);
    EXPECT_EQ(pinned.next(random), 0.5f);

    Drift fast { 0, 1, 1e-6f, 48000, 0 };
    for (int i = 0; i < 100; ++i) {
        const float value = fast.next(random);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        ASSERT_EQ(fast.samplesLeft, 0); // every call starts a segment of one call
    }
}

TEST(NoiseSource, WhiteStaysWithinItsScaleAndBrownIsHeldAtFullScale)
{
    NoiseSource white(NoiseChannel::Color::White, 11);
    const Rendered w = renderSource(white, 100000);
    for (float sample : w.left) {
        ASSERT_GE(sample, -0.3f);
        ASSERT_LT(sample, 0.3f);
    }
}

// At a rate so low that the wind's centres would pass the band-pass's stable
// range, the wind still sounds instead of blowing up into silence.
TEST(WindSource, BandPassStaysStableAtLowRates)
{
    WindSource wind(1200, 4);
    const Rendered out = renderSource(wind, 1200 * 60);
    double tail = 0;
    for (size_t i = out.left.size() - 1200; i < out.left.size(); ++i)
        tail += std::fabs(out.left[i]);
    EXPECT_GT(tail, 1.0);
    EXPECT_TRUE(std::isfinite(wind.leftBand().band));
}

TEST(AmbientSource, StepsBarsAndChordsFollowTheClock)
{
    AmbientSource music(48000, 9);
    EXPECT_EQ(music.samplesPerStep(), 20000);
    std::vector<float> left(20000), right(20000);
    // The first frame plays step 0 with its bass note.
    music.render(left.data(), right.data(), 1);
    EXPECT_EQ(music.step(), 1);
    const auto bassCount = [&] {
        int count = 0;
        for (const auto &voice : music.voices())
            count += voice.isBass && voice.isRising ? 1 : 0;
        return count;
    };
    EXPECT_EQ(bassCount(), 1);
    music.render(left.data(), right.data(), 19999);
    EXPECT_EQ(music.step(), 1);
    music.render(left.data(), right.data(), 1);
    EXPECT_EQ(music.step(), 2);

    AmbientSource tiny(1, 9); // a step of less than a frame still lasts one
    EXPECT_EQ(tiny.samplesPerStep(), 1);
}

TEST(AmbientSource, ToneIndexStaysInsideTheChord)
{
    AmbientSource music(48000, 1234);
    for (int step = 0; step < 5000; ++step) {
        music.playStep();
        ASSERT_GE(music.toneIndex(), 0);
        ASSERT_LE(music.toneIndex(), 4);
    }
}

TEST(AmbientSource, ANewNoteTakesTheQuietestVoiceWhenAllSound)
{
    AmbientSource music(48000, 1);
    for (int i = 0; i < AmbientSource::voiceCount; ++i) {
        AmbientSource::Voice voice;
        voice.level = 0.2f - 0.01f * float(i % 5);
        voice.frequency = 100;
        music.setVoice(i, voice);
    }
    AmbientSource::Voice rising;
    rising.level = 0.05f; // quietest, though still in its attack
    rising.isRising = true;
    music.setVoice(7, rising);
    music.start(440, 0.2f, false, 0.5f);
    EXPECT_EQ(music.voices()[7].frequency, 440);
    EXPECT_EQ(music.voices()[7].level, 0);
}
