/*
 * Adapts AppSettings to QML bindings for several settings panes. Each getter reads the stored
 * value, each setter writes through, and each settings change signal is re-emitted as the matching
 * property's notify signal. Setters for choice settings drop values outside the offered set,
 * converting string and numeric forms through the raw-value helpers. Two derived values are cached
 * so that their signals fire only on a real change: whether notch hiding applies, and the Smart
 * Breaks caption, which also notifies the example morning's segments, pins and flags. Those are
 * recomputed from SmartBreaksExample on every read.
 */
#include "Features/Settings/SettingsPresentation.h"

#include "Features/Settings/SmartBreaksExample.h"
#include "Persistence/AppSettings.h"

SettingsPresentation::SettingsPresentation(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // These are plain relays: the class keeps no copy of these settings, so a property's notify
    // signal is the settings signal re-emitted.
    connect(&m_settings, &AppSettings::alertStyleChanged, this, &SettingsPresentation::alertStyleChanged);
    connect(&m_settings, &AppSettings::alertAutoHideChanged, this,
        &SettingsPresentation::alertAutoHideSecondsChanged);
    connect(
        &m_settings, &AppSettings::snoozeMinutesChanged, this, &SettingsPresentation::snoozeMinutesChanged);
    connect(&m_settings, &AppSettings::playsBreakEndSoundChanged, this,
        &SettingsPresentation::playsBreakEndSoundChanged);
    connect(&m_settings, &AppSettings::showsMenuBarCountdownChanged, this,
        &SettingsPresentation::showsMenuBarCountdownChanged);
    connect(&m_settings, &AppSettings::showsFocusInNotchChanged, this,
        &SettingsPresentation::showsFocusInNotchChanged);
    connect(&m_settings, &AppSettings::showsPausesInNotchChanged, this,
        &SettingsPresentation::showsPausesInNotchChanged);
    connect(&m_settings, &AppSettings::hidesLivePillInFullScreenChanged, this,
        &SettingsPresentation::hidesLivePillInFullScreenChanged);
    connect(&m_settings, &AppSettings::countsAwayAsBreakChanged, this,
        &SettingsPresentation::countsAwayAsBreakChanged);
    connect(&m_settings, &AppSettings::idleMinutesChanged, this, &SettingsPresentation::idleMinutesChanged);
    connect(&m_settings, &AppSettings::holdsAlertsWhenBusyChanged, this,
        &SettingsPresentation::holdsAlertsWhenBusyChanged);
    connect(&m_settings, &AppSettings::sharesUsageChanged, this, &SettingsPresentation::sharesUsageChanged);
    // Seeded from the current settings, so followNotch compares against the real starting value
    // rather than the member's default.
    m_notchHidingApplies = notchHidingApplies();
    const auto followNotch = [this] {
        if (notchHidingApplies() == m_notchHidingApplies)
            return;
        // Flipping is enough, because the value is a bool and the guard above has just shown that
        // it differs.
        m_notchHidingApplies = !m_notchHidingApplies;
        emit notchHidingAppliesChanged();
    };
    connect(&m_settings, &AppSettings::showsFocusInNotchChanged, this, followNotch);
    // The cached caption text is the change key for the whole outcome: smartBreaksOutcomeChanged
    // fires only when the caption differs.
    m_smartBreaksOutcome = smartBreaksCaption();
    const auto followOutcome = [this] {
        const QString outcome = smartBreaksCaption();
        if (outcome == m_smartBreaksOutcome)
            return;
        m_smartBreaksOutcome = outcome;
        emit smartBreaksOutcomeChanged();
    };
    // All three presence settings feed SmartBreaksExample::outcome, so each one can change the
    // caption.
    connect(&m_settings, &AppSettings::countsAwayAsBreakChanged, this, followOutcome);
    connect(&m_settings, &AppSettings::idleMinutesChanged, this, followOutcome);
    connect(&m_settings, &AppSettings::holdsAlertsWhenBusyChanged, this, followOutcome);
    // showsPausesInNotch is the second input of notchHidingApplies, so it needs the same follower
    // as showsFocusInNotch.
    connect(&m_settings, &AppSettings::showsPausesInNotchChanged, this, followNotch);
    // The caption reads both the auto-hide setting and the snooze length, so a change to either
    // re-notifies it.
    connect(
        &m_settings, &AppSettings::alertAutoHideChanged, this, &SettingsPresentation::alertsCaptionChanged);
    connect(
        &m_settings, &AppSettings::snoozeMinutesChanged, this, &SettingsPresentation::alertsCaptionChanged);
}

QString SettingsPresentation::alertStyle() const
{
    return rawValue(m_settings.alertStyle());
}

void SettingsPresentation::setAlertStyle(const QString &value)
{
    // An unknown string gives an empty result; the write is then skipped and no signal fires.
    if (const auto v = alertStyleFromRaw(value))
        m_settings.setAlertStyle(*v);
}

int SettingsPresentation::alertAutoHideSeconds() const
{
    return rawValue(m_settings.alertAutoHide());
}

void SettingsPresentation::setAlertAutoHideSeconds(int value)
{
    // The same numeric form that alertAutoHideSeconds reports through rawValue is converted back
    // here; an unmatched number is ignored.
    if (const auto v = alertAutoHideFromRaw(value))
        m_settings.setAlertAutoHide(*v);
}

int SettingsPresentation::snoozeMinutes() const
{
    return m_settings.snoozeMinutes();
}

void SettingsPresentation::setSnoozeMinutes(int value)
{
    // Only the snooze lengths the control offers (5, 10 or 15 minutes) are stored; 7 or 0 is
    // dropped without a signal.
    if (value == 5 || value == 10 || value == 15)
        m_settings.setSnoozeMinutes(value);
}

