/*
 * Tests the welcome flow, which walks five steps (intro, working hours, starters, alerts, ready)
 * through primaryAction, goBack, go and skip. It ends by storing the planned reminders, marking
 * setup complete, asking navigation for the main window and emitting closeRequested. WelcomeFlow
 * wires the presentation to settings over temporary defaults, the store context, navigation, the
 * manual clock as both clock and timers, and a login item writing into a temporary autostart
 * folder. WelcomePlannerTest adds an availability that always answers with a local model server
 * and hands out a fake model the tests answer by hand. The tests cover failed saves, flows
 * reopened after setup, endings by skip or close, step bounds, starter ticks, summaries, the hours
 * warning, the login item and the planner.
 */
#include "Features/Welcome/WelcomePresentation.h"

#include "Domain/RawPlanItem.h"
#include "Domain/SidebarItem.h"
#include "Features/Library/PlannerModel.h"
#include "Features/Welcome/WelcomeStoreFixture.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Services/AppNavigation.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Services/LaunchAtLogin.h"
#include "Support/CaseName.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WelcomeFlow : public WelcomeStore
{
public:
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    AppNavigation navigation;
    ManualClock clock { utc("2026-06-15T07:00:00Z") };
    QString autostart = dir.filePath(QStringLiteral("autostart"));

    // Leaves intelligence unset, so flows opened here have no planner.
    std::unique_ptr<WelcomePresentation> open()
    {
        WelcomePresentation::Dependencies dependencies;
        dependencies.settings = &settings;
        dependencies.navigation = &navigation;
        dependencies.context = &context;
        dependencies.clock = &clock;
        dependencies.timers = &clock;
        dependencies.makeLoginItem = [this] {
            return std::make_unique<LaunchAtLogin>(autostart, QStringLiteral("/usr/bin/zorvik"));
        };
        return std::make_unique<WelcomePresentation>(std::move(dependencies));
    }

    // Four primary actions take the flow from intro to ready.
    static void walkToReady(WelcomePresentation &flow)
    {
        for (int i = 0; i < 4; ++i)
            flow.primaryAction();
    }
};

class WelcomePresentationTest : public testing::Test, protected WelcomeFlow
{
};

