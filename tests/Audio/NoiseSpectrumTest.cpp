/*
 * Checks that each noise colour has the expected spectral slope. A minute of seeded noise is
 * rendered, and its left channel is averaged into a power spectrum over overlapping Hann-windowed
 * FFT segments. That spectrum is grouped into octave bands, and a least-squares line through band
 * level against log2 of frequency gives a slope in dB per octave. Each test compares that slope
 * with 0, −3 or −6 within a tolerance.
 */
#include "Audio/NoiseSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

// In-place iterative radix-2 transform with a negative exponent and no scaling. The size must be a
// power of two (4096 here), because both the bit reversal and the halving of `length` rely on it.
void fft(std::vector<std::complex<double>> &data)
{
    const size_t n = data.size();
    // Bit-reversal permutation. `j` is `i` with its bits reversed, stepped by adding one from the
    // top bit down and carrying. Swapping only when `i < j` swaps each pair once: for n = 8, i = 1
    // gives j = 4, and i = 3 gives j = 6.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    // Butterfly stages. `length` doubles from 2 up to n, and `w` steps through the powers of the
    // `length`-th root of unity held in `unit`.
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2 * std::numbers::pi / double(length);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w(1);
            for (size_t k = 0; k < length / 2; ++k) {
                const auto u = data[i + k];
                const auto v = data[i + k + length / 2] * w;
                data[i + k] = u + v;
                data[i + k + length / 2] = u - v;
                w *= unit;
            }
        }
    }
}

// Welch's method: the mean power per FFT bin over Hann-windowed segments.
std::vector<double> powerSpectrum(const std::vector<float> &signal, size_t size)
{
    // Only the bins below Nyquist are kept. Bin i lies at i·rate/size Hz.
    std::vector<double> power(size / 2, 0.0);
    int segments = 0;
    // A hop of size/2 gives segments that overlap by half. A tail shorter than one segment is
    // dropped.
    for (size_t start = 0; start + size <= signal.size(); start += size / 2) {
        std::vector<std::complex<double>> data(size);
        for (size_t i = 0; i < size; ++i) {
            // The window's gain is not normalised. A constant factor adds the same number of dB to
            // every band, so it cancels out of the fitted slope.
            const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(size));
            data[i] = signal[start + i] * window;
        }
        fft(data);
        for (size_t i = 0; i < size / 2; ++i)
            power[i] += std::norm(data[i]);
        ++segments;
    }
    for (double &p : power)
        p /= segments;
    return power;
}

// The slope of power density in dB per octave, from a least-squares line
// through the mean density of each octave band between `low` and `high`.
double slopePerOctave(NoiseChannel::Color color, double low, double high)
{
    constexpr double rate = 48000;
    // At 48 kHz, each of the 4096-point bins is about 11.7 Hz wide.
    constexpr size_t size = 4096;
    NoiseSource source(color, 2024);
    std::vector<float> left(size_t(rate) * 60), right(left.size());
    source.render(left.data(), right.data(), std::int64_t(left.size()));
    const std::vector<double> power = powerSpectrum(left, size);
    std::vector<double> octaves, levels;
    // Bands double until the top edge would pass `high`. From 100 up to 12800 this gives 7 bands,
    // 100 to 6400. From 600 up to 9600 it gives 4 bands.
    for (double band = low; band * 2 <= high; band *= 2) {
        double sum = 0;
        int bins = 0;
        // The bin range runs from floor(band·size/rate) up to, but not including,
        // floor(2·band·size/rate). For the 100 Hz band that is 8.53 → 8 to 17.07 → 17, which is 9
        // bins. Dividing by `bins` makes each level a mean density, so wider high bands gain no
        // level from their bin count.
        for (size_t i = size_t(band / rate * size); i < size_t(band * 2 / rate * size); ++i, ++bins)
            sum += power[i];
        octaves.push_back(std::log2(band));
        levels.push_back(10 * std::log10(sum / bins));
    }
    const double n = double(octaves.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < octaves.size(); ++i) {
        sx += octaves[i];
        sy += levels[i];
        sxx += octaves[i] * octaves[i];
        sxy += octaves[i] * levels[i];
    }
    // Ordinary least-squares slope. Because x is in octaves and y is in dB, the result is in dB
    // per octave.
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

} // namespace

TEST(NoiseSpectrum, WhiteIsFlat)
{
    EXPECT_NEAR(slopePerOctave(NoiseChannel::Color::White, 100, 19200), 0.0, 0.5);
}

TEST(NoiseSpectrum, PinkFallsThreeDecibelsPerOctave)
{
    EXPECT_NEAR(slopePerOctave(NoiseChannel::Color::Pink, 100, 12800), -3.0, 0.6);
}

// The brown integrator leaks below about 150 Hz, so its slope is measured
// above that.
TEST(NoiseSpectrum, BrownFallsSixDecibelsPerOctave)
{
    EXPECT_NEAR(slopePerOctave(NoiseChannel::Color::Brown, 600, 9600), -6.0, 0.8);
}
