#pragma once

#include "Platform/AudioOutput.h"

#include <cstdint>
#include <vector>

// An output with no device: the caller pulls rendered frames from the same
// mixer the real device would, for tests, benchmarks and sound files.
class OfflineAudioOutput final : public AudioOutput
{
public:
    explicit OfflineAudioOutput(double sampleRate = 48000)
        : m_sampleRate(sampleRate)
    { }

    double sampleRate() const override { return m_sampleRate; }
    void setSampleRate(double rate) { m_sampleRate = rate; }
    QString start(SoundMixer &mixer) override;
    void stop() override;
    bool isRunning() const override { return m_mixer != nullptr; }

    // Renders `frames` frames, interleaved left/right; silence while stopped.
    std::vector<float> render(std::int64_t frames);

    // The next start fails with this text (once).
    void failNextStart(const QString &why) { m_failure = why; }
    int startCount() const { return m_starts; }
    int stopCount() const { return m_stops; }

private:
    double m_sampleRate;
    SoundMixer *m_mixer = nullptr;
    QString m_failure;
    int m_starts = 0;
    int m_stops = 0;
};