bool SettingsPresentation::playsBreakEndSound() const
{
    return m_settings.playsBreakEndSound();
}

void SettingsPresentation::setPlaysBreakEndSound(bool value)
{
    m_settings.setPlaysBreakEndSound(value);
}

bool SettingsPresentation::showsMenuBarCountdown() const
{
    return m_settings.showsMenuBarCountdown();
}

void SettingsPresentation::setShowsMenuBarCountdown(bool value)
{
    m_settings.setShowsMenuBarCountdown(value);
}

bool SettingsPresentation::showsFocusInNotch() const
{
    return m_settings.showsFocusInNotch();
}

void SettingsPresentation::setShowsFocusInNotch(bool value)
{
    m_settings.setShowsFocusInNotch(value);
}

bool SettingsPresentation::showsPausesInNotch() const
{
    return m_settings.showsPausesInNotch();
}

void SettingsPresentation::setShowsPausesInNotch(bool value)
{
    m_settings.setShowsPausesInNotch(value);
}

bool SettingsPresentation::hidesLivePillInFullScreen() const
{
    return m_settings.hidesLivePillInFullScreen();
}

void SettingsPresentation::setHidesLivePillInFullScreen(bool value)
{
    m_settings.setHidesLivePillInFullScreen(value);
}

bool SettingsPresentation::countsAwayAsBreak() const
{
    return m_settings.countsAwayAsBreak();
}

void SettingsPresentation::setCountsAwayAsBreak(bool value)
{
    m_settings.setCountsAwayAsBreak(value);
}

int SettingsPresentation::idleMinutes() const
{
    return m_settings.idleMinutes();
}

void SettingsPresentation::setIdleMinutes(int value)
{
    // Likewise, only 3, 5, 10 or 15 idle minutes are accepted.
    if (value == 3 || value == 5 || value == 10 || value == 15)
        m_settings.setIdleMinutes(value);
}

bool SettingsPresentation::holdsAlertsWhenBusy() const
{
    return m_settings.holdsAlertsWhenBusy();
}

void SettingsPresentation::setHoldsAlertsWhenBusy(bool value)
{
    m_settings.setHoldsAlertsWhenBusy(value);
}

bool SettingsPresentation::sharesUsage() const
{
    return m_settings.sharesUsage();
}

void SettingsPresentation::setSharesUsage(bool value)
{
    m_settings.setSharesUsage(value);
}

bool SettingsPresentation::notchHidingApplies() const
{
    // This is false only when both notch displays are off; focus off with pauses on still gives
    // true.
    return m_settings.showsFocusInNotch() || m_settings.showsPausesInNotch();
}

SmartBreaksExample::Outcome SettingsPresentation::outcome() const
{
    // Recomputed on every call from the three presence settings, and each example getter below
    // calls it afresh.
    return SmartBreaksExample::outcome(
        m_settings.countsAwayAsBreak(), m_settings.idleMinutes(), m_settings.holdsAlertsWhenBusy());
}

int SettingsPresentation::awayFromOffset() const
{
    // An outcome without an away start maps to -1.
    return outcome().awayFrom.value_or(-1);
}

bool SettingsPresentation::eyeRestDone() const
{
    return outcome().eyeRestDone;
}

bool SettingsPresentation::stretchAfterCall() const
{
    return outcome().stretchAfterCall;
}

QString SettingsPresentation::smartBreaksCaption() const
{
    return SmartBreaksExample::caption(outcome());
}

QList<MorningSegment> SettingsPresentation::morningSegments() const
{
    return SmartBreaksExample::segments(outcome());
}

QList<MorningPin> SettingsPresentation::morningPins() const
{
    return SmartBreaksExample::pins(outcome());
}

int SettingsPresentation::heldFrom() const
{
    // Fixed offsets taken from the example itself: the held line runs from the Stretch's due
    // minute to where its held pin is drawn.
    return SmartBreaksExample::stretchDue;
}

int SettingsPresentation::heldTo() const
{
    return SmartBreaksExample::heldPinAt;
}

QStringList SettingsPresentation::morningAxis() const
{
    return SmartBreaksExample::axis();
}

QString SettingsPresentation::morningSpan() const
{
    // Offsets are minutes after 10:00, so 0 and 60 give the two ends of the example hour.
    return SmartBreaksExample::timeText(0) + QStringLiteral(" \u2013 ") + SmartBreaksExample::timeText(60);
}

QString SettingsPresentation::alertsCaption(AlertAutoHide autoHide, int snoozeMinutes)
{
    const QString snooze = tr("Snooze brings it back %1 minutes later.").arg(snoozeMinutes);
    QString span;
    // Never returns early with its own sentence, while the three timed choices only fill span. For
    // example, After30Seconds with a snooze of 10 gives "Not answered in 30 seconds? It hides and
    // counts as missed. Snooze brings it back 10 minutes later."
    switch (autoHide) {
    case AlertAutoHide::Never:
        return tr("Stays until you answer. ") + snooze;
    case AlertAutoHide::After10Seconds:
        span = tr("%1 seconds").arg(10);
        break;
    case AlertAutoHide::After30Seconds:
        span = tr("%1 seconds").arg(30);
        break;
    case AlertAutoHide::After1Minute:
        span = tr("1 minute");
        break;
    }
    return tr("Not answered in %1? It hides and counts as missed. ").arg(span) + snooze;
}

QString SettingsPresentation::alertsCaption() const
{
    // Feeds the stored settings into the static overload, which can also be called without an
    // instance.
    return alertsCaption(m_settings.alertAutoHide(), m_settings.snoozeMinutes());
}
