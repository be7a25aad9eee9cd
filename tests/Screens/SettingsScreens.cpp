// The settings window on each of its panes, on a fresh defaults file and the
// manual clock; then the states of the panes' previews: the sample alert shown
// and hidden, in both styles and with "Never"; the tray and notch picture at
// its three moments with the toggles that change it; the example morning
// with time away counted and alerts held; the Working Hours pane with hours
// that need fixing and with handles close together (in a 12-hour locale too,
// and at the end of the day); the About pane offering a newer release with long
// notes; and a change that a full disk refused.
#include "Features/Settings/LoginItemControl.h"
#include "Features/Settings/SettingsWindowPresentation.h"
#include "Features/Settings/TrayPreview.h"
#include "Features/Update/UpdatePresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Screens/ScreenTour.h"
#include "Screens/WorkingHoursShots.h"
#include "Services/LaunchAtLogin.h"
#include "Services/UpdateChecker.h"
#include "Support/ManualClock.h"
#include "Support/SmallDisk.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

const char *scene = R"(
    import QtQuick
    import Zorvik
    SettingsView {
        width: 800; height: 560
        colors: Theme.colors
    })";

// Lets the views' own animations (the alert growing out of the notch, the
// preview's springs) finish before a shot.
void letAnimationsFinish(QQuickWindow *window)
{
    ScreenTour::play(std::chrono::milliseconds(900), window);
}

// A login item that Zorvik could not register where it is installed (its
// folder's name is not valid text), as the first launch left it.
class RefusedLoginItem final : public LoginItemControl
{
public:
    bool isEnabled() const override { return false; }
    bool setEnabled(bool) override { return false; }
    QString earlierFailure() const override
    {
        return LaunchAtLogin::programProblem(QFile::decodeName("/opt/caf\xe9/zorvik")).value_or(QString());
    }
};

struct Window
{
    // The defaults file is `path`, or one in a folder of its own.
    Window(ManualClock &clock, UpdatePresentation *updates, LoginItemControl *loginItem = nullptr,
        const QString &path = {})
        : store(path.isEmpty() ? dir.filePath(QStringLiteral("defaults.json")) : path)
        , settings(store)
    {
        SettingsWindowPresentation::Services services;
        services.version = QStringLiteral("0.4.1");
        services.build = QStringLiteral("42");
        services.updates = updates;
        services.loginItem = loginItem;
        window = std::make_unique<SettingsWindowPresentation>(
            settings, clock, [&clock] { return clock.now(); }, services);
    }

    void show(SettingsPane pane) { window->setPaneIndex(int(allSettingsPanes().indexOf(pane))); }

    QTemporaryDir dir;
    DefaultsStore store;
    AppSettings settings;
    std::unique_ptr<SettingsWindowPresentation> window;
};

} // namespace

