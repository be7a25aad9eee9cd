#include "Services/FocusSoundController.h"

#include "Persistence/AppSettings.h"

FocusSoundController::FocusSoundController(
    AppSettings &settings, SoundPlaying &player, TimerService &timers, SessionSource session, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_player(player)
    , m_session(std::move(session))
    , m_previewEnd(timers)
{
    m_player.setVolume(float(m_settings.soundVolume()));
}

double FocusSoundController::volume() const
{
    return m_settings.soundVolume();
}

void FocusSoundController::setVolume(double volume)
{
    m_settings.setSoundVolume(volume);
    m_player.setVolume(float(volume));
}

SoundMix FocusSoundController::focusMix() const
{
    return m_settings.focusMix();
}

SoundMix FocusSoundController::breakMix() const
{
    return m_settings.breakMix();
}

void FocusSoundController::setFocusMix(const SoundMix &mix)
{
    const SoundMix old = focusMix();
    const auto oldControl = liveControl();
    m_settings.setFocusMix(mix);
    edited(FocusSoundRules::Row::Focus, old, mix, oldControl);
}

void FocusSoundController::setBreakMix(const SoundMix &mix)
{
    const SoundMix old = breakMix();
    const auto oldControl = liveControl();
    m_settings.setBreakMix(mix);
    edited(FocusSoundRules::Row::Breaks, old, mix, oldControl);
}

FocusSoundRules::Input FocusSoundController::input() const
{
    FocusSoundRules::Input input;
    if (const auto session = m_session ? m_session() : std::nullopt) {
        input.phase = session->phase;
        input.isPaused = session->isPaused;
    }
    input.focusMix = focusMix();
    input.breakMix = breakMix();
    input.isMuted = m_isMuted;
    input.isAwayFromComputer = m_isAwayFromComputer;
    input.isBusy = m_isBusy;
    input.preview = m_preview;
    return input;
}

std::optional<FocusSoundRules::Control> FocusSoundController::liveControl() const
{
    return FocusSoundRules::liveControl(input());
}

void FocusSoundController::setMuted(bool muted)
{
    if (m_isMuted == muted)
        return;
    m_isMuted = muted;
    emit isMutedChanged();
}

void FocusSoundController::toggleMute()
{
    if (!m_session || !m_session())
        return;
    setMuted(!m_isMuted);
    refresh(fade);
    if (onChange)
        onChange();
}

void FocusSoundController::sessionDidChange()
{
    if (m_session && m_session())
        cancelPreview();
    else
        setMuted(false);
    refresh(fade);
}

void FocusSoundController::presenceDidChange(const Presence &presence)
{
    m_isBusy = presence.isBusy();
    refresh(fade);
}

void FocusSoundController::systemAwayDidChange(bool isAway)
{
    m_isAwayFromComputer = isAway;
    refresh(fade);
}

void FocusSoundController::refresh(double fadeSeconds)
{
    const QMap<FocusSound, float> wanted = FocusSoundRules::wanted(input());
    if (wanted == m_playing)
        return;
    const bool wasPlaying = !m_playing.isEmpty();
    m_playing = wanted;
    m_player.play(wanted, fadeSeconds);
    if (wasPlaying != !wanted.isEmpty() && onPlayingChange)
        onPlayingChange(!wanted.isEmpty());
}

void FocusSoundController::cancelPreview()
{
    m_previewEnd.cancel();
    m_preview.reset();
}

void FocusSoundController::edited(FocusSoundRules::Row row, const SoundMix &from, const SoundMix &to,
    std::optional<FocusSoundRules::Control> oldControl)
{
    const bool hasSession = m_session && m_session();
    const bool previewRowChanges = !hasSession && m_preview != row;
    if (!hasSession) {
        m_preview = row;
        m_previewEnd.start(previewLength, [this] {
            cancelPreview();
            refresh(fade);
        });
    }
    double chosen = fade;
    if (from.on == to.on)
        chosen = (m_playing.isEmpty() || previewRowChanges) ? fade : levelFade;
    refresh(chosen);
    if (liveControl() != oldControl && onChange)
        onChange();
}
