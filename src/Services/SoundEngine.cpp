/*
 * Keeps the mixer holding one voice per requested sound and moves each voice's gain toward its
 * requested level over a fade. A voice has two records: m_voices holds every voice attached to the
 * mixer, fading ones included, and m_playing maps each sound still wanted to its voice id. play()
 * first fades out and unmaps the sounds it was not given, then retargets the voices it keeps and
 * creates voices for new sounds. Voices that fade out are detached by a timer after the fade plus
 * lingerSeconds. An empty request schedules the output to stop, and the output is started again
 * when sounds return.
 */
#include "Services/SoundEngine.h"

#include "Audio/SoundKind.h"
#include "Audio/VoiceGain.h"
#include "Platform/AudioOutput.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <random>

Q_LOGGING_CATEGORY(lcSoundEngine, "zorvik.sound")

namespace {

// A non-finite or negative fade counts as zero, so a fade of 2.0 gives 2.0 + 3.0 = 5 s, which is
// 5000 ms, and a NaN fade gives 3000 ms.
std::chrono::milliseconds afterFade(double fade)
{
    const double seconds = (std::isfinite(fade) && fade > 0 ? fade : 0) + SoundEngine::lingerSeconds;
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

std::uint64_t systemSeed()
{
    std::random_device device;
    // Shifts the first draw up 32 bits and XORs the second into it, so both draws feed the 64-bit
    // seed.
    return (std::uint64_t(device()) << 32) ^ std::uint64_t(device());
}

} // namespace

// An empty SeedSource falls back to systemSeed. The callback installed on the output captures
// this, and the destructor clears it first.
SoundEngine::SoundEngine(AudioOutput &output, TimerService &timers, SeedSource seeds)
    : m_output(output)
    , m_timers(timers)
    , m_seeds(seeds ? std::move(seeds) : SeedSource(systemSeed))
    , m_stopTask(timers)
{
    m_mixer.setVolume(m_volume);
    m_output.onConfigurationChange = [this] { configurationDidChange(); };
}

SoundEngine::~SoundEngine()
{
    m_output.onConfigurationChange = nullptr;
    // Pending fade-out callbacks capture this, so they are cancelled before the engine goes.
    for (TimerService::TimerId id : m_fadeOuts)
        m_timers.cancel(id);
    // The mixer goes with the engine: nothing may render from it after this.
    m_output.stop();
}

void SoundEngine::setVolume(float volume)
{
    // NaN or infinity gives silence, and any other value is clamped, so 1.7 becomes 1.0 and -0.2
    // becomes 0.0.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    m_mixer.setVolume(m_volume);
}

double SoundEngine::outputRate() const
{
    const double rate = m_output.sampleRate();
    // A device that reports no usable rate is treated as running at 48000 Hz, so fades keep a
    // finite length.
    return std::isfinite(rate) && rate > 0 ? rate : 48000.0;
}

void SoundEngine::setRamp(VoiceGain &gain, float level, double fade) const
{
    // The gain moves by 1/frames per rendered frame, so 0.5 s at 48000 Hz is 24000 frames, a step
    // of about 0.0000417. The negated test also catches NaN and fades shorter than one frame,
    // which turn into a single-frame jump with step 1.
    double frames = fade * outputRate();
    if (!(frames >= 1))
        frames = 1;
    const float target = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
    gain.set(target, float(1.0 / frames));
}

void SoundEngine::play(const QMap<FocusSound, float> &levels, double fade)
{
    // First pass: any sound missing from `levels` ramps to zero and is unmapped at once. Its voice
    // stays in m_voices, still rendering, until its fade-out timer detaches it.
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        if (levels.contains(it->first)) {
            ++it;
            continue;
        }
        const auto voice = std::find_if(
            m_voices.begin(), m_voices.end(), [&](const Voice &v) { return v.id == it->second; });
        if (voice != m_voices.end()) {
            setRamp(*voice->gain, 0, fade);
            fadeOut(voice->id, fade);
        }
        it = m_playing.erase(it);
    }
    // Returning here leaves the output running so that the fades just begun are heard. The stop
    // comes after the fade plus the linger.
    if (levels.isEmpty()) {
        stopAfterFading(fade);
        return;
    }
    // Something plays again, so a stop scheduled by an earlier empty request must not close the
    // output.
    m_stopTask.cancel();
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        const auto playing = m_playing.find(it.key());
        if (playing != m_playing.end()) {
            const auto voice = std::find_if(
                m_voices.begin(), m_voices.end(), [&](const Voice &v) { return v.id == playing->second; });
            if (voice != m_voices.end())
                setRamp(*voice->gain, it.value(), fade);
            continue;
        }
        // A voice the mixer refuses is logged and skipped. The other sounds in the request still
        // play.
        std::optional<Voice> voice = makeVoice(it.key());
        if (!voice) {
            qCCritical(lcSoundEngine, "Couldn't create a voice for %s", qUtf8Printable(rawValue(it.key())));
            continue;
        }
        m_voices.push_back(*voice);
        m_playing[it.key()] = voice->id;
        setRamp(*voice->gain, it.value(), fade);
    }
    // Does nothing when the output already runs.
    start();
}

