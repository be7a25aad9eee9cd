/*
 * Drives the Tray & Notch preview. follow() feeds the moment and the settings' four toggles to the
 * pure stateFor() and emits changed only when the resulting State differs, so every property that
 * notifies on changed is reread together. setSettings and setMoment both end in follow(), and
 * clicks write settings whose connected signals lead back to follow(). With no settings, the
 * Toggles defaults apply.
 */
#include "Features/Settings/TrayPreview.h"

#include "Features/Settings/SettingsPresentation.h"

TrayPreview::TrayPreview(QObject *parent)
    : QObject(parent)
{
    // Builds a first State from the defaults, before any settings are bound.
    follow();
}

TrayPreview::State TrayPreview::stateFor(Moment moment, const Toggles &toggles)
{
    State state;
    switch (moment) {
    case Moment::Normal:
        break;
    case Moment::Focus:
        if (toggles.focusInNotch)
            state.notch = NotchContent::Focus;
        else
            state.trayItem = TrayItem::FocusTime;
        break;
    case Moment::Paused:
        if (toggles.pausesInNotch) {
            state.notch = NotchContent::Pause;
            // The pause shows beside the notch; the icon has nothing to offer.
            state.trayClickable = false;
        } else {
            state.trayItem = TrayItem::PauseSymbol;
        }
        break;
    }
    // A countdown needs the plain icon and a clickable tray. For example, Focus with focusInNotch
    // off shows FocusTime, so there is no countdown even with the toggle on.
    state.showsCountdown = state.trayItem == TrayItem::Icon && state.trayClickable && toggles.countdown;
    // The full-screen note applies only when the notch holds something.
    state.showsFullScreenNote = toggles.hidesInFullScreen && state.notch != NotchContent::Empty;
    return state;
}

TrayMark::Phase TrayPreview::markOf(TrayItem item)
{
    switch (item) {
    case TrayItem::Icon:
        break;
    case TrayItem::FocusTime:
        return TrayMark::Phase::Focus;
    case TrayItem::PauseSymbol:
        return TrayMark::Phase::Paused;
    }
    return TrayMark::Phase::None;
}

void TrayPreview::setSettings(SettingsPresentation *settings)
{
    // Rebinding the same object returns early, so no second set of connections is made.
    if (settings == m_settings)
        return;
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_settings = settings;
    if (settings) {
        for (auto signal : { &SettingsPresentation::showsMenuBarCountdownChanged,
                 &SettingsPresentation::showsFocusInNotchChanged,
                 &SettingsPresentation::showsPausesInNotchChanged,
                 &SettingsPresentation::hidesLivePillInFullScreenChanged })
            m_connections << connect(settings, signal, this, &TrayPreview::follow);
        // Queued so that follow() runs after the object is gone, when the QPointer reads null and
        // toggles() falls back to the defaults.
        m_connections << connect(
            settings, &QObject::destroyed, this, &TrayPreview::follow, Qt::QueuedConnection);
    }
    emit settingsChanged();
    follow();
}

void TrayPreview::setMoment(Moment moment)
{
    if (moment == m_moment)
        return;
    m_moment = moment;
    emit momentChanged();
    follow();
}

TrayPreview::Toggles TrayPreview::toggles() const
{
    // Missing settings give the defaults: no countdown, Focus and pauses in the notch, and no
    // full-screen hiding.
    if (!m_settings)
        return {};
    return { m_settings->showsMenuBarCountdown(), m_settings->showsFocusInNotch(),
        m_settings->showsPausesInNotch(), m_settings->hidesLivePillInFullScreen() };
}

void TrayPreview::follow()
{
    const State state = stateFor(m_moment, toggles());
    // The compare covers every field, so a toggle that leaves the picture as it was emits nothing.
    // An example is the countdown while paused in the notch.
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}

QString TrayPreview::trayHelp() const
{
    if (!m_state.trayClickable)
        return {};
    switch (m_state.trayItem) {
    case TrayItem::Icon:
        // The help names the opposite of the current countdown, which is what clickTray does.
        return toggles().countdown ? tr("Hide the countdown") : tr("Show a countdown");
    case TrayItem::FocusTime:
        return tr("Show Focus time in the notch");
    case TrayItem::PauseSymbol:
        return tr("Show pauses in the notch");
    }
    return {};
}

QString TrayPreview::notchHelp() const
{
    switch (m_state.notch) {
    case NotchContent::Focus:
        return tr("Show Focus time in the tray");
    case NotchContent::Pause:
        return tr("Show pauses in the tray");
    case NotchContent::Empty:
        break;
    }
    return {};
}

void TrayPreview::clickTray()
{
    // Nothing here calls follow(). The picture updates only when a connected settings signal
    // fires.
    if (!m_settings || !m_state.trayClickable)
        return;
    switch (m_state.trayItem) {
    case TrayItem::Icon:
        m_settings->setShowsMenuBarCountdown(!m_settings->showsMenuBarCountdown());
        break;
    case TrayItem::FocusTime:
        m_settings->setShowsFocusInNotch(true);
        break;
    case TrayItem::PauseSymbol:
        m_settings->setShowsPausesInNotch(true);
        break;
    }
}

void TrayPreview::clickNotch()
{
    if (!m_settings)
        return;
    // Clicking notch content sends it back to the tray. An empty notch writes nothing.
    switch (m_state.notch) {
    case NotchContent::Focus:
        m_settings->setShowsFocusInNotch(false);
        break;
    case NotchContent::Pause:
        m_settings->setShowsPausesInNotch(false);
        break;
    case NotchContent::Empty:
        break;
    }
}