TEST_F(WelcomePresentationTest, DefaultsClickedThroughStoreTheSuggestedStartersAndOpenWorkReminders)
{
    auto flow = open();
    QSignalSpy closes(flow.get(), &WelcomePresentation::closeRequested);
    QStringList steps { flow->stepName() };
    QStringList buttons { flow->primaryTitle() };
    for (int i = 0; i < 4; ++i) {
        flow->primaryAction();
        steps << flow->stepName();
        buttons << flow->primaryTitle();
    }
    EXPECT_EQ(steps, (QStringList { "intro", "workingHours", "starters", "alerts", "ready" }));
    EXPECT_EQ(
        buttons, (QStringList { "Get Started", "Continue", "Continue", "Continue", "Start Using Zorvik" }));
    // With nothing checked beyond the defaults, the summary counts the three suggested starters.
    EXPECT_EQ(flow->readySummary(), WelcomePresentation::summary(3, WorkingHours::standard()));

    // On the ready step the primary action finishes: it stores the three work items in plan order,
    // marks setup done, requests Work Reminders and asks to close.
    flow->primaryAction();
    EXPECT_EQ(stored(),
        (QStringList { "work Look away 9:00", "work Stand up and stretch 9:50", "work Drink water 9:30" }));
    EXPECT_TRUE(settings.hasCompletedSetup());
    EXPECT_EQ(navigation.windowRequests(), 1);
    EXPECT_EQ(navigation.requestedItem(), SidebarItem::WorkReminders);
    EXPECT_EQ(closes.count(), 1);

    // The window closing after the button has nothing more to do.
    flow->windowClosed();
    EXPECT_EQ(navigation.windowRequests(), 1);
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(WelcomePresentationTest, FailedSaveKeepsTheFlowOnItsLastStepAndSetupToDo)
{
    auto flow = open();
    QSignalSpy closes(flow.get(), &WelcomePresentation::closeRequested);
    walkToReady(*flow);
    {
        // The exclusive lock makes the finishing save fail.
        RawConnection blocker(folder.storeFile());
        ASSERT_TRUE(blocker.exec("BEGIN EXCLUSIVE"));
        flow->primaryAction();
        blocker.exec("ROLLBACK");
    }
    EXPECT_EQ(flow->step(), WelcomeStep::Ready);
    EXPECT_FALSE(flow->finishError().isEmpty());
    EXPECT_FALSE(flow->didFinish());
    EXPECT_FALSE(settings.hasCompletedSetup());
    EXPECT_EQ(navigation.windowRequests(), 0);
    EXPECT_EQ(closes.count(), 0);
    EXPECT_TRUE(stored().isEmpty());
    // The plan is kept, so the next press can store the same three reminders.
    EXPECT_EQ(flow->newReminderCount(), 3);

    // Once the store takes writes again, the same button finishes.
    flow->primaryAction();
    EXPECT_EQ(stored().size(), 3);
    EXPECT_TRUE(flow->finishError().isEmpty());
    EXPECT_TRUE(settings.hasCompletedSetup());
    EXPECT_EQ(navigation.requestedItem(), SidebarItem::WorkReminders);
    EXPECT_EQ(closes.count(), 1);
}

TEST_F(WelcomePresentationTest, PrivateCopiesFollowTheWorkReminders)
{
    auto flow = open();
    walkToReady(*flow);
    // Private copies double the plan to six, and the summary follows.
    flow->setIncludesPrivate(true);
    EXPECT_EQ(flow->newReminderCount(), 6);
    EXPECT_TRUE(flow->readySummary().startsWith(QStringLiteral("6 reminders \u00B7 ")));
    flow->primaryAction();
    EXPECT_EQ(stored(),
        (QStringList { "work Look away 9:00", "work Stand up and stretch 9:50", "work Drink water 9:30",
            "private Look away 9:00", "private Stand up and stretch 9:50", "private Drink water 9:30" }));
}

TEST_F(WelcomePresentationTest, ReopenedAfterSetupAddsOnlyTheStartersNotStoredAsWork)
{
    add(QStringLiteral("Look away"), ReminderKind::Work);
    add(QStringLiteral("Drink water"), ReminderKind::Private);
    settings.setHasCompletedSetup(true);
    auto flow = open();
    EXPECT_FALSE(flow->isFirstRun());

    // The stored Work "Look away" marks its row as added and keeps it ticked.
    const QVariantMap lookAway = flow->starterRows().at(0).toMap();
    EXPECT_TRUE(lookAway.value(QStringLiteral("isAdded")).toBool());
    EXPECT_TRUE(lookAway.value(QStringLiteral("isChecked")).toBool());
    // A Private reminder of a starter's title does not mark its row.
    EXPECT_FALSE(flow->starterRows().at(2).toMap().value(QStringLiteral("isAdded")).toBool());

    // Unticking an added row changes nothing: it stays ticked and its
    // Private copy is still made.
    flow->setStarterChecked(QStringLiteral("look-away"), false);
    flow->setIncludesPrivate(true);
    walkToReady(*flow);
    flow->primaryAction();
    // Four reminders are new: Work "Stand up and stretch" and "Drink water", and Private "Look
    // away" and "Stand up and stretch". Private "Drink water" is already stored, so it gets no
    // copy, and the two earlier reminders remain.
    EXPECT_EQ(stored(),
        (QStringList { "work Stand up and stretch 9:50", "work Drink water 9:30", "private Look away 9:00",
            "private Stand up and stretch 9:50", "work Look away 9:00", "private Drink water 9:00" }));
    // Finished, the main window is asked for although this is not a first run.
    EXPECT_EQ(navigation.windowRequests(), 1);
}

// setupDone is the setting before opening; closeInstead chooses a window close over skip;
// stepsWalked is how many primary actions come first; windowRequests is the expected number of
// main-window requests.
struct EndCase
{
    const char *name;
    bool setupDone;
    bool closeInstead;
    int stepsWalked;
    int windowRequests;
};

class WelcomeEnding : public testing::TestWithParam<EndCase>, protected WelcomeFlow
{
};

TEST_P(WelcomeEnding, SkippingOrClosingMarksSetupAndAddsNothing)
{
    const EndCase &c = GetParam();
    settings.setHasCompletedSetup(c.setupDone);
    auto flow = open();
    QSignalSpy closes(flow.get(), &WelcomePresentation::closeRequested);
    for (int i = 0; i < c.stepsWalked; ++i)
        flow->primaryAction();
    if (c.closeInstead)
        flow->windowClosed();
    else
        flow->skip();
    // Either ending marks setup done and stores nothing. The main window is requested only on a
    // first run, and then with no item.
    EXPECT_TRUE(settings.hasCompletedSetup());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(navigation.windowRequests(), c.windowRequests);
    EXPECT_EQ(navigation.requestedItem(), std::nullopt);
    // Only skip emits closeRequested; a window close needs no further close request.
    EXPECT_EQ(closes.count(), c.closeInstead ? 0 : 1);
    // Whatever runs second finds the flow over.
    flow->windowClosed();
    EXPECT_EQ(navigation.windowRequests(), c.windowRequests);
}

// Walking four steps reaches ready, so the third case shows that a close on the last step still
// stores nothing.
INSTANTIATE_TEST_SUITE_P(Table, WelcomeEnding,
    testing::Values(EndCase { "skip on a first run", false, false, 0, 1 },
        EndCase { "close on the hours step of a first run", false, true, 1, 1 },
        EndCase { "close on the ready step of a first run", false, true, 4, 1 },
        EndCase { "skip when reopened after setup", true, false, 0, 0 },
        EndCase { "close when reopened after setup", true, true, 2, 0 }),
    CaseName());

TEST_F(WelcomePresentationTest, StepsMoveOneAtATimeWithinTheFlow)
{
    auto flow = open();
    QSignalSpy changes(flow.get(), &WelcomePresentation::stepChanged);
    EXPECT_EQ(flow->stepLabel(), QStringLiteral("Step 1 of 5"));
    EXPECT_TRUE(flow->showsSkip());
    // Back from intro and moves outside the five steps do nothing and emit no stepChanged.
    flow->goBack();
    flow->go(-1);
    EXPECT_EQ(flow->step(), WelcomeStep::Intro);
    EXPECT_EQ(changes.count(), 0);
    flow->go(5);
    EXPECT_EQ(flow->step(), WelcomeStep::Intro);
    walkToReady(*flow);
    EXPECT_EQ(flow->stepLabel(), QStringLiteral("Step 5 of 5"));
    EXPECT_FALSE(flow->showsSkip());
    // go moves by the given number of steps, so from ready a move of 1 would leave the flow and is
    // ignored.
    flow->go(1);
    EXPECT_EQ(flow->step(), WelcomeStep::Ready);
    flow->goBack();
    EXPECT_EQ(flow->step(), WelcomeStep::Alerts);
    // Five changes: four moves forward and one back.
    EXPECT_EQ(changes.count(), 5);
}

TEST_F(WelcomePresentationTest, StarterRowsShowTheSixStartersAndFollowTheTicks)
{
    auto flow = open();
    QStringList ids;
    QStringList ticked;
    // Rows come in the order of the six starters, with the three suggested ones ticked.
    for (const QVariant &row : flow->starterRows()) {
        const QVariantMap map = row.toMap();
        ids << map.value(QStringLiteral("id")).toString();
        if (map.value(QStringLiteral("isChecked")).toBool())
            ticked << map.value(QStringLiteral("id")).toString();
    }
    EXPECT_EQ(ids,
        (QStringList { "look-away", "stand-up-stretch", "drink-water", "posture-check", "neck-rolls",
            "shoulder-rolls" }));
    EXPECT_EQ(ticked, (QStringList { "look-away", "stand-up-stretch", "drink-water" }));

    QSignalSpy rows(flow.get(), &WelcomePresentation::starterRowsChanged);
    QSignalSpy count(flow.get(), &WelcomePresentation::newReminderCountChanged);
    flow->setStarterChecked(QStringLiteral("stand-up-stretch"), false);
    EXPECT_EQ(flow->checked(), (QSet<QString> { "look-away", "drink-water" }));
    // Ticking an already ticked row again emits nothing, so two real changes give two signals of
    // each kind.
    flow->setStarterChecked(QStringLiteral("stand-up-stretch"), true);
    flow->setStarterChecked(QStringLiteral("stand-up-stretch"), true);
    EXPECT_EQ(flow->checked(), (QSet<QString> { "look-away", "stand-up-stretch", "drink-water" }));
    EXPECT_EQ(rows.count(), 2);
    EXPECT_EQ(count.count(), 2);

    // A template without a break timer shows its interval alone.
    EXPECT_EQ(flow->starterRows().at(2).toMap().value(QStringLiteral("detail")).toString(),
        QStringLiteral("Every hour"));
    EXPECT_TRUE(
        flow->starterRows().at(0).toMap().value(QStringLiteral("detail")).toString().endsWith(" break"));
}

TEST_F(WelcomePresentationTest, ReminderSavedElsewhereWhileOpenCountsAsExisting)
{
    auto flow = open();
    add(QStringLiteral("Drink water"), ReminderKind::Work);
    // The store save made elsewhere reaches the flow through the event loop, so events are
    // processed before the row is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(flow->starterRows().at(2).toMap().value(QStringLiteral("isAdded")).toBool());
    // The stored Work "Drink water" leaves two new reminders.
    EXPECT_EQ(flow->newReminderCount(), 2);
}

struct SummaryCase
{
    const char *name;
    int count;
    const char *countPart;
};

class WelcomeSummary : public testing::TestWithParam<SummaryCase>
{
};

TEST_P(WelcomeSummary, CountPartThenTheWorkingHours)
{
    // The expected times go through TimeOfDay::formatted, so the test follows whatever time format
    // it produces.
    EXPECT_EQ(WelcomePresentation::summary(GetParam().count, WorkingHours::standard()),
        QString::fromUtf8(GetParam().countPart) + QStringLiteral(" \u00B7 Mon\u2013Fri, ")
            + TimeOfDay({ 9, 0 }).formatted() + QChar(0x2013) + TimeOfDay({ 17, 0 }).formatted());
}

// Zero has its own wording, and every other count pluralises from two on.
INSTANTIATE_TEST_SUITE_P(Table, WelcomeSummary,
    testing::Values(SummaryCase { "none", 0, "No new reminders" }, SummaryCase { "one", 1, "1 reminder" },
        SummaryCase { "two", 2, "2 reminders" }, SummaryCase { "three", 3, "3 reminders" }),
    CaseName());

TEST_F(WelcomePresentationTest, HoursWarningWhenTheEndIsNotAfterTheStart)
{
    auto flow = open();
    QSignalSpy warnings(flow.get(), &WelcomePresentation::hoursWarningChanged);
    WorkingHours hours;
    // An end equal to the start already warns; one minute later it does not. Each of the two flips
    // emits one signal.
    hours.end = { 9, 0 };
    settings.setWorkingHours(hours);
    EXPECT_TRUE(flow->hoursWarning());
    hours.end = { 9, 1 };
    settings.setWorkingHours(hours);
    EXPECT_FALSE(flow->hoursWarning());
    EXPECT_EQ(warnings.count(), 2);
    // Starters follow the new start of the day.
    hours.start = { 8, 0 };
    hours.end = { 16, 0 };
    settings.setWorkingHours(hours);
    // The first planned item moves to the new 08:00 start with its zero offset.
    EXPECT_EQ(flow->plannedItems().first().start, (TimeOfDay { 8, 0 }));
}

TEST_F(WelcomePresentationTest, ReadyStepReadsAndWritesTheLoginItemEachTimeItShows)
{
    auto flow = open();
    walkToReady(*flow);
    EXPECT_FALSE(flow->launchesAtLogin());
    // Turning the login item on writes a desktop file into the temporary autostart folder.
    flow->setLaunchesAtLogin(true);
    EXPECT_TRUE(flow->launchesAtLogin());
    EXPECT_TRUE(QFile::exists(autostart + QStringLiteral("/zorvik.desktop")));
    EXPECT_FALSE(flow->loginNeedsApproval());

    // Removed behind the flow's back: coming back to the step reads it anew.
    flow->goBack();
    QFile::remove(autostart + QStringLiteral("/zorvik.desktop"));
    // Moving back to ready reads the login item again, so the removed file shows as off.
    flow->primaryAction();
    EXPECT_FALSE(flow->launchesAtLogin());
}

TEST_F(WelcomePresentationTest, WithoutModelReturnMovesOnAndNoPlannerShows)
{
    auto flow = open();
    // go(2) moves two steps, from intro to starters.
    flow->go(2);
    EXPECT_EQ(flow->step(), WelcomeStep::Starters);
    EXPECT_FALSE(flow->showsPlanner());
    EXPECT_TRUE(flow->returnMovesOn());
    EXPECT_TRUE(flow->canMove());
}

class WelcomePlannerTest : public testing::Test, protected WelcomeFlow
{
protected:
    // Null until the availability makes the fake model; the pointer also clears if that model is
    // destroyed.
    QPointer<FakeReminderIntelligence> model;
    IntelligenceAvailability availability { [](IntelligenceAvailability::Answer answer) {
                                               answer(LocalModelServer {
                                                   QUrl(QStringLiteral("http://127.0.0.1:8080/v1")),
                                                   QStringLiteral("test") });
                                           },
        [this](const LocalModelServer &) {
            auto made = std::make_unique<FakeReminderIntelligence>();
            model = made.get();
            return made;
        } };

    std::unique_ptr<WelcomePresentation> openWithModel()
    {
        WelcomePresentation::Dependencies dependencies;
        dependencies.settings = &settings;
        dependencies.navigation = &navigation;
        dependencies.context = &context;
        dependencies.clock = &clock;
        dependencies.timers = &clock;
        dependencies.intelligence = &availability;
        dependencies.makeLoginItem = [this] {
            return std::make_unique<LaunchAtLogin>(autostart, QStringLiteral("/usr/bin/zorvik"));
        };
        return std::make_unique<WelcomePresentation>(std::move(dependencies));
    }

    // A plan item that names a library template by id only.
    static RawPlanItem fromLibrary(const char *id)
    {
        RawPlanItem item;
        item.templateID = QString::fromLatin1(id);
        return item;
    }

    // Sends a request and answers it with items. The ASSERTs stop only this helper, not the
    // calling test. processEvents delivers the model's answer before the helper returns.
    void planAndAnswer(WelcomePresentation &flow, const QList<RawPlanItem> &items)
    {
        flow.planner()->setRequest(QStringLiteral("my eyes hurt and I forget to drink"));
        flow.plan();
        ASSERT_TRUE(flow.planner()->isPlanning());
        ASSERT_TRUE(model->answerPlan(items));
        QCoreApplication::processEvents();
    }
};

TEST_F(WelcomePlannerTest, ReturnSendsTheRequestOnTheStartersStepOnly)
{
    auto flow = openWithModel();
    // The model exists right after opening, so the flow asks the availability while it is being
    // built.
    ASSERT_TRUE(model);
    EXPECT_TRUE(flow->showsPlanner());
    EXPECT_TRUE(flow->returnMovesOn());
    flow->go(2);
    // On the starters step, Return sends the planner request instead of moving on.
    EXPECT_FALSE(flow->returnMovesOn());
    flow->warmUpPlanner();
    EXPECT_EQ(model->prepared(), QList<IntelligenceTask> { IntelligenceTask::Plan });
    // Moving one step on to alerts makes Return move on again.
    flow->go(1);
    EXPECT_TRUE(flow->returnMovesOn());
}

TEST_F(WelcomePlannerTest, WhilePlanningTheFlowCannotMove)
{
    auto flow = openWithModel();
    flow->go(2);
    flow->planner()->setRequest(QStringLiteral("stretch more"));
    flow->plan();
    EXPECT_FALSE(flow->canMove());
    // While planning, both the primary action and goBack are ignored.
    flow->primaryAction();
    flow->goBack();
    EXPECT_EQ(flow->step(), WelcomeStep::Starters);
    ASSERT_TRUE(model->answerPlan(IntelligenceError::Failed));
    QCoreApplication::processEvents();
    EXPECT_TRUE(flow->canMove());
    EXPECT_EQ(flow->planner()->phase(), PlannerModel::Phase::Failed);
    // A failed plan leaves the starters in use.
    EXPECT_EQ(flow->newReminderCount(), 3);
}

TEST_F(WelcomePlannerTest, FinishingWithAPlanStoresTheTickedItemsAndTheirPrivateCopies)
{
    add(QStringLiteral("Look away"), ReminderKind::Private);
    auto flow = openWithModel();
    flow->go(2);
    planAndAnswer(
        *flow, { fromLibrary("look-away"), fromLibrary("drink-water"), fromLibrary("posture-check") });
    ASSERT_EQ(flow->planner()->phase(), PlannerModel::Phase::Planned);
    EXPECT_EQ(flow->newReminderCount(), 3);
    // Unticks the third planned item, posture-check.
    flow->planner()->setChecked(flow->planner()->items().at(2).id(), false);
    flow->setIncludesPrivate(true);
    // The stored Private "Look away" gets no second copy.
    EXPECT_EQ(flow->newReminderCount(), 3);
    // Two steps on from starters is ready, where the primary action finishes.
    flow->go(2);
    flow->primaryAction();
    EXPECT_TRUE(settings.hasCompletedSetup());
    QStringList titles;
    for (const QString &line : stored())
        titles << line.section(QLatin1Char(' '), 0, -2);
    EXPECT_EQ(titles,
        (QStringList { "work Look away", "work Drink water", "private Drink water", "private Look away" }));
}

TEST_F(WelcomePlannerTest, ShowStartersInsteadBringsThePicksBack)
{
    auto flow = openWithModel();
    flow->go(2);
    // Neck rolls are ticked besides the three defaults before the plan replaces them.
    flow->setStarterChecked(QStringLiteral("neck-rolls"), true);
    planAndAnswer(*flow, { fromLibrary("drink-water") });
    EXPECT_EQ(flow->newReminderCount(), 1);
    // Going back to starters returns the planner to Idle but keeps its request, and the four
    // ticked starters count again.
    flow->showStarters();
    EXPECT_EQ(flow->planner()->phase(), PlannerModel::Phase::Idle);
    EXPECT_FALSE(flow->planner()->request().isEmpty());
    EXPECT_EQ(flow->newReminderCount(), 4);
    flow->go(2);
    flow->primaryAction();
    EXPECT_EQ(stored().size(), 4);
}
} // namespace
