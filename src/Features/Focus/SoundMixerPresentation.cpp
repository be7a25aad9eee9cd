/*
 * Turns the sound controller's volume and its two mixes into lists the view binds to, and writes
 * edits back through the controller. Reads fetch the current mix each time. toggle and setLevel
 * copy the mix, change one entry and pass it to write, which drops NaN levels and clamps the rest
 * before handing it to the controller. The settings' change signals are passed on as this object's
 * notify signals.
 */
#include "Features/Focus/SoundMixerPresentation.h"

#include "Persistence/AppSettings.h"
#include "Services/FocusSoundController.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

struct SoundFace
{
    // Untranslated source text; sounds() translates it in the "SoundMixer" context each time it is
    // read.
    const char *title;
    const char *symbol;
};

// In the listing order of allFocusSounds().
constexpr SoundFace soundFaces[] = {
    { QT_TRANSLATE_NOOP("SoundMixer", "Brown Noise"), "waveform" },
    { QT_TRANSLATE_NOOP("SoundMixer", "Pink Noise"), "waveform" },
    { QT_TRANSLATE_NOOP("SoundMixer", "White Noise"), "waveform" },
    { QT_TRANSLATE_NOOP("SoundMixer", "Ocean"), "water.waves" },
    { QT_TRANSLATE_NOOP("SoundMixer", "Wind"), "wind" },
    { QT_TRANSLATE_NOOP("SoundMixer", "Rain"), "cloud.rain" },
    { QT_TRANSLATE_NOOP("SoundMixer", "Fireplace"), "flame" },
    { QT_TRANSLATE_NOOP("SoundMixer", "Fan"), "fan" },
    { QT_TRANSLATE_NOOP("SoundMixer", "Ambient"), "music.note" },
};

double clampLevel(double level)
{
    // std::clamp passes NaN straight through, so callers filter out NaN before they get here.
    return std::clamp(level, 0.0, 1.0);
}

} // namespace

SoundMixerPresentation::SoundMixerPresentation(
    FocusSoundController &controller, AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
{
    connect(&settings, &AppSettings::soundVolumeChanged, this, &SoundMixerPresentation::volumeChanged);
    connect(&settings, &AppSettings::focusMixChanged, this, &SoundMixerPresentation::focusMixChanged);
    connect(&settings, &AppSettings::breakMixChanged, this, &SoundMixerPresentation::breakMixChanged);
}

double SoundMixerPresentation::volume() const
{
    const double volume = m_controller.volume();
    // A stored NaN or infinite volume reads as full volume 1.0; 1.7 reads as 1.0 and -0.2 as 0.0.
    return std::isfinite(volume) ? clampLevel(volume) : 1.0;
}

void SoundMixerPresentation::setVolume(double volume)
{
    // Non-finite input is ignored rather than clamped, so the stored volume stays as it was.
    if (!std::isfinite(volume))
        return;
    m_controller.setVolume(clampLevel(volume));
}

QVariantList SoundMixerPresentation::sounds()
{
    QVariantList list;
    // Entry i here matches entry i of allFocusSounds(), which toggle and setLevel index into.
    for (const SoundFace &face : soundFaces)
        list.append(
            QVariantMap { { QStringLiteral("title"), QCoreApplication::translate("SoundMixer", face.title) },
                { QStringLiteral("symbol"), QString::fromLatin1(face.symbol) } });
    return list;
}

double SoundMixerPresentation::displayLevel(const SoundMix &mix, FocusSound sound)
{
    const auto stored = mix.levels.constFind(sound);
    // A missing or NaN level counts as unset and shows 0.6. Infinities are clamped, so +inf shows
    // 1.0.
    if (stored == mix.levels.constEnd() || std::isnan(*stored))
        return unsetLevel;
    return clampLevel(*stored);
}

SoundMix SoundMixerPresentation::mix(Row row) const
{
    return row == Row::Focus ? m_controller.focusMix() : m_controller.breakMix();
}

void SoundMixerPresentation::write(Row row, SoundMix next)
{
    // A stored mix may carry levels outside 0...1 (hand-edited settings):
    // they go back clamped, never as they came.
    for (auto it = next.levels.begin(); it != next.levels.end();) {
        // erase returns the following entry, so this branch moves on without ++it; a dropped NaN
        // then reads back as unset.
        if (std::isnan(*it)) {
            it = next.levels.erase(it);
            continue;
        }
        *it = clampLevel(*it);
        ++it;
    }
    if (row == Row::Focus)
        m_controller.setFocusMix(next);
    else
        m_controller.setBreakMix(next);
}

void SoundMixerPresentation::toggle(Row row, int index)
{
    const QList<FocusSound> all = allFocusSounds();
    if (index < 0 || index >= all.size())
        return;
    SoundMix next = mix(row);
    const FocusSound sound = all[index];
    // Only the on set changes; the sound's entry in levels stays as it was.
    if (next.on.contains(sound))
        next.on.remove(sound);
    else
        next.on.insert(sound);
    write(row, next);
}

void SoundMixerPresentation::setLevel(Row row, int index, double level)
{
    const QList<FocusSound> all = allFocusSounds();
    if (index < 0 || index >= all.size() || !std::isfinite(level))
        return;
    SoundMix next = mix(row);
    // insert replaces any stored level for this sound and leaves the on set untouched.
    next.levels.insert(all[index], clampLevel(level));
    write(row, next);
}

QVariantList SoundMixerPresentation::onList(Row row) const
{
    const SoundMix current = mix(row);
    QVariantList list;
    // One boolean per sound in listing order, false for sounds the mix never mentions.
    for (FocusSound sound : allFocusSounds())
        list.append(current.on.contains(sound));
    return list;
}

QVariantList SoundMixerPresentation::levelList(Row row) const
{
    const SoundMix current = mix(row);
    QVariantList list;
    for (FocusSound sound : allFocusSounds())
        list.append(displayLevel(current, sound));
    return list;
}
