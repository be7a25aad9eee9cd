// Each nature sound against its own rules. Beside every source stands a
// plain transcription of those rules (the "expected" sound below: the same
// generator and filter primitives, the library's sine, cosine and
// exponential, nothing shared with the source's own code), and the source
// must follow it sample by sample. The only allowed difference is the error
// of the sources' fast sines and wave tables, a few parts in a million.
#include "Audio/BandPass.h"
#include "Audio/Drift.h"
#include "Audio/FanSource.h"
#include "Audio/FireplaceSource.h"
#include "Audio/NoiseChannel.h"
#include "Audio/OceanSource.h"
#include "Audio/OnePoleHighPass.h"
#include "Audio/OnePoleLowPass.h"
#include "Audio/RainSource.h"
#include "Audio/SoundRandom.h"
#include "Audio/WindSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float pi = std::numbers::pi_v<float>;

float clampSample(float x)
{
    return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
}

float lowPassCoefficient(float cutoff, float sampleRate)
{
    return 1.0f - std::exp(-2.0f * pi * cutoff / sampleRate);
}

OnePoleLowPass lowPassAt(float cutoff, float sampleRate)
{
    OnePoleLowPass filter;
    filter.coefficient = lowPassCoefficient(cutoff, sampleRate);
    return filter;
}

OnePoleHighPass highPassAt(float cutoff, float sampleRate)
{
    return OnePoleHighPass { lowPassAt(cutoff, sampleRate) };
}

using Frame = std::function<void(float &left, float &right)>;

struct ExpectedOcean
{
    float sr;
    SoundRandom random;
    NoiseChannel leftNoise { NoiseChannel::Color::Pink };
    NoiseChannel rightNoise { NoiseChannel::Color::Pink };
    OnePoleLowPass leftFilter, rightFilter;
    float mainPhase = 0, mainStep = 0, smallPhase = 0.5f, smallStep = 0;
    std::int64_t sample = 0;

    static float swell(float phase)
    {
        if (phase < 0.35f)
            return std::sin((phase * pi / 2) / 0.35f);
        return std::cos(((phase - 0.35f) * pi / 2) / 0.65f);
    }

    ExpectedOcean(float rate, std::uint64_t seed)
        : sr(rate)
        , random { seed }
    {
        const float u1 = random.nextFloat();
        const float u2 = random.nextFloat();
        mainStep = 1 / (sr * (2 * u1 + 4));
        smallStep = 1 / (sr * (2 * u2 + 4));
        leftFilter = lowPassAt(400, sr);
        rightFilter = lowPassAt(400, sr);
    }

    void advance(float &phase, float &step)
    {
        phase += step;
        if (phase >= 1) {
            phase -= 1;
            step = 1 / (sr * (2 * random.nextFloat() + 4));
        }
    }

    void frame(float &left, float &right)
    {
        advance(mainPhase, mainStep);
        advance(smallPhase, smallStep);
        const float m = swell(mainPhase);
        const float s = swell(smallPhase);
        const float level = std::min(m * m + 0.5f * s * s, 1.0f);
        if (sample % 32 == 0)
            leftFilter.coefficient = rightFilter.coefficient = lowPassCoefficient(level * 1000 + 400, sr);
        ++sample;
        const float gain = (level * 0.6f + 0.4f) * 1.7f;
        left = clampSample(leftFilter.process(leftNoise.next(random)) * gain);
        right = clampSample(rightFilter.process(rightNoise.next(random)) * gain);
    }
};

struct ExpectedWind
{
    float sr;
    SoundRandom random;
    NoiseChannel leftNoise { NoiseChannel::Color::Pink };
    NoiseChannel rightNoise { NoiseChannel::Color::Pink };
    BandPass leftBand, rightBand;
    Drift leftCenter, rightCenter, gust;
    std::int64_t sample = 0;
    float lastLeftCentre = 0;

    ExpectedWind(float rate, std::uint64_t seed)
        : sr(rate)
        , random { seed }
    {
        const float u1 = random.nextFloat();
        const float u2 = random.nextFloat();
        const float u3 = random.nextFloat();
        leftBand = rightBand = BandPass { 2 * std::sin(pi * 400 / sr), 0.5f, 0, 0 };
        leftCenter = Drift { 200, 800, 4, sr, 200 + 600 * u1 };
        rightCenter = Drift { 200, 800, 4, sr, 200 + 600 * u2 };
        gust = Drift { 0.3f, 1.0f, 3, sr, 0.3f + 0.7f * u3 };
    }

