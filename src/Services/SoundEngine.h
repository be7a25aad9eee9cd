#pragma once

#include "Audio/SoundMixer.h"
#include "Platform/TimerService.h"
#include "Services/SoundPlaying.h"

#include <QSet>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AudioOutput;
class VoiceGain;

// The player: one voice per playing sound in the mixer, each a synthesiser
// with a gain ramp, so every change of level is a fade done on the render
// thread. The output runs while something plays and closes a few seconds
// after everything has faded out. Main thread only.
class SoundEngine final : public SoundPlaying
{
public:
    // How long a faded-out voice keeps rendering before it is dropped, and
    // how long the output stays open after the last fade.
    static constexpr double lingerSeconds = 3.0;
    static constexpr double configurationFade = 0.5;

    using SeedSource = std::function<std::uint64_t()>;

    // `seeds` defaults to the system's random source.
    SoundEngine(AudioOutput &output, TimerService &timers, SeedSource seeds = {});
    ~SoundEngine() override;
    SoundEngine(const SoundEngine &) = delete;
    SoundEngine &operator=(const SoundEngine &) = delete;

    float volume() const override { return m_volume; }
    void setVolume(float volume) override;
    void play(const QMap<FocusSound, float> &levels, double fade) override;

    // The device under the output changed: rebuild what plays.
    void configurationDidChange();

    SoundMixer &mixer() { return m_mixer; }
    // For tests: every attached voice (playing or fading), the playing ones,
    // and the ramp a playing sound was last given.
    int voiceCount() const { return int(m_voices.size()); }
    QSet<FocusSound> playingSounds() const;
    struct Ramp
    {
        float target;
        float step;
    };
    std::optional<Ramp> rampOf(FocusSound sound) const;

private:
    struct Voice
    {
        std::uint64_t id;
        FocusSound sound;
        int slot;
        std::shared_ptr<VoiceGain> gain;
    };

    double outputRate() const;
    void setRamp(VoiceGain &gain, float level, double fade) const;
    std::optional<Voice> makeVoice(FocusSound sound);
    void fadeOut(std::uint64_t id, double fade);
    void detach(std::uint64_t id);
    void stopAfterFading(double fade);
    void start();

    SoundMixer m_mixer;
    AudioOutput &m_output;
    TimerService &m_timers;
    SeedSource m_seeds;
    std::vector<Voice> m_voices;
    std::map<FocusSound, std::uint64_t> m_playing;
    TimerSlot m_stopTask;
    std::vector<TimerService::TimerId> m_fadeOuts;
    float m_volume = 0.5f;
    std::uint64_t m_nextId = 1;
    bool m_startFailureLogged = false;
};
