/*
 * Tests a stereo hall reverb by feeding it impulses or Gaussian noise and measuring what it writes
 * back into the same buffers. The tests check tail decay in energy windows, bit-identical output
 * across block sizes, decorrelated and suitably loud wet sides, prime and increasing line lengths
 * at several rates, and exact silence after a long tail. Each test builds a signal with the
 * helpers, runs it through processInBlocks, then inspects the processed vectors.
 */
#include "Audio/HallReverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;
};

Stereo impulse(std::size_t frames)
{
    Stereo signal { std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f) };
    // A unit spike at frame 0 with zeros after it, so the processed buffer is the impulse
    // response.
    signal.left[0] = signal.right[0] = 1.0f;
    return signal;
}

Stereo noise(std::size_t frames, unsigned seed)
{
    std::mt19937 random(seed);
    // A standard deviation of 0.1 keeps samples well below full scale. The fixed seed makes runs
    // repeatable, and left and right draw alternately from one generator.
    std::normal_distribution<float> normal(0.0f, 0.1f);
    Stereo signal { std::vector<float>(frames), std::vector<float>(frames) };
    for (std::size_t i = 0; i < frames; ++i) {
        signal.left[i] = normal(random);
        signal.right[i] = normal(random);
    }
    return signal;
}

void processInBlocks(HallReverb &hall, Stereo &signal, std::size_t block)
{
    for (std::size_t done = 0; done < signal.left.size(); done += block) {
        // The final block is shorter when the length isn't a multiple of block: 48000 frames in
        // blocks of 37 end with 48000 - 1297*37 = 11 frames.
        const std::size_t count = std::min(block, signal.left.size() - done);
        hall.process(signal.left.data() + done, signal.right.data() + done, std::int64_t(count));
    }
}

} // namespace

// The hall's tail falls by about 60 dB in 2 to 3 seconds.
TEST(HallReverb, TailDecaysLikeAHall)
{
    constexpr int rate = 48000;
    HallReverb hall(rate);
    Stereo signal = impulse(std::size_t(rate) * 4);
    // Only the left side is excited, and only the left output is measured.
    signal.right[0] = 0;
    processInBlocks(hall, signal, signal.left.size());
    const auto energy = [&](double from, double to) {
        double sum = 0;
        for (auto i = std::size_t(from * rate); i < std::size_t(to * rate); ++i)
            sum += double(signal.left[i]) * signal.left[i];
        // Mean power in dB over the window: 0.05 to 0.15 s at 48 kHz averages 4800 squared
        // samples.
        return 10 * std::log10(sum / ((to - from) * rate));
    };
    const double early = energy(0.05, 0.15);
    const double late = energy(2.5, 2.6);
    // A drop of 45 to 80 dB by 2.5 s fits a 60 dB fall within 2 to 3 seconds.
    EXPECT_GT(early - late, 45);
    EXPECT_LT(early - late, 80);
    EXPECT_GT(early - energy(1.0, 1.1), 15); // and it does not stop dead
    EXPECT_LT(early - energy(1.0, 1.1), 40);
}

// The hall works in chunks no longer than its shortest delay; how the device
// slices the stream must not change a single sample.
TEST(HallReverb, OutputDoesNotDependOnBlockSize)
{
    for (float rate : { 8000.0f, 44100.0f, 48000.0f }) {
        const Stereo input = noise(std::size_t(rate), 3);
        Stereo whole = input;
        HallReverb first(rate);
        // The whole second in one call is the reference. Each sliced run starts from a fresh hall,
        // so no state carries over between block sizes.
        processInBlocks(first, whole, whole.left.size());
        for (std::size_t block : { std::size_t(1), std::size_t(37), std::size_t(1024) }) {
            Stereo sliced = input;
            HallReverb second(rate);
            processInBlocks(second, sliced, block);
            // Vector equality demands bit-identical samples, not closeness.
            EXPECT_EQ(sliced.left, whole.left) << "rate " << rate << ", block " << block;
            EXPECT_EQ(sliced.right, whole.right) << "rate " << rate << ", block " << block;
        }
    }
}

// Left and right read the hall differently: the wet sides of one noise are
// nearly independent, while each carries about the input's loudness.
TEST(HallReverb, WetSidesAreDecorrelatedAndNearInputLoudness)
{
    constexpr int rate = 48000;
    HallReverb hall(rate, 2.6f, 1.0f);
    Stereo signal = noise(std::size_t(rate) * 8, 5);
    const Stereo input = signal;
    processInBlocks(hall, signal, 512);
    double in = 0, left = 0, right = 0, cross = 0;
    // Measurement starts at 3 s to skip the tail's build-up.
    for (std::size_t i = std::size_t(rate) * 3; i < signal.left.size(); ++i) {
        in += double(input.left[i]) * input.left[i];
        left += double(signal.left[i]) * signal.left[i];
        right += double(signal.right[i]) * signal.right[i];
        cross += double(signal.left[i]) * signal.right[i];
    }
    // The magnitude of the normalised cross-correlation between the wet sides must stay under 0.1.
    EXPECT_LT(std::fabs(cross / std::sqrt(left * right)), 0.1);
    // Wet left energy relative to dry left input, in dB.
    const double level = 10 * std::log10(left / in);
    EXPECT_GT(level, -14);
    EXPECT_LT(level, -3);
}

TEST(HallReverb, LinesHaveDistinctPrimeLengthsAtEveryRate)
{
    // A rate of 1 checks that the length rules still hold at an extreme rate.
    for (float rate : { 1.0f, 8000.0f, 44100.0f, 48000.0f, 96000.0f }) {
        HallReverb hall(rate);
        EXPECT_GE(hall.chunkFrames(), 1);
        for (int j = 0; j < HallReverb::lineCount; ++j) {
            const std::size_t length = hall.lineLength(j);
            EXPECT_GE(std::int64_t(length), hall.chunkFrames());
            // Trial division up to the square root proves each length prime.
            for (std::size_t d = 2; d * d <= length; ++d)
                ASSERT_NE(length % d, 0u) << "rate " << rate << ", line " << j;
            if (j > 0) {
                // Strictly increasing lengths also guarantee they are distinct.
                EXPECT_GT(length, hall.lineLength(j - 1));
            }
        }
    }
}

// Long after the music stops, the tail has died to nothing: finite, and
// flushed to exact silence rather than lingering in subnormal values.
TEST(HallReverb, SilenceAfterATailIsExactSilence)
{
    constexpr int rate = 48000;
    HallReverb hall(rate);
    Stereo signal = impulse(std::size_t(rate) * 60);
    // Sixty seconds in blocks of 480 frames, 10 ms each at 48 kHz.
    processInBlocks(hall, signal, 480);
    for (std::size_t i = 0; i < signal.left.size(); ++i) {
        ASSERT_TRUE(std::isfinite(signal.left[i]));
        ASSERT_TRUE(std::isfinite(signal.right[i]));
    }
    // The last 4800 frames, 0.1 s, must be exactly zero.
    for (std::size_t i = signal.left.size() - 4800; i < signal.left.size(); ++i) {
        ASSERT_EQ(signal.left[i], 0.0f);
        ASSERT_EQ(signal.right[i], 0.0f);
    }
}
