// What the ambient sound costs on the render thread: each sound alone, and
// the full mix of all nine with the hall, through the same mixer the device
// pulls from. The "realtime" counter is seconds of audio rendered per second
// of one core: the full mix must reach 250 on a quiet machine.
#include "Audio/HallReverb.h"
#include "Audio/SoundKind.h"
#include "Audio/SoundMixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int rate = 48000;
constexpr std::int64_t bufferFrames = 1024; // about what the server asks for at once

std::unique_ptr<VoiceRenderer> voice(SoundKind kind, std::uint64_t seed)
{
    auto gain = std::make_shared<VoiceGain>();
    gain->set(0.7f, float(1.0 / rate));
    return std::make_unique<VoiceRenderer>(makeSoundSource(kind, rate, seed), gain,
        soundKindHasReverb(kind) ? std::make_unique<HallReverb>(rate) : nullptr);
}

void renderThrough(benchmark::State &state, SoundMixer &mixer)
{
    std::vector<float> frames(bufferFrames * 2);
    for (auto _ : state) {
        mixer.renderInterleaved(frames.data(), bufferFrames);
        benchmark::DoNotOptimize(frames.data());
    }
    state.counters["realtime"] = benchmark::Counter(
        double(state.iterations()) * double(bufferFrames) / rate, benchmark::Counter::kIsRate);
}

void BM_Sound(benchmark::State &state)
{
    const auto kind = SoundKind(state.range(0));
    state.SetLabel(soundKindName(kind));
    SoundMixer mixer;
    mixer.attach(voice(kind, 1));
    renderThrough(state, mixer);
}
BENCHMARK(BM_Sound)->DenseRange(0, soundKindCount - 1);

void BM_FullMix(benchmark::State &state)
{
    SoundMixer mixer;
    for (int kind = 0; kind < soundKindCount; ++kind)
        mixer.attach(voice(SoundKind(kind), std::uint64_t(kind)));
    renderThrough(state, mixer);
}
BENCHMARK(BM_FullMix);

void BM_Silence(benchmark::State &state)
{
    SoundMixer mixer;
    renderThrough(state, mixer);
}
BENCHMARK(BM_Silence);

} // namespace
