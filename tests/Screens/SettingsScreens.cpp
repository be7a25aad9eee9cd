// The settings window on each of its panes, on a fresh defaults file and the
// manual clock, plus the Working Hours pane with hours that need fixing.
#include "Features/Settings/SettingsWindowPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Screens/ScreenTour.h"
#include "Support/ManualClock.h"

#include <QTemporaryDir>
#include <QTimeZone>

void takeScreens(ScreenTour &tour)
{
    static QTemporaryDir dir;
    static DefaultsStore store(dir.filePath(QStringLiteral("defaults.json")));
    static AppSettings settings(store);
    static ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 41), Qt::UTC));
    SettingsWindowPresentation::Services services;
    services.version = QStringLiteral("0.4.1");
    services.build = QStringLiteral("42");
    static SettingsWindowPresentation window(
        settings, clock, [] { return clock.now(); }, services);

    QQuickView *view = tour.load(R"(
        import QtQuick
        import Zorvik
        SettingsView {
            width: 800; height: 560
            colors: Theme.colors
        })",
        { { QStringLiteral("window"), QVariant::fromValue(&window) } }, QSize(800, 560));

    const QList<SettingsPane> panes = allSettingsPanes();
    for (int index = 0; index < panes.size(); ++index) {
        window.setPaneIndex(index);
        tour.shoot(QStringLiteral("settings-") + rawValue(panes.at(index)), view);
    }

    WorkingHours broken = settings.workingHours();
    broken.start = { 17, 0 };
    broken.end = { 9, 0 };
    settings.setWorkingHours(broken);
    window.setPaneIndex(static_cast<int>(panes.indexOf(SettingsPane::WorkingHours)));
    tour.shoot(QStringLiteral("settings-workingHours-invalid"), view);
}
