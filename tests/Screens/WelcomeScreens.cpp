// The welcome window on each of its five steps, on a first launch with an
// empty store: the starters as suggested and after a change of picks with
// Private copies, hours that need fixing, and the last step after a save the
// store refused.
#include "Features/Welcome/WelcomePresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Screens/ScreenTour.h"
#include "Services/AppNavigation.h"
#include "Services/LaunchAtLogin.h"
#include "Support/ManualClock.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// A step change fades the new step in and slides the step dots; the shot
// waits for both to end.
void shootStep(ScreenTour &tour, const QString &name, QQuickWindow *view)
{
    for (int i = 0; i < 4; ++i)
        ScreenTour::settle(view);
    tour.shoot(name, view);
}

} // namespace

void takeScreens(ScreenTour &tour)
{
    static QTemporaryDir dir;
    static ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 41), Qt::UTC));
    static std::unique_ptr<ModelContainer> container
        = ModelContainer::open(dir.filePath(QStringLiteral("Zorvik")), nullptr, ModelContainerOptions { 0 });
    static DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    static AppSettings settings(defaults);
    static AppNavigation navigation;

    WelcomePresentation::Dependencies dependencies;
    dependencies.settings = &settings;
    dependencies.navigation = &navigation;
    dependencies.context = &container->mainContext();
    dependencies.clock = &clock;
    dependencies.timers = &clock;
    const QString autostart = dir.filePath(QStringLiteral("autostart"));
    dependencies.makeLoginItem = [autostart] {
        return std::make_unique<LaunchAtLogin>(autostart, QStringLiteral("/usr/bin/zorvik"));
    };
    static WelcomePresentation flow(std::move(dependencies));

    QQuickView *view = tour.load("import Zorvik\nWelcomeView {}\n",
        { { QStringLiteral("flow"), QVariant::fromValue(&flow) } }, QSize(560, 600));

    const QStringList names { "intro", "workingHours", "starters", "alerts", "ready" };
    for (const QString &name : names) {
        shootStep(tour, QStringLiteral("welcome-") + name, view);
        if (flow.step() != WelcomeStep::Ready)
            flow.primaryAction();
    }

    flow.go(-2);
    flow.setStarterChecked(QStringLiteral("look-away"), false);
    flow.setStarterChecked(QStringLiteral("posture-check"), true);
    flow.setIncludesPrivate(true);
    shootStep(tour, QStringLiteral("welcome-starters-picked"), view);

    flow.go(-1);
    WorkingHours broken = settings.workingHours();
    broken.start = { 17, 0 };
    broken.end = { 9, 0 };
    settings.setWorkingHours(broken);
    shootStep(tour, QStringLiteral("welcome-workingHours-invalid"), view);
    settings.setWorkingHours(WorkingHours::standard());

    flow.go(3);
    sqlite3 *blocker = nullptr;
    const QString file
        = QDir(dir.filePath(QStringLiteral("Zorvik"))).filePath(ModelContainer::storeFileName());
    sqlite3_open(file.toUtf8().constData(), &blocker);
    sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    flow.primaryAction();
    shootStep(tour, QStringLiteral("welcome-ready-notSaved"), view);
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
}