void takeScreens(ScreenTour &tour)
{
    static ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 41), Qt::UTC));
    static Window plain(clock, nullptr);
    // The Alerts pane's sample alert plays its figure on the tour's clock.
    tour.useClock(clock);
    AppSettings &settings = plain.settings;

    QQuickView *view = tour.load(
        scene, { { QStringLiteral("window"), QVariant::fromValue(plain.window.get()) } }, QSize(800, 560));
    const auto settle = [view] {
        clock.advance(1s);
        letAnimationsFinish(view);
    };

    const QList<SettingsPane> panes = allSettingsPanes();
    for (SettingsPane pane : panes) {
        plain.show(pane);
        tour.shoot(QStringLiteral("settings-") + rawValue(pane), view, settle);
    }

    // The sample alert: hidden between two showings, compact, and staying.
    plain.show(SettingsPane::Alerts);
    tour.shoot(QStringLiteral("settings-alerts-hidden"), view, [&settings, view] {
        // A fresh loop starts shown; its sample hides 2 s later.
        settings.setAlertAutoHide(AlertAutoHide::Never);
        settings.setAlertAutoHide(AlertAutoHide::After10Seconds);
        clock.advance(2500ms);
        letAnimationsFinish(view);
    });
    settings.setAlertStyle(AlertStyle::Compact);
    tour.shoot(QStringLiteral("settings-alerts-compact"), view, [&settings, view] {
        settings.setAlertAutoHide(AlertAutoHide::Never);
        settings.setAlertAutoHide(AlertAutoHide::After30Seconds);
        clock.advance(1s);
        letAnimationsFinish(view);
    });
    settings.setAlertStyle(AlertStyle::Full);
    settings.setAlertAutoHide(AlertAutoHide::Never);
    settings.setSnoozeMinutes(15);
    tour.shoot(QStringLiteral("settings-alerts-never"), view, settle);

    // The top of the screen at each moment, and the toggles that move things.
    plain.show(SettingsPane::MenuBarAndNotch);
    const auto atMoment = [view](TrayPreview::Moment moment) {
        return [view, moment] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (auto *preview = view->rootObject()->findChild<TrayPreview *>())
                preview->setMoment(moment);
            letAnimationsFinish(view);
        };
    };
    settings.setShowsMenuBarCountdown(true);
    tour.shoot(QStringLiteral("settings-menuBarAndNotch-normal-countdown"), view,
        atMoment(TrayPreview::Moment::Normal));
    settings.setHidesLivePillInFullScreen(true);
    tour.shoot(QStringLiteral("settings-menuBarAndNotch-focus-fullScreen"), view,
        atMoment(TrayPreview::Moment::Focus));
    settings.setShowsFocusInNotch(false);
    tour.shoot(
        QStringLiteral("settings-menuBarAndNotch-focus-inTray"), view, atMoment(TrayPreview::Moment::Focus));
    tour.shoot(
        QStringLiteral("settings-menuBarAndNotch-paused"), view, atMoment(TrayPreview::Moment::Paused));
    settings.setShowsPausesInNotch(false);
    tour.shoot(QStringLiteral("settings-menuBarAndNotch-paused-inTray"), view,
        atMoment(TrayPreview::Moment::Paused));

    // The example morning with time away counted early and late, alerts held.
    plain.show(SettingsPane::SmartBreaks);
    settings.setCountsAwayAsBreak(true);
    settings.setIdleMinutes(3);
    settings.setHoldsAlertsWhenBusy(true);
    tour.shoot(
        QStringLiteral("settings-smartBreaks-awaySoon-held"), view, [view] { letAnimationsFinish(view); });
    settings.setIdleMinutes(15);
    settings.setHoldsAlertsWhenBusy(false);
    tour.shoot(QStringLiteral("settings-smartBreaks-awayLate"), view, [view] { letAnimationsFinish(view); });

    WorkingHours broken = settings.workingHours();
    broken.start = { 17, 0 };
    broken.end = { 9, 0 };
    settings.setWorkingHours(broken);
    plain.show(SettingsPane::WorkingHours);
    tour.shoot(QStringLiteral("settings-workingHours-invalid"), view);

    const QLocale systemLocale;
    const auto shootHours = [&](const char *name, TimeOfDay start, TimeOfDay end) {
        setBothWorkingHours(settings, start, end);
        tour.shoot(QStringLiteral("settings-workingHours-") + QLatin1String(name), view);
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    shootHours("twoHours-12h", { 9, 0 }, { 11, 0 });
    shootHours("quarterHour-12h", { 9, 0 }, { 9, 15 });
    QLocale::setDefault(systemLocale);
    shootHours("quarterHour", { 9, 0 }, { 9, 15 });
    shootHours("lastQuarter", { 23, 30 }, { 23, 45 });

    // The About pane while a newer release with long notes is offered.
    static QTemporaryDir updateDir;
    static DefaultsStore updateDefaults(updateDir.filePath(QStringLiteral("defaults.json")));
    updateDefaults.set(UpdateChecker::Keys::versionManifest,
        QByteArray(
            R"({"version": "0.5", "build": 57, "notes": "Calmer alerts that wait for the end of a call, )"
            R"(a quieter Focus timer with new ambient sounds, a working-hours bar you can drag with )"
            R"(the keyboard, and fixes for setups with several screens of different sizes.", )"
            R"("url": "https://zorvik.app/get"})"));
    static UpdateChecker checker(
        updateDefaults, 42, QStringLiteral("0.4.1"), [](UpdateChecker::FetchDone) {}, clock, clock);
    static UpdatePresentation updates(&checker, [](const QUrl &) {});
    static Window offering(clock, &updates);
    offering.show(SettingsPane::About);
    QQuickView *aboutView = tour.load(
        scene, { { QStringLiteral("window"), QVariant::fromValue(offering.window.get()) } }, QSize(800, 560));
    tour.shoot(QStringLiteral("settings-about-update"), aboutView);

    // The General pane when the login item could not be registered.
    static RefusedLoginItem refusedLogin;
    static Window refused(clock, nullptr, &refusedLogin);
    refused.show(SettingsPane::General);
    QQuickView *generalView = tour.load(
        scene, { { QStringLiteral("window"), QVariant::fromValue(refused.window.get()) } }, QSize(800, 560));
    tour.shoot(QStringLiteral("settings-general-loginRefused"), generalView,
        [generalView] { letAnimationsFinish(generalView); });

    // The snooze changed on a full disk: the Alerts pane says why it is not
    // saved. Only where a small disk may be mounted to fill.
    static SmallDisk disk;
    if (!disk.isMounted()) {
        qWarning("settings-alerts-notSaved left out: mounting a small tmpfs is not permitted here");
        return;
    }
    static Window full(clock, nullptr, nullptr, disk.storeFolder() + QStringLiteral("/defaults.json"));
    full.show(SettingsPane::Alerts);
    disk.fill();
    full.settings.setSnoozeMinutes(15);
    QQuickView *fullView = tour.load(
        scene, { { QStringLiteral("window"), QVariant::fromValue(full.window.get()) } }, QSize(800, 560));
    tour.shoot(
        QStringLiteral("settings-alerts-notSaved"), fullView, [fullView] { letAnimationsFinish(fullView); });
}
