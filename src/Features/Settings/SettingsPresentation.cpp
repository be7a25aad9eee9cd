#include "Features/Settings/SettingsPresentation.h"

#include "Persistence/AppSettings.h"

SettingsPresentation::SettingsPresentation(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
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
    m_notchHidingApplies = notchHidingApplies();
    const auto followNotch = [this] {
        if (notchHidingApplies() == m_notchHidingApplies)
            return;
        m_notchHidingApplies = !m_notchHidingApplies;
        emit notchHidingAppliesChanged();
    };
    connect(&m_settings, &AppSettings::showsFocusInNotchChanged, this, followNotch);
    m_smartBreaksOutcome = smartBreaksCaption();
    const auto followOutcome = [this] {
        const QString outcome = smartBreaksCaption();
        if (outcome == m_smartBreaksOutcome)
            return;
        m_smartBreaksOutcome = outcome;
        emit smartBreaksOutcomeChanged();
    };
    connect(&m_settings, &AppSettings::countsAwayAsBreakChanged, this, followOutcome);
    connect(&m_settings, &AppSettings::idleMinutesChanged, this, followOutcome);
    connect(&m_settings, &AppSettings::holdsAlertsWhenBusyChanged, this, followOutcome);
    connect(&m_settings, &AppSettings::showsPausesInNotchChanged, this, followNotch);
}

QString SettingsPresentation::alertStyle() const
{
    return rawValue(m_settings.alertStyle());
}

void SettingsPresentation::setAlertStyle(const QString &value)
{
    if (const auto v = alertStyleFromRaw(value))
        m_settings.setAlertStyle(*v);
}

int SettingsPresentation::alertAutoHideSeconds() const
{
    return rawValue(m_settings.alertAutoHide());
}

void SettingsPresentation::setAlertAutoHideSeconds(int value)
{
    if (const auto v = alertAutoHideFromRaw(value))
        m_settings.setAlertAutoHide(*v);
}

int SettingsPresentation::snoozeMinutes() const
{
    return m_settings.snoozeMinutes();
}

void SettingsPresentation::setSnoozeMinutes(int value)
{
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
    return m_settings.showsFocusInNotch() || m_settings.showsPausesInNotch();
}

namespace {

// A time of the example morning, which runs from 10:00 to 11:00.
QString morningTime(int offset)
{
    return QStringLiteral("10:%1").arg(offset, 2, 10, QLatin1Char('0'));
}

constexpr int lastInputOffset = 13;
constexpr int eyeRestOffset = 20;

} // namespace

int SettingsPresentation::awayFromOffset() const
{
    return m_settings.countsAwayAsBreak() ? lastInputOffset + m_settings.idleMinutes() : -1;
}

bool SettingsPresentation::eyeRestDone() const
{
    const int awayFrom = awayFromOffset();
    return awayFrom >= 0 && awayFrom <= eyeRestOffset;
}

bool SettingsPresentation::stretchAfterCall() const
{
    return m_settings.holdsAlertsWhenBusy();
}

QString SettingsPresentation::smartBreaksCaption() const
{
    QString caption = tr("Last input at **%1**, back at **%2**, a call **%3–%4**. ")
                          .arg(morningTime(13), morningTime(31), morningTime(40), morningTime(52));
    const int awayFrom = awayFromOffset();
    if (awayFrom < 0)
        caption += tr("Idle time isn't counted, so Eye rest shows at %1 while you're gone. ")
                       .arg(morningTime(20));
    else if (!eyeRestDone())
        caption += tr("Away only from **%1**, so Eye rest shows at %2 while you're idle. ")
                       .arg(morningTime(awayFrom), morningTime(20));
    else
        caption += tr("Away from **%1**, so Eye rest at %2 counts as done. ")
                       .arg(morningTime(awayFrom), morningTime(20));
    caption += stretchAfterCall() ? tr("Stretch waits for the call to end.")
                                  : tr("Stretch pops up during the call.");
    return caption;
}
