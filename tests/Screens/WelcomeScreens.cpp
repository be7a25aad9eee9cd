// The welcome window on each of its five steps, on a first launch with an
// empty store: the starters as suggested and after a change of picks with
// Private copies, the keyboard on the Private check box, hours that need
// fixing, handles close together (the end before the start, a 12-hour
// locale, both at one time), the last step after a save the store refused,
// and, with a language model at hand, a plan made from the user's own words.
#include "Domain/RawPlanItem.h"
#include "Features/Library/PlannerModel.h"
#include "Features/Welcome/WelcomePresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Screens/ScreenTour.h"
#include "Screens/WorkingHoursShots.h"
#include "Services/AppNavigation.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Services/LaunchAtLogin.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QLocale>
#include <QQuickItem>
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
    // Statics, because the views and flows built here hold pointers into them for the rest of the
    // tour.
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
    // The login item is pointed at a file in the temporary folder with a fixed program path.
    dependencies.makeLoginItem = [autostart] {
        return std::make_unique<LaunchAtLogin>(autostart, QStringLiteral("/usr/bin/zorvik"));
    };
    // Static for the same reason; dependencies is moved in and is not used afterwards.
    static WelcomePresentation flow(std::move(dependencies));

    QQuickView *view = tour.load("import Zorvik\nWelcomeView {}\n",
        { { QStringLiteral("flow"), QVariant::fromValue(&flow) } }, QSize(560, 600));

    // Each step is shot, then primaryAction advances, except on Ready. After the loop the flow
    // stands on Ready.
    const QStringList names { "intro", "workingHours", "starters", "alerts", "ready" };
    for (const QString &name : names) {
        shootStep(tour, QStringLiteral("welcome-") + name, view);
        if (flow.step() != WelcomeStep::Ready)
            flow.primaryAction();
    }

    // go is relative: from Ready (step 4) back to starters (step 2).
    flow.go(-2);
    flow.setStarterChecked(QStringLiteral("look-away"), false);
    flow.setStarterChecked(QStringLiteral("posture-check"), true);
    flow.setIncludesPrivate(true);
    shootStep(tour, QStringLiteral("welcome-starters-picked"), view);
    // Focus is forced with a Tab reason inside the callback, so the box shows keyboard focus only
    // in this shot.
    tour.shoot(QStringLiteral("welcome-starters-privateFocused"), view, [view] {
        if (auto *box = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("includesPrivate")))
            box->forceActiveFocus(Qt::TabFocusReason);
    });

    // From starters back to working hours, where start 17:00 after end 9:00 gives the invalid
    // state.
    flow.go(-1);
    WorkingHours broken = settings.workingHours();
    broken.start = { 17, 0 };
    broken.end = { 9, 0 };
    settings.setWorkingHours(broken);
    shootStep(tour, QStringLiteral("welcome-workingHours-invalid"), view);

    // The system locale is kept so it can be restored after the two 12-hour shots.
    const QLocale systemLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto shootHours = [&](const char *name, TimeOfDay start, TimeOfDay end) {
        setBothWorkingHours(settings, start, end);
        shootStep(tour, QStringLiteral("welcome-workingHours-") + QLatin1String(name), view);
    };
    // End 7:00 before start 9:00, in a 12-hour locale.
    shootHours("endBeforeStart-12h", { 9, 0 }, { 7, 0 });
    shootHours("twoHours-12h", { 9, 0 }, { 11, 0 });
    QLocale::setDefault(systemLocale);
    // Back in the system locale; start and end at the same time.
    shootHours("sameTime", { 9, 0 }, { 9, 0 });
    // Standard hours are restored before the last step.
    settings.setWorkingHours(WorkingHours::standard());

    // From working hours (step 1) forward to Ready (step 4).
    flow.go(3);
    sqlite3 *blocker = nullptr;
    const QString file
        = QDir(dir.filePath(QStringLiteral("Zorvik"))).filePath(ModelContainer::storeFileName());
    sqlite3_open(file.toUtf8().constData(), &blocker);
    // BEGIN EXCLUSIVE locks the store against this process's connection too, so the save made by
    // primaryAction on Ready fails.
    sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    flow.primaryAction();
    shootStep(tour, QStringLiteral("welcome-ready-notSaved"), view);
    // The lock is released and the connection closed only after the shot.
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    // Static, because the factory keeps it for the static availability below.
    static FakeReminderIntelligence *model = nullptr;
    static IntelligenceAvailability availability(
        [](IntelligenceAvailability::Answer answer) {
            answer(LocalModelServer {
                QUrl(QStringLiteral("http://127.0.0.1:8080/v1")), QStringLiteral("screens") });
        },
        FakeReminderIntelligence::factory(model));
    // A fresh set of dependencies, because the first set was moved into flow. It differs only by
    // the intelligence pointer.
    WelcomePresentation::Dependencies withModel;
    withModel.settings = &settings;
    withModel.navigation = &navigation;
    withModel.context = &container->mainContext();
    withModel.clock = &clock;
    withModel.timers = &clock;
    withModel.intelligence = &availability;
    withModel.makeLoginItem = [autostart] {
        return std::make_unique<LaunchAtLogin>(autostart, QStringLiteral("/usr/bin/zorvik"));
    };
    static WelcomePresentation plannedFlow(std::move(withModel));
    QQuickView *plannedView = tour.load("import Zorvik\nWelcomeView {}\n",
        { { QStringLiteral("flow"), QVariant::fromValue(&plannedFlow) } }, QSize(560, 600));
    // The new flow starts at intro; go(2) lands on starters.
    plannedFlow.go(2);
    shootStep(tour, QStringLiteral("welcome-starters-planner"), plannedView);

    PlannerModel &planner = *plannedFlow.planner();
    // Everything runs in the callback, so the plan exists only in welcome-starters-planned.
    tour.shoot(QStringLiteral("welcome-starters-planned"), plannedView, [&] {
        plannedFlow.showStarters();
        planner.setRequest(QStringLiteral("my eyes get tired and I forget to drink"));
        plannedFlow.plan();
        // Three items come back; the third has no quoted words from the request.
        if (model)
            model->answerPlan(
                QList<RawPlanItem> { { QStringLiteral("my eyes get tired"), QStringLiteral("look-away"),
                                         QString(), 20, ReminderKind::Work },
                    { QStringLiteral("I forget to drink"), QStringLiteral("drink-water"), QString(), 60,
                        ReminderKind::Work },
                    { QString(), QStringLiteral("posture-check"), QString(), 45, ReminderKind::Work } });
        // The posture item is unchecked after the answer, under its kind-and-title key.
        planner.setChecked(QStringLiteral("work:Posture check"), false);
    });
}