    void frame(float &left, float &right)
    {
        const float cL = leftCenter.next(random);
        const float cR = rightCenter.next(random);
        lastLeftCentre = cL;
        if (sample % 32 == 0) {
            leftBand.frequency = 2 * std::sin(pi * cL / sr);
            rightBand.frequency = 2 * std::sin(pi * cR / sr);
        }
        ++sample;
        const float g = gust.next(random) * 3;
        left = clampSample(g * leftBand.process(leftNoise.next(random)));
        right = clampSample(g * rightBand.process(rightNoise.next(random)));
    }
};

struct ExpectedDrops
{
    float level = 0, decay = 0;
    OnePoleHighPass filter;

    float next(SoundRandom &random, float chance, float sr)
    {
        if (random.nextFloat() < chance) {
            level = 0.05f + 0.29999998f * random.nextFloat();
            decay = std::exp(-1 / (sr * (0.002f + 0.006f * random.nextFloat())));
        }
        const float y = filter.process(level * (2 * random.nextFloat() - 1));
        level *= decay;
        if (level < 0.000001f)
            level = 0;
        return y;
    }
};

struct ExpectedRain
{
    float sr, dropChance;
    SoundRandom random;
    NoiseChannel leftNoise { NoiseChannel::Color::Pink };
    NoiseChannel rightNoise { NoiseChannel::Color::Pink };
    OnePoleHighPass leftBed, rightBed;
    ExpectedDrops leftDrops, rightDrops;

    ExpectedRain(float rate, std::uint64_t seed)
        : sr(rate)
        , dropChance(45 / rate)
        , random { seed }
        , leftBed(highPassAt(500, rate))
        , rightBed(highPassAt(500, rate))
        , leftDrops { 0, 0, highPassAt(1500, rate) }
        , rightDrops { 0, 0, highPassAt(1500, rate) }
    { }

    void frame(float &left, float &right)
    {
        const float bedL = leftBed.process(leftNoise.next(random));
        const float l = leftDrops.next(random, dropChance, sr) + 0.9f * bedL;
        const float bedR = rightBed.process(rightNoise.next(random));
        const float r = rightDrops.next(random, dropChance, sr) + 0.9f * bedR;
        left = clampSample(1.4f * l);
        right = clampSample(1.4f * r);
    }
};

struct ExpectedCrackles
{
    float level = 0, decay = 0;
    OnePoleHighPass highPass;
    OnePoleLowPass lowPass;

    float next(SoundRandom &random, float chance, float sr)
    {
        if (random.nextFloat() < chance) {
            level = 0.15f + 0.65f * random.nextFloat();
            decay = std::exp(-1 / (sr * (0.002f + 0.0039999997f * random.nextFloat())));
            lowPass.coefficient = lowPassCoefficient(1200 + 1800 * random.nextFloat(), sr);
        }
        const float y = lowPass.process(highPass.process(level * (2 * random.nextFloat() - 1)));
        level *= decay;
        if (level < 0.000001f)
            level = 0;
        return y;
    }
};

struct ExpectedFireplace
{
    float sr;
    SoundRandom random;
    NoiseChannel leftNoise { NoiseChannel::Color::Brown };
    NoiseChannel rightNoise { NoiseChannel::Color::Brown };
    OnePoleLowPass leftRumble, rightRumble;
    Drift flicker;
    ExpectedCrackles leftCrackles, rightCrackles;
    std::int64_t burstSamplesLeft = 0;
    float lastRate = 0;

    ExpectedFireplace(float rate, std::uint64_t seed)
        : sr(rate)
        , random { seed }
        , leftRumble(lowPassAt(180, rate))
        , rightRumble(lowPassAt(180, rate))
    {
        flicker = Drift { 0.6f, 1.0f, 1.5f, sr, 0.6f + 0.39999998f * random.nextFloat() };
        leftCrackles = rightCrackles = ExpectedCrackles { 0, 0, highPassAt(400, sr), lowPassAt(2000, sr) };
    }

