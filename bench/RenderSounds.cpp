// Writes a 20-second WAV of each ambient sound and of the full mix, rendered
// by the same mixer the device pulls from, so anyone can listen to them.
//
//   zorvik_render_sounds OUT_DIR [SECONDS]
#include "Audio/HallReverb.h"
#include "Audio/SoundKind.h"
#include "Audio/SoundMixer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Sample rate shared by the WAV header, the sound sources, the reverb and the gain fade step, so
// all of them must agree.
constexpr int rate = 48000;

// Writes the low `bytes` bytes of value lowest first, as WAV needs; put(out, 0x1234, 2) writes
// 0x34 then 0x12.
void put(std::ofstream &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xff));
}

bool writeWav(const std::string &path, const std::vector<float> &interleaved)
{
    std::ofstream out(path, std::ios::binary);
    // Each interleaved float becomes one 16-bit sample, so 2 bytes each.
    const auto dataBytes = std::uint32_t(interleaved.size() * 2);
    out.write("RIFF", 4);
    // 36 counts "WAVE", the 24-byte fmt chunk and the 8-byte data header that follow this size
    // field.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 2, 2);
    put(out, rate, 4);
    // Byte rate: 48000 frames × 2 channels × 2 bytes = 192000 per second.
    put(out, rate * 4, 4);
    put(out, 4, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (float sample : interleaved)
        put(out, std::uint32_t(std::int16_t(sample * 32767.0f)) & 0xffff, 2);
    // A file that could not be opened or written leaves the stream failed, so this returns false.
    return bool(out);
}

std::vector<float> render(SoundMixer &mixer, double seconds)
{
    // Two floats per stereo frame; 20 s gives 960000 frames, 1920000 floats.
    std::vector<float> frames(std::size_t(seconds * rate) * 2);
    // The count is frames, not floats.
    mixer.renderInterleaved(frames.data(), std::int64_t(frames.size() / 2));
    return frames;
}

void add(SoundMixer &mixer, SoundKind kind, float level)
{
    auto gain = std::make_shared<VoiceGain>();
    gain->set(level, float(1.0 / rate)); // the usual 1-second fade in
    // Reverb is attached only to kinds that ask for it.
    mixer.attach(std::make_unique<VoiceRenderer>(makeSoundSource(kind, rate, 2026), gain,
        soundKindHasReverb(kind) ? std::make_unique<HallReverb>(rate) : nullptr));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [SECONDS]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // atof yields 0 for text it cannot parse, which the range check then rejects.
    const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
    // Written negated so a NaN also fails.
    if (!(seconds > 0 && seconds <= 600)) {
        std::fprintf(stderr, "SECONDS must be between 0 and 600\n");
        return 2;
    }
    // A fresh mixer per kind keeps each file to that one sound.
    for (int kind = 0; kind < soundKindCount; ++kind) {
        SoundMixer mixer;
        mixer.setVolume(1);
        add(mixer, SoundKind(kind), 0.6f);
        const std::string path = dir + "/" + soundKindName(SoundKind(kind)) + ".wav";
        if (!writeWav(path, render(mixer, seconds))) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    SoundMixer mixer;
    mixer.setVolume(1);
    for (int kind = 0; kind < soundKindCount; ++kind)
        add(mixer, SoundKind(kind), 0.6f);
    const std::string path = dir + "/full-mix.wav";
    if (!writeWav(path, render(mixer, seconds))) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}
