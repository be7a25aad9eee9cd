/*
 * Backs the settings window for QML: the sidebar's pane lists, the chosen pane, and actions for
 * the login item, mail, welcome screen and sample alert, each routed to an optional entry in
 * Services. The chosen pane lives only in AppSettings, so every read and write goes through it,
 * and its change signal is relayed as paneChanged. The constructor builds the alerts demo,
 * settings and working-hours presentations as QObject children. Login state is cached in two
 * fields that change only through setLoginState.
 */
#include "Features/Settings/SettingsWindowPresentation.h"

#include "Domain/TimeText.h"
#include "Features/Settings/FeedbackMail.h"
#include "Features/Settings/LoginItemControl.h"
#include "Features/Settings/SettingsPresentation.h"
#include "Features/Settings/WorkingHoursPresentation.h"
#include "Persistence/AppSettings.h"

// Members initialise in header order, so m_clock copies `now` before it is moved into the
// working-hours presentation, and the demo gets a clock that already works.
SettingsWindowPresentation::SettingsWindowPresentation(AppSettings &settings, TimerService &timers,
    std::function<QDateTime()> now, Services services, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_services(std::move(services))
    , m_clock(now)
    , m_alertsDemo(new AutoHideDemo(settings, m_clock, timers, this))
    , m_settingsPresentation(new SettingsPresentation(settings, this))
    , m_workingHours(new WorkingHoursPresentation(settings, timers, std::move(now), this))
{
    // One relayed signal refreshes paneIndex, paneName and title together, whether QML or other
    // code changed the pane.
    connect(&m_settings, &AppSettings::settingsPaneChanged, this, &SettingsWindowPresentation::paneChanged);
    connect(&m_settings, &AppSettings::saveErrorChanged, this, &SettingsWindowPresentation::saveErrorChanged);
    // The first read sets no error and emits nothing.
    if (m_services.loginItem)
        m_launchesAtLogin = m_services.loginItem->isEnabled();
}

QString SettingsWindowPresentation::paneTitle(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::General:
        return tr("General");
    case SettingsPane::WorkingHours:
        return tr("Working Hours");
    case SettingsPane::Alerts:
        return tr("Alerts");
    case SettingsPane::SmartBreaks:
        return tr("Smart Breaks");
    case SettingsPane::MenuBarAndNotch:
        return tr("Tray & Notch");
    case SettingsPane::About:
        return tr("About");
    }
    // Reached only for a value outside the enum, such as one cast from an int, which gives an
    // empty title.
    return {};
}

QString SettingsWindowPresentation::paneSymbol(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::General:
        return QStringLiteral("gearshape");
    case SettingsPane::WorkingHours:
        return QStringLiteral("clock");
    case SettingsPane::Alerts:
        return QStringLiteral("bell.badge");
    case SettingsPane::SmartBreaks:
        return QStringLiteral("cup.and.saucer");
    case SettingsPane::MenuBarAndNotch:
        return QStringLiteral("menubar.rectangle");
    case SettingsPane::About:
        return QStringLiteral("info.circle");
    }
    return {};
}

// paneTitles, paneSymbols and paneNames all walk allSettingsPanes() in the same order, so one
// index picks matching entries from all three and matches paneIndex.
QStringList SettingsWindowPresentation::paneTitles() const
{
    QStringList titles;
    for (SettingsPane pane : allSettingsPanes())
        titles.append(paneTitle(pane));
    return titles;
}

QStringList SettingsWindowPresentation::paneSymbols() const
{
    QStringList symbols;
    for (SettingsPane pane : allSettingsPanes())
        symbols.append(paneSymbol(pane));
    return symbols;
}

QStringList SettingsWindowPresentation::paneNames() const
{
    QStringList names;
    for (SettingsPane pane : allSettingsPanes())
        names.append(rawValue(pane));
    return names;
}

int SettingsWindowPresentation::paneIndex() const
{
    // indexOf gives -1 when the stored pane is not in allSettingsPanes().
    return static_cast<int>(allSettingsPanes().indexOf(m_settings.settingsPane()));
}