    void frame(float &left, float &right)
    {
        float rate = 3;
        if (burstSamplesLeft >= 1) {
            --burstSamplesLeft;
            rate = burstSamplesLeft > 0 ? 35 : 3;
        } else if (random.nextFloat() < 0.5f / sr) {
            burstSamplesLeft = std::int64_t(sr * (0.15f + 0.45000002f * random.nextFloat()));
            rate = burstSamplesLeft > 0 ? 35 : 3;
        }
        lastRate = rate;
        const float chance = rate / sr;
        const float f = flicker.next(random);
        const float rumbleL = leftRumble.process(leftNoise.next(random));
        const float l = leftCrackles.next(random, chance, sr) + f * rumbleL;
        const float rumbleR = rightRumble.process(rightNoise.next(random));
        const float r = rightCrackles.next(random, chance, sr) + f * rumbleR;
        left = clampSample(1.2f * l);
        right = clampSample(1.2f * r);
    }
};

struct ExpectedFan
{
    float sr;
    SoundRandom random;
    NoiseChannel leftNoise { NoiseChannel::Color::Brown };
    NoiseChannel rightNoise { NoiseChannel::Color::Brown };
    OnePoleLowPass leftFilter, rightFilter;
    Drift wobble;
    float humPhase = 0;

    ExpectedFan(float rate, std::uint64_t seed)
        : sr(rate)
        , random { seed }
        , leftFilter(lowPassAt(500, rate))
        , rightFilter(lowPassAt(500, rate))
    {
        wobble = Drift { 0.997f, 1.003f, 2, sr, 0.997f + 0.006000042f * random.nextFloat() };
    }

    void frame(float &left, float &right)
    {
        const float w = wobble.next(random);
        humPhase += w * 90 / sr;
        if (humPhase >= 1)
            humPhase -= 1;
        const float hum = 0.04f * std::sin(2 * pi * humPhase) + 0.015f * std::sin(4 * pi * humPhase);
        left = clampSample(leftFilter.process(leftNoise.next(random)) + hum);
        right = clampSample(hum + rightFilter.process(rightNoise.next(random)));
    }
};

struct SourceCase
{
    const char *name;
    std::function<std::unique_ptr<SoundSource>(float rate, std::uint64_t seed)> make;
    std::function<Frame(float rate, std::uint64_t seed)> expected;
    // Largest difference allowed per sample: what the source's fast sines
    // and wave tables may be off by, as it reaches the output.
    float tolerance;
};

template<typename Source, typename Expected> SourceCase sourceCase(const char *name, float tolerance)
{
    return SourceCase {
        name,
        [](float rate, std::uint64_t seed) { return std::make_unique<Source>(rate, seed); },
        [](float rate, std::uint64_t seed) -> Frame {
            auto expected = std::make_shared<Expected>(rate, seed);
            return [expected](float &l, float &r) { expected->frame(l, r); };
        },
        tolerance,
    };
}

std::vector<SourceCase> sourceCases()
{
    return {
        // The swells' quarter waves by polynomial (2e-6) scale the loudness.
        sourceCase<OceanSource, ExpectedOcean>("ocean", 3e-5f),
        sourceCase<WindSource, ExpectedWind>("wind", 1e-6f),
        sourceCase<RainSource, ExpectedRain>("rain", 1e-6f),
        sourceCase<FireplaceSource, ExpectedFireplace>("fireplace", 1e-6f),
        // The hum from a table (1e-7), and its phase summed by a slightly
        // differently rounded step.
        sourceCase<FanSource, ExpectedFan>("fan", 1e-4f),
    };
}

// Failures name the sound rather than dump the case's bytes.
void PrintTo(const SourceCase &c, std::ostream *out)
{
    *out << c.name;
}

class NatureSource : public testing::TestWithParam<SourceCase>
{
};

std::string caseName(const testing::TestParamInfo<SourceCase> &info)
{
    return info.param.name;
}

} // namespace

