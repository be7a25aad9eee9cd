#pragma once

#include "Domain/Presence.h"
#include "Platform/TimerService.h"
#include "Services/FocusSoundRules.h"
#include "Services/SoundPlaying.h"

#include <QObject>

#include <functional>
#include <optional>

class AppSettings;

// Decides which ambient sounds play and tells the player, with a fade, at
// every change of the Focus session, the mixes, the mute flag, the user's
// presence, and for a short preview after a mix edit while no session runs.
// Owns the sound volume and the two mixes as the mixer screen sees them.
// Main thread only.
class FocusSoundController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
public:
    using SessionSource = std::function<std::optional<FocusSoundRules::SessionState>()>;

    static constexpr double fade = 1.0;
    static constexpr double levelFade = 0.1;
    static constexpr std::chrono::seconds previewLength { 4 };

    // `session` is asked afresh whenever the session matters; it yields none
    // while no session exists (and when its source is gone).
    FocusSoundController(AppSettings &settings, SoundPlaying &player, TimerService &timers,
        SessionSource session, QObject *parent = nullptr);

    bool isMuted() const { return m_isMuted; }

    double volume() const;
    void setVolume(double volume);
    SoundMix focusMix() const;
    void setFocusMix(const SoundMix &mix);
    SoundMix breakMix() const;
    void setBreakMix(const SoundMix &mix);

    std::optional<FocusSoundRules::Control> liveControl() const;
    FocusSoundRules::Input input() const;
    const QMap<FocusSound, float> &playing() const { return m_playing; }
    std::optional<FocusSoundRules::Row> preview() const { return m_preview; }

    void toggleMute();
    void sessionDidChange();
    void presenceDidChange(const Presence &presence);
    void systemAwayDidChange(bool isAway);
    void refresh(double fadeSeconds);

    // After a mute toggle and after a mix edit that changed liveControl.
    std::function<void()> onChange;
    // True when sound starts, false when it stops.
    std::function<void(bool)> onPlayingChange;

signals:
    void isMutedChanged();

private:
    void edited(FocusSoundRules::Row row, const SoundMix &from, const SoundMix &to,
        std::optional<FocusSoundRules::Control> oldControl);
    void cancelPreview();
    void setMuted(bool muted);

    AppSettings &m_settings;
    SoundPlaying &m_player;
    SessionSource m_session;
    bool m_isMuted = false;
    bool m_isAwayFromComputer = false;
    bool m_isBusy = false;
    std::optional<FocusSoundRules::Row> m_preview;
    TimerSlot m_previewEnd;
    QMap<FocusSound, float> m_playing;
};