std::optional<SoundEngine::Voice> SoundEngine::makeVoice(FocusSound sound)
{
    const auto rate = float(outputRate());
    // Converts FocusSound to SoundKind by their integer value.
    const auto kind = SoundKind(int(sound));
    auto gain = std::make_shared<VoiceGain>();
    // Each voice gets a fresh seed from m_seeds. The gain is shared between the Voice record and
    // the renderer, which is how setRamp on the main thread reaches the render thread.
    auto renderer = std::make_unique<VoiceRenderer>(makeSoundSource(kind, rate, m_seeds()), gain,
        soundKindHasReverb(kind) ? std::make_unique<HallReverb>(rate) : nullptr);
    const int slot = m_mixer.attach(std::move(renderer));
    // A negative slot means the mixer took no voice. m_nextId advances only for voices that were
    // attached.
    if (slot < 0)
        return std::nullopt;
    return Voice { m_nextId++, sound, slot, std::move(gain) };
}

void SoundEngine::fadeOut(std::uint64_t id, double fade)
{
    // The callback needs its own timer id, which exists only once start() returns, so the id is
    // kept in a shared cell written after the call. The callback removes that id from m_fadeOuts,
    // so the destructor only cancels timers that are still pending.
    auto timer = std::make_shared<TimerService::TimerId>(0);
    *timer = m_timers.start(afterFade(fade), [this, id, timer] {
        std::erase(m_fadeOuts, *timer);
        detach(id);
    });
    m_fadeOuts.push_back(*timer);
}

// An id with no voice is ignored, as happens when configurationDidChange has already detached
// every voice before a fade-out timer fires.
void SoundEngine::detach(std::uint64_t id)
{
    const auto voice
        = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice &v) { return v.id == id; });
    if (voice == m_voices.end())
        return;
    m_mixer.detach(voice->slot);
    m_voices.erase(voice);
}

void SoundEngine::stopAfterFading(double fade)
{
    // The check inside the callback makes a later non-empty play() win, even if the stop task was
    // not cancelled in time.
    m_stopTask.start(afterFade(fade), [this] {
        if (!m_playing.empty())
            return;
        m_output.stop();
        m_mixer.reclaim();
    });
}

void SoundEngine::start()
{
    // Also reapplies the volume before each start, so a restarted output renders at the current
    // volume.
    if (m_output.isRunning())
        return;
    m_mixer.setVolume(m_volume);
    const QString why = m_output.start(m_mixer);
    // An empty reason means the output started. Clearing the flag lets the next failure after a
    // success be logged again.
    if (why.isEmpty()) {
        m_startFailureLogged = false;
        return;
    }
    // Without a server or a device the engine plays nothing; saying so at
    // every change of what plays would only fill the log.
    if (!m_startFailureLogged)
        qCCritical(lcSoundEngine, "Couldn't start the sound engine: %s", qUtf8Printable(why));
    m_startFailureLogged = true;
}

void SoundEngine::configurationDidChange()
{
    // Collects each voice's target, not its current gain, so the rebuilt voices head for the
    // levels the old ones were fading toward. Sounds already fading out are not in m_playing and
    // are not rebuilt.
    QMap<FocusSound, float> levels;
    for (const auto &[sound, id] : m_playing) {
        const auto voice
            = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice &v) { return v.id == id; });
        if (voice != m_voices.end())
            levels.insert(sound, voice->gain->target());
    }
    // Iterates a copy, because detach() erases from m_voices.
    const std::vector<Voice> all = m_voices;
    for (const Voice &voice : all)
        detach(voice.id);
    // Emptying the map makes play() build a new voice for every sound instead of retargeting the
    // detached ones.
    m_playing.clear();
    if (!levels.isEmpty())
        play(levels, configurationFade);
}

QSet<FocusSound> SoundEngine::playingSounds() const
{
    QSet<FocusSound> sounds;
    for (const auto &entry : m_playing)
        sounds.insert(entry.first);
    return sounds;
}

// Empty for a sound that is not playing, or whose mapped voice is no longer in m_voices.
std::optional<SoundEngine::Ramp> SoundEngine::rampOf(FocusSound sound) const
{
    const auto playing = m_playing.find(sound);
    if (playing == m_playing.end())
        return std::nullopt;
    for (const Voice &voice : m_voices) {
        if (voice.id == playing->second)
            return Ramp { voice.gain->target(), voice.gain->step() };
    }
    return std::nullopt;
}