// Six seconds, longer than a swell, a gust's or a centre's segment, with
// drops, crackles and at least one burst on the way, at the two usual rates
// and in blocks of an odd size.
TEST_P(NatureSource, FollowsItsRulesSampleBySample)
{
    for (const float rate : { 48000.0f, 44100.0f }) {
        for (const std::uint64_t seed : { 1ull, 0x5EEDull }) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, seed " << seed);
            auto source = GetParam().make(rate, seed);
            Frame expected = GetParam().expected(rate, seed);
            const std::int64_t frames = std::int64_t(rate) * 6;
            constexpr std::int64_t block = 333;
            std::vector<float> left(block), right(block);
            float worst = 0;
            std::int64_t worstFrame = 0;
            for (std::int64_t done = 0; done < frames; done += block) {
                source->render(left.data(), right.data(), block);
                for (std::int64_t i = 0; i < block; ++i) {
                    float l, r;
                    expected(l, r);
                    const float off
                        = std::max(std::fabs(left[size_t(i)] - l), std::fabs(right[size_t(i)] - r));
                    if (off > worst) {
                        worst = off;
                        worstFrame = done + i;
                    }
                }
            }
            EXPECT_LE(worst, GetParam().tolerance) << "at frame " << worstFrame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, NatureSource, testing::ValuesIn(sourceCases()), caseName);

// The band-passes are retuned on frames 0, 32, 64, ... only, each time to the
// centre of that frame; between them the centres keep drifting.
TEST(WindSource, RetunesOnlyEveryThirtyTwoFrames)
{
    constexpr float rate = 48000;
    WindSource wind(rate, 21);
    ExpectedWind expected(rate, 21);
    float left, right;
    float tunedTo = 0;
    float previousCentre = 0;
    int centreMoves = 0;
    for (int frame = 0; frame < 32 * 6; ++frame) {
        const float before = wind.leftBand().frequency;
        wind.render(&left, &right, 1);
        expected.frame(left, right);
        centreMoves += frame > 0 && expected.lastLeftCentre != previousCentre ? 1 : 0;
        previousCentre = expected.lastLeftCentre;
        if (frame % 32 == 0) {
            tunedTo = 2 * std::sin(pi * expected.lastLeftCentre / rate);
            EXPECT_FLOAT_EQ(wind.leftBand().frequency, tunedTo) << "frame " << frame;
        } else {
            EXPECT_EQ(wind.leftBand().frequency, before) << "frame " << frame;
        }
    }
    EXPECT_GT(centreMoves, 32 * 5); // the centre itself moved on nearly every frame
    EXPECT_NE(tunedTo, 2 * std::sin(pi * 400 / rate));
}

// A drop or a crackle starts with its level set before the sample of the
// frame that starts it is made, so that very frame already sounds.
TEST(NatureSource, DropAndCrackleSoundOnTheFrameThatStartsThem)
{
    constexpr float rate = 48000;
    const auto check = [&](auto event, auto expected, const char *name) {
        SCOPED_TRACE(name);
        SoundRandom random { 77 };
        SoundRandom expectedRandom { 77 };
        // Silent until something starts; a chance of 0 starts nothing and
        // draws only the coin and the white sample.
        EXPECT_EQ(event.next(random, 0.0f, rate), 0.0f);
        EXPECT_EQ(expected.next(expectedRandom, 0.0f, rate), 0.0f);
        EXPECT_EQ(random.state, expectedRandom.state);
        EXPECT_EQ(event.level, 0.0f);
        // A chance of 1 starts one on this very call, and it sounds at once.
        const float first = event.next(random, 1.0f, rate);
        EXPECT_NE(first, 0.0f);
        EXPECT_FLOAT_EQ(first, expected.next(expectedRandom, 1.0f, rate));
        EXPECT_EQ(random.state, expectedRandom.state);
        EXPECT_FLOAT_EQ(event.level, expected.level);
        // Then it decays frame by frame while nothing new starts.
        for (int i = 0; i < 10000; ++i)
            ASSERT_FLOAT_EQ(event.next(random, 0.0f, rate), expected.next(expectedRandom, 0.0f, rate));
        EXPECT_EQ(event.level, 0.0f) << "a few milliseconds die away within 10000 frames";
    };
    check(RainSource::Drops { 0, 0, OnePoleHighPass::at(1500, rate) },
        ExpectedDrops { 0, 0, highPassAt(1500, rate) }, "drop");
    check(FireplaceSource::Crackles { 0, 0, OnePoleHighPass::at(400, rate), OnePoleLowPass::at(2000, rate) },
        ExpectedCrackles { 0, 0, highPassAt(400, rate), lowPassAt(2000, rate) }, "crackle");
}

// A burst of N frames: N frames at 35 crackles a second, the frame that
// starts it included, then one frame at 3 without a draw, and the frame
// after that draws again.
TEST(FireplaceSource, BurstGivesItsFramesTheBusyRate)
{
    for (const float rate : { 48000.0f, 44100.0f }) {
        SCOPED_TRACE(rate);
        // A generator whose next draw starts a burst.
        std::uint64_t seed = 0;
        while (SoundRandom { seed }.nextFloat() >= 0.5f / rate)
            ++seed;
        SoundRandom random { seed };
        SoundRandom peek { seed };
        peek.nextFloat();
        const auto n = std::int64_t(rate * (0.15f + 0.45000002f * peek.nextFloat()));
        ASSERT_GE(n, std::int64_t(rate * 0.15f));
        ASSERT_LE(n, std::int64_t(rate * 0.6f));

        auto burst = FireplaceSource::Burst::at(rate);
        std::int64_t busy = 0;
        for (std::int64_t frame = 0; frame < n; ++frame) {
            const std::uint64_t before = random.state;
            busy += burst.nextRate(random) == 35.0f ? 1 : 0;
            if (frame > 0) {
                ASSERT_EQ(random.state, before) << "no draws inside a burst";
            }
        }
        EXPECT_EQ(busy, n);
        const std::uint64_t before = random.state;
        EXPECT_EQ(burst.nextRate(random), 3.0f);
        EXPECT_EQ(random.state, before);
        EXPECT_EQ(burst.samplesLeft, 0);
        burst.nextRate(random);
        EXPECT_NE(random.state, before) << "the frame after the burst draws again";
    }

    // Bursts begin on average every two seconds of quiet, and last 0.375 s
    // on average.
    auto burst = FireplaceSource::Burst::at(48000);
    SoundRandom random { 3 };
    int bursts = 0;
    bool wasBusy = false;
    for (int i = 0; i < 48000 * 120; ++i) {
        const bool busy = burst.nextRate(random) == 35.0f;
        bursts += busy && !wasBusy ? 1 : 0;
        wasBusy = busy;
    }
    EXPECT_NEAR(bursts, 120 / 2.375, 15);
}

// Over one period a swell rises as a quarter sine to 1 at 35 percent, then
// falls as a quarter cosine back to 0.
TEST(OceanSource, SwellShapeOverOnePeriod)
{
    float previous = -1;
    for (int step = 0; step < 200; ++step) {
        const float phase = float(step) / 200;
        const float value = OceanSource::swellValue(phase);
        ASSERT_NEAR(value, ExpectedOcean::swell(phase), 2e-6f) << "phase " << phase;
        if (phase <= 0.35f) {
            ASSERT_GT(value, previous) << "rising at " << phase;
        } else {
            ASSERT_LT(value, previous) << "falling at " << phase;
        }
        previous = value;
    }
    EXPECT_NEAR(OceanSource::swellValue(0), 0, 2e-6f);
    EXPECT_NEAR(OceanSource::swellValue(0.35f), 1, 2e-6f);
    EXPECT_NEAR(OceanSource::swellValue(0.675f), std::cos(pi / 4), 2e-6f);
    EXPECT_NEAR(OceanSource::swellValue(0.999999f), 0, 2e-5f);
}

// The fan's hum is a tone of 90 Hz (wobbling by 0.3 percent) with its second
// harmonic: both channels carry it, so it stands out of their sum at 90 and
// 180 Hz and not beside them.
TEST(FanSource, HumsAtNinetyHertzWithItsSecondHarmonic)
{
    constexpr int rate = 48000;
    constexpr int seconds = 10;
    std::vector<float> left(rate), right(rate);
    const auto power = [&](double frequency) {
        // Goertzel over each second of the sum, averaged.
        FanSource fan(rate, 12);
        double total = 0;
        for (int second = 0; second < seconds; ++second) {
            fan.render(left.data(), right.data(), rate);
            const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
            double s1 = 0, s2 = 0;
            for (int i = 0; i < rate; ++i) {
                const double s = double(left[size_t(i)]) + right[size_t(i)] + coefficient * s1 - s2;
                s2 = s1;
                s1 = s;
            }
            total += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        }
        return total / seconds;
    };
    const double hum = power(90);
    const double harmonic = power(180);
    for (const double beside : { 70.0, 80.0, 100.0, 110.0 })
        EXPECT_GT(hum, 10 * power(beside)) << beside << " Hz";
    for (const double beside : { 160.0, 170.0, 190.0, 200.0 })
        EXPECT_GT(harmonic, 5 * power(beside)) << beside << " Hz";
    // Amplitudes 0.04 and 0.015 in each channel: the harmonic has about
    // (0.015 / 0.04)^2 of the fundamental's power.
    EXPECT_NEAR(harmonic / hum, 0.14, 0.05);
}