void SettingsWindowPresentation::setPaneIndex(int index)
{
    const QList<SettingsPane> panes = allSettingsPanes();
    // Example: with N panes, -1 or N returns here and the stored pane stays. A valid index writes
    // AppSettings, whose change comes back as paneChanged.
    if (index < 0 || index >= panes.size())
        return;
    m_settings.setSettingsPane(panes.at(index));
}

QString SettingsWindowPresentation::paneName() const
{
    return rawValue(m_settings.settingsPane());
}

QString SettingsWindowPresentation::title() const
{
    // Task lists and window switchers show only the title: it names Zorvik.
    return tr("Zorvik Settings – %1").arg(paneTitle(m_settings.settingsPane()));
}

QString SettingsWindowPresentation::saveError() const
{
    return m_settings.saveError();
}

void SettingsWindowPresentation::setLoginState(bool enabled, const QString &error)
{
    // Each field is compared on its own, so clearing only the error emits only
    // loginItemErrorChanged.
    if (m_launchesAtLogin != enabled) {
        m_launchesAtLogin = enabled;
        emit launchesAtLoginChanged();
    }
    if (m_loginItemError != error) {
        m_loginItemError = error;
        emit loginItemErrorChanged();
    }
}

void SettingsWindowPresentation::refreshLoginItem()
{
    // A freshly shown pane holds no error of its own earlier attempts, but
    // says why the item is off when the first launch could not register it.
    const bool enabled = m_services.loginItem && m_services.loginItem->isEnabled();
    // Example: an item that is present and enabled gives (true, empty), one that is present but
    // off gives (false, earlierFailure()), and no item gives (false, empty).
    setLoginState(
        enabled, enabled || !m_services.loginItem ? QString() : m_services.loginItem->earlierFailure());
}

void SettingsWindowPresentation::setLaunchesAtLogin(bool enabled)
{
    if (!m_services.loginItem)
        return;
    const bool succeeded = m_services.loginItem->setEnabled(enabled);
    // The toggle shows what the entry really is now, not what was clicked.
    QString error;
    if (!succeeded) {
        // The service's own message wins. The generic text fills in only when it gives none.
        error = m_services.loginItem->errorMessage();
        if (error.isEmpty())
            error = tr("Zorvik could not change its autostart entry.");
    }
    // isEnabled() is read back after the attempt, so a failed switch-on leaves the toggle off with
    // the error beside it.
    setLoginState(m_services.loginItem->isEnabled(), error);
}

void SettingsWindowPresentation::sendFeedback()
{
    // Both mail actions use one service and differ only in the Kind passed. Without that service
    // they do nothing.
    if (m_services.feedback)
        m_services.feedback->send(FeedbackMail::Kind::Feedback);
}

void SettingsWindowPresentation::requestFeature()
{
    if (m_services.feedback)
        m_services.feedback->send(FeedbackMail::Kind::FeatureRequest);
}

void SettingsWindowPresentation::showWelcomeAgain()
{
    if (m_services.showWelcome)
        m_services.showWelcome();
}

QString SettingsWindowPresentation::alertsIntro() const
{
    // hasNotch is fixed when Services is handed in, which is why this text and the button title
    // can be constant properties.
    return m_services.hasNotch
        ? tr("Reminders appear as a small alert out of the notch. Choose how long an unanswered one waits, "
             "and "
             "how long Snooze puts it off.")
        : tr("Reminders appear as a small alert at the top of the screen. Choose how long an unanswered one "
             "waits, and how long Snooze puts it off.");
}

QString SettingsWindowPresentation::sampleButtonTitle() const
{
    return m_services.hasNotch ? tr("Show in Notch") : tr("Show on Screen");
}

AlertPreview SettingsWindowPresentation::notchSample()
{
    return { tr("Eye rest"), tr("Look 20 feet away for 20 seconds."), 20, ExerciseAnimation::LookAway,
        QStringLiteral("eye") };
}

void SettingsWindowPresentation::showSampleInNotch()
{
    if (m_services.previewAlert)
        m_services.previewAlert(notchSample());
}

QString SettingsWindowPresentation::clockText() const
{
    const QTime time = m_clock.now().toLocalTime().time();
    return TimeText::of(TimeOfDay { time.hour(), time.minute() });
}
