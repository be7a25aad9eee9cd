// The Library screen: every ready-made reminder with a few already added, a
// search with results and one without, and the planner above the cards in
// each of its states, on a store of its own and a fake language model.
#include "Domain/Reminder.h"
#include "Domain/ReminderTemplate.h"
#include "Features/Library/LibraryScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Screens/ScreenTour.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Holds one Library scene of its own: a temporary folder with its store, settings, a clock at
// 10:00 UTC on 15 June 2026, an optional local model server and the screen presentation over them.
// Members are built in declaration order, so each one that points at another (context into
// container, settings into defaults, screen into all of them) comes after it, and the constructor
// body runs only once the screen exists.
struct Stage
{
    // With `withModel` false the server is `std::nullopt`, so the availability check answers that
    // no model is there; the planner shots need a stage built with `true`.
    explicit Stage(bool withModel)
        : server(withModel ? std::optional<LocalModelServer>(
                     LocalModelServer { QUrl(u"http://127.0.0.1:8080/v1"_s), u"small"_s })
                           : std::nullopt)
    {
        // A few templates already added, so cards show their markers.
        const QList<ReminderTemplate> &library = ReminderTemplate::library();
        // Templates 0 and 2 become Work reminders at 9:00 every 30 minutes, and template 0 also
        // becomes a Private one at 19:00 every hour, so the first card is marked for both kinds.
        // The library needs at least three templates for these indices.
        for (int i : { 0, 2 })
            context.insert(std::make_unique<Reminder>(ReminderKind::Work, library[i].title, QString(),
                TimeOfDay { 9, 0 }, 30, std::nullopt, true, clock.now()));
        context.insert(std::make_unique<Reminder>(ReminderKind::Private, library[0].title, QString(),
            TimeOfDay { 19, 0 }, 60, std::nullopt, true, clock.now()));
        context.save();
        // Runs pending events from the save before the screen reads the store again.
        QCoreApplication::processEvents();
        screen.refresh();
    }

    // Comes first because the container opens its store at a path inside this folder.
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container = ModelContainer::open(dir.filePath(u"Zorvik"_s), nullptr, 0);
    ModelContext &context = container->mainContext();
    DefaultsStore defaults { dir.filePath(u"defaults.json"_s) };
    AppSettings settings { defaults };
    ManualClock clock { QDateTime(QDate(2026, 6, 15), QTime(10, 0), Qt::UTC) };
    // Read anew each time the availability check asks, through the callback below.
    std::optional<LocalModelServer> server;
    // Starts null and is handed to `FakeReminderIntelligence::factory`; the planner shots check it
    // before answering a plan.
    FakeReminderIntelligence *model = nullptr;
    IntelligenceAvailability availability { [this](
                                                IntelligenceAvailability::Answer answer) { answer(server); },
        FakeReminderIntelligence::factory(model) };
    // Built last, after everything it holds a pointer to.
    LibraryScreenPresentation screen { { &context, &settings, &clock, &availability } };
};

// The view reads the stage's presentation until the tour takes the view down,
// so the stage goes with the view.
QQuickView *view(ScreenTour &tour, std::unique_ptr<Stage> stage)
{
    QQuickView *view = tour.load(R"(
        import QtQuick
        import Zorvik
        Rectangle {
            id: root
            required property LibraryScreenPresentation presentation
            width: 967; height: 900
            color: Theme.colors.windowBackground
            LibraryScreen { anchors.fill: parent; presentation: root.presentation }
        })",
        { { u"presentation"_s, QVariant::fromValue(&stage->screen) } });
    // When the load fails, `stage` still owns the stage and frees it on return; otherwise
    // ownership moves into a handler that deletes it once the view is destroyed.
    if (view)
        QObject::connect(view, &QObject::destroyed, [owned = stage.release()] { delete owned; });
    return view;
}

} // namespace

void takeScreens(ScreenTour &tour)
{
    // A reference is kept before the unique pointer moves into the view, so the shots can still
    // reach the stage.
    auto plainStage = std::make_unique<Stage>(false);
    Stage &plain = *plainStage;
    QQuickView *plainView = view(tour, std::move(plainStage));
    tour.shoot(u"library-all"_s, plainView);
    tour.shoot(u"library-search"_s, plainView, [&] { plain.screen.setSearchText(u"eye"_s); });

    auto plannedStage = std::make_unique<Stage>(true);
    Stage &planned = *plannedStage;
    QQuickView *plannerView = view(tour, std::move(plannedStage));
    // "juggling" matches no template. The search is then cleared, so the planner shots show the
    // full grid.
    tour.shoot(u"library-no-results"_s, plannerView, [&] { planned.screen.setSearchText(u"juggling"_s); });
    planned.screen.setSearchText(QString());
    tour.shoot(u"planner-idle"_s, plannerView, [&] { planned.screen.clearPlan(); });

    PlannerModel &planner = *planned.screen.planner();
    // Clears any plan first, so each shot starts from nothing, then sets a three-part request and
    // starts planning. Left unanswered, this gives the thinking state.
    const auto startPlan = [&] {
        planned.screen.clearPlan();
        planner.setRequest(u"keep my posture straight, drink more water, water my plants in the evening"_s);
        planned.screen.plan();
    };
    tour.shoot(u"planner-thinking"_s, plannerView, startPlan);

    // The fake model answers with three items; the third has no template id, only a title, and is
    // Private every 480 minutes. That item is then unchecked by its kind-and-title key.
    tour.shoot(u"planner-checklist"_s, plannerView, [&] {
        startPlan();
        if (planned.model)
            planned.model->answerPlan(QList<RawPlanItem> {
                { u"keep my posture straight"_s, u"posture-check"_s, QString(), 60, ReminderKind::Work },
                { u"drink more water"_s, u"drink-water"_s, QString(), 60, ReminderKind::Work },
                { u"water my plants in the evening"_s, std::nullopt, u"Water the plants"_s, 480,
                    ReminderKind::Private } });
        planner.setChecked(u"private:Water the plants"_s, false);
    });

    // The same request, answered with an unsupported-language error instead of a plan.
    tour.shoot(u"planner-error"_s, plannerView, [&] {
        startPlan();
        if (planned.model)
            planned.model->answerPlan(IntelligenceError::UnsupportedLanguage);
    });
}
