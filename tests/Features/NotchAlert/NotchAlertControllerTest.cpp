/*
 * Tests NotchAlertController over a real store in a temporary folder, with fakes for the
 * scheduler, focus, live pill, panel and sounds. One ManualClock is passed as both of its clock
 * arguments, and advancing it drives all the controller's timing in these tests. Alerts come in
 * through fire, which presents upcoming items stamped with the clock's now. Answers go through
 * actions(), resolve or perform. committedEvents reads outcomes from the store file over a
 * separate SQLite connection, so a test sees only what was committed. Several tests change the
 * store behind the context's back to check what the controller keeps, drops or retries.
 */
#include "Features/NotchAlert/NotchAlertController.h"
#include "Support/NotchAlertFakes.h"

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Services/StoreWriteRetry.h"
#include "Support/LogCapture.h"
#include "Support/ManualClock.h"
#include "Support/SleepRecordingVfs.h"
#include "Support/TestTime.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace std::chrono_literals;
using Outcome = ReminderEvent::Outcome;
using Phase = NotchAlertPhase;

namespace {

// Unless the clock has been advanced, every fired alert has this fire date. Breaks started after
// shown() therefore begin at start + 500 ms.
const QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

class NotchAlertControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store, defaults file and controller all live in this directory, so it must be valid
        // before anything opens.
        ASSERT_TRUE(dir.isValid());
        StoreOpenError error;
        container = ModelContainer::open(dir.filePath(QStringLiteral("store")), &error);
        ASSERT_TRUE(container);
        defaults = std::make_unique<DefaultsStore>(dir.filePath(QStringLiteral("defaults.json")));
        settings = std::make_unique<AppSettings>(*defaults);
        controller
            = std::make_unique<NotchAlertController>(context(), *settings, clock, clock, sounds, &panel);
        controller->setScheduler(&scheduler);
        controller->setFocus(&focus);
        controller->setLive(&live);
        // The fake pill calls back into the controller when what it shows changes. The null check
        // covers a change that arrives after TearDown has reset the controller.
        live.onShowingChange = [this] {
            if (controller)
                controller->liveDidChange();
        };
    }
    void TearDown() override
    {
        // The controller goes first, and queued events are drained while the store and fakes it
        // used still exist.
        controller.reset();
        QCoreApplication::processEvents();
    }

    ModelContext &context() { return container->mainContext(); }

    qint64 addReminder(const QString &title, std::optional<int> breakSeconds = std::nullopt)
    {
        // The reminder is saved, and events are processed so the store's save notifications reach
        // the controller before the test goes on. The store's id is returned.
        Reminder *reminder = context().insert(std::make_unique<Reminder>(
            ReminderKind::Work, title, QString(), TimeOfDay { 9, 0 }, 30, breakSeconds, true, start));
        EXPECT_TRUE(context().save());
        QCoreApplication::processEvents();
        return reminder->id();
    }

    static ReminderUpcomingItem item(qint64 id, const QString &title = QStringLiteral("Stretch"))
    {
        // A minimal upcoming item: no duration, figure, kept reason or missed time unless a test
        // sets them.
        ReminderUpcomingItem item;
        item.id = id;
        item.title = title;
        item.systemImage = QStringLiteral("figure.walk");
        return item;
    }
    void fire(QList<ReminderUpcomingItem> items) { controller->present({ items, clock.now() }); }

    // Outcomes as committed in the store file, read through a connection of
    // its own: what survives a crash right after the call.
    QList<QPair<qint64, QString>> committedEvents()
    {
        QList<QPair<qint64, QString>> rows;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(container->storeFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT reminderId, outcomeRaw FROM reminder_events ORDER BY id", -1, &statement, nullptr);
        // Rows come back in insertion order, so a list compares the order of answers as well as
        // the answers.
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.append({ sqlite3_column_int64(statement, 0),
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1))) });
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    void shown() { clock.advance(500ms); } // the grow has ended

    QTemporaryDir dir;
    ManualClock clock { start };
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<DefaultsStore> defaults;
    std::unique_ptr<AppSettings> settings;
    FakeScheduler scheduler;
    FakeFocus focus;
    FakeLive live;
    FakePanel panel;
    FakeSounds sounds;
    std::unique_ptr<NotchAlertController> controller;
};

QPair<qint64, QString> event(qint64 id, const char *outcome)
{
    return { id, QString::fromLatin1(outcome) };
}

TEST_F(NotchAlertControllerTest, SecondFiringOfTheReminderOnScreenIsDroppedAndRecordedExpired)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    fire({ item(a) });
    const QUuid shownId = controller->queue().current->id;
    clock.advance(10s);
    // The second firing of a is recorded expired, and the alert on screen stays the same one.
    fire({ item(a) });

    EXPECT_EQ(controller->queue().current->id, shownId);
    EXPECT_TRUE(controller->queue().waiting.isEmpty());
    EXPECT_EQ(committedEvents(), (QList { event(a, "expired") }));
}

TEST_F(NotchAlertControllerTest, WaitingAlertOfTheSameReminderIsReplacedAndTheOldOneRecordedExpired)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    const qint64 c = addReminder(QStringLiteral("Eyes"));
    fire({ item(a), item(b, QStringLiteral("Water")), item(c, QStringLiteral("Eyes")) });
    clock.advance(1s);
    // The waiting b is replaced by its newer copy at the end, behind c, and the old copy is
    // recorded expired. That leaves two waiting.
    fire({ item(b, QStringLiteral("Water, again")) });

    ASSERT_EQ(controller->queue().waiting.size(), 2);
    EXPECT_EQ(controller->queue().waiting[0].source.reminderId, c);
    EXPECT_EQ(controller->queue().waiting[1].title, QStringLiteral("Water, again"));
    EXPECT_EQ(committedEvents(), (QList { event(b, "expired") }));
    EXPECT_EQ(controller->model().content()->queuedCount, 2);
}

TEST_F(NotchAlertControllerTest, FocusAlertsJumpTheQueueAndAreNeverRecorded)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    fire({ item(a), item(b) });
    // The focus alert jumps ahead of the waiting b.
    controller->presentFocusAlert(FocusAlert::focusEnded(start.addSecs(300), 5, false));
    EXPECT_TRUE(controller->queue().waiting.first().source.isFocus());
    shown();

    // Skipping a brings the focus alert on screen. Focus alerts never reach the store, so only a's
    // skip is committed.
    controller->resolve(Outcome::Skipped);
    ASSERT_TRUE(controller->queue().current->source.isFocus());
    shown();
    EXPECT_EQ(controller->model().content()->title, QStringLiteral("Focus done"));
    EXPECT_EQ(controller->model().content()->detail,
        QStringLiteral("Time for a 5 min break. Step away from the screen."));

    // A new focus alert replaces the one on screen at once.
    controller->presentFocusAlert(FocusAlert::breakEnded());
    EXPECT_EQ(controller->queue().current->source.focus, FocusAlert::breakEnded());

    // Starting focus passes the action to the focus fake and moves on to b.
    controller->perform(FocusAlertAction::StartFocus);
    EXPECT_EQ(focus.calls, QStringList { QStringLiteral("startNextFocus") });
    EXPECT_EQ(controller->queue().current->source.reminderId, b);
    EXPECT_EQ(committedEvents(), (QList { event(a, "skipped") }));
}

TEST_F(NotchAlertControllerTest, AutoHideCountsOnlyWhileThePointerIsOutsideThenRecordsExpired)
{
    settings->setAlertAutoHide(AlertAutoHide::After10Seconds);
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    // While the pointer is inside, five minutes pass without the 10 s auto-hide counting.
    panel.inside = true;
    fire({ item(a) });
    clock.advance(5min);
    EXPECT_TRUE(controller->queue().current.has_value());
    EXPECT_TRUE(committedEvents().isEmpty());

    panel.movePointer(false);
    // The countdown starts when the pointer leaves: at 9.75 s the alert is still there, and at 10
    // s it is gone and recorded expired.
    clock.advance(9750ms);
    EXPECT_TRUE(controller->queue().current.has_value());
    clock.advance(250ms);
    EXPECT_FALSE(controller->queue().current.has_value());
    EXPECT_EQ(committedEvents(), (QList { event(a, "expired") }));
    // The hide animation ends within two seconds, after which the panel is hidden.
    clock.advance(2s);
    EXPECT_EQ(controller->model().phase(), Phase::Hidden);
    EXPECT_FALSE(panel.visible);
}

TEST_F(NotchAlertControllerTest, StaleWaitingAlertsDropOutEvenWhenAlertsNeverHide)
{
    settings->setAlertAutoHide(AlertAutoHide::Never);
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    fire({ item(a), item(b) });
    // b has waited exactly 300 s and is kept. One second later it is stale and recorded expired,
    // while a on screen is never dropped.
    clock.advance(300s);
    EXPECT_EQ(controller->queue().waiting.size(), 1);
    clock.advance(1s);
    EXPECT_TRUE(controller->queue().waiting.isEmpty());
    EXPECT_EQ(committedEvents(), (QList { event(b, "expired") }));
    EXPECT_EQ(controller->queue().current->source.reminderId, a);
}

TEST_F(NotchAlertControllerTest, SnoozeRecordsAndAsksTheSchedulerToBringItBack)
{
    // The 10 minutes set here reach the scheduler as 600 s.
    settings->setSnoozeMinutes(10);
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    fire({ item(a) });
    shown();
    controller->actions().snooze();

    ASSERT_EQ(scheduler.snoozed.size(), 1);
    EXPECT_EQ(scheduler.snoozed[0].first, a);
    EXPECT_EQ(scheduler.snoozed[0].second, 600s);
    EXPECT_EQ(committedEvents(), (QList { event(a, "snoozed") }));
}

TEST_F(NotchAlertControllerTest, DoneShowsTheCompletionThenTheNextAlert)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    fire({ item(a), item(b, QStringLiteral("Water")) });
    shown();
    controller->actions().done();
    // The completion message shows for 750 ms before the next alert replaces it.
    EXPECT_EQ(controller->model().phase(), Phase::Done);
    EXPECT_EQ(controller->model().completionMessage(), QStringLiteral("Nice work!"));
    clock.advance(750ms);
    EXPECT_EQ(controller->model().content()->title, QStringLiteral("Water"));
    EXPECT_EQ(committedEvents(), (QList { event(a, "done") }));
}

TEST_F(NotchAlertControllerTest, TimedBreakCountsAsDoneAtItsEndEvenAcrossASuspend)
{
    const qint64 a = addReminder(QStringLiteral("Breathe"), 30);
    ReminderUpcomingItem breathe = item(a, QStringLiteral("Breathe"));
    breathe.durationSeconds = 30;
    breathe.animation = ExerciseAnimation::DeepBreaths;
    fire({ breathe });
    shown();
    controller->actions().start();
    // The break starts when the card has grown, at start + 500 ms, and ends 30 s later.
    EXPECT_EQ(controller->model().content()->breakEndsAt, start.addMSecs(500).addSecs(30));
    clock.advance(5s);
    // At 5 s into the break nothing is recorded yet.
    EXPECT_FALSE(controller->isBreakInPill()) << "a short break with a figure stays in the card";
    EXPECT_TRUE(committedEvents().isEmpty());

    // The machine sleeps through the end: the break ends on waking.
    clock.advance(20min);
    EXPECT_EQ(committedEvents(), (QList { event(a, "done") }));
    EXPECT_EQ(sounds.played, QStringList { QStringLiteral("Glass") });
}

TEST_F(NotchAlertControllerTest, TimedBreakStoppedInThePillCountsAsSkipped)
{
    const qint64 a = addReminder(QStringLiteral("Walk"), 300);
    ReminderUpcomingItem walk = item(a, QStringLiteral("Walk"));
    walk.durationSeconds = 300;
    fire({ walk });
    shown();
    controller->actions().start();
    // A 300 s break without a figure moves to the pill 1.5 s after it starts.
    clock.advance(1500ms);
    ASSERT_TRUE(controller->isBreakInPill());
    ASSERT_TRUE(live.microBreak.has_value());
    EXPECT_EQ(live.microBreak->endsAt, start.addMSecs(500).addSecs(300));

    // The pill's Stop.
    controller->resolve(Outcome::Skipped);
    EXPECT_FALSE(live.microBreak.has_value());
    EXPECT_EQ(committedEvents(), (QList { event(a, "skipped") }));
    // The break was already settled as skipped, so no chime plays when its end time passes.
    clock.advance(10min);
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(NotchAlertControllerTest, GoingAwayHandsEveryReminderAlertBackAndRecordsNothing)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    fire({ item(a), item(b) });
    // The sample is not a reminder alert, so it is dropped rather than handed back. Only the two
    // reminders reach the scheduler.
    controller->presentSample(
        { QStringLiteral("Sample"), QString(), std::nullopt, std::nullopt, std::nullopt });
    shown();
    // Going away records nothing and hands the alerts to the scheduler, which brings them back
    // later.
    controller->userWentAway();

    ASSERT_EQ(scheduler.keptAfterAway.size(), 1);
    const QList<ReminderUpcomingItem> items = scheduler.keptAfterAway[0];
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, a);
    EXPECT_EQ(items[1].id, b);
    EXPECT_EQ(items[0].missedAt, start) << "the due time travels with it";
    EXPECT_TRUE(controller->queue().isEmpty());
    clock.advance(2s);
    EXPECT_TRUE(committedEvents().isEmpty());
    EXPECT_EQ(controller->model().phase(), Phase::Hidden);
}

TEST_F(NotchAlertControllerTest, GoingAwayDuringABreakHandsBackOnlyTheWaitingAlerts)
{
    const qint64 a = addReminder(QStringLiteral("Breathe"), 30);
    const qint64 b = addReminder(QStringLiteral("Water"));
    ReminderUpcomingItem breathe = item(a);
    breathe.durationSeconds = 30;
    fire({ breathe, item(b) });
    shown();
    controller->actions().start();
    // The running break stays on screen, and only the waiting b is handed back.
    controller->userWentAway();
    ASSERT_EQ(scheduler.keptAfterAway.size(), 1);
    EXPECT_EQ(scheduler.keptAfterAway[0].size(), 1);
    EXPECT_EQ(scheduler.keptAfterAway[0][0].id, b);
    EXPECT_EQ(controller->queue().current->source.reminderId, a);
}

TEST_F(NotchAlertControllerTest, GettingBusyHandsBackTheWaitingAlertsOnly)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    fire({ item(a), item(b) });
    // The scheduler receives the waiting b together with the reason it was held. The alert on
    // screen stays.
    controller->userGotBusy(Presence::Busy::Call);

    ASSERT_EQ(scheduler.keptWhileBusy.size(), 1);
    EXPECT_EQ(scheduler.keptWhileBusy[0].second, Presence::Busy::Call);
    ASSERT_EQ(scheduler.keptWhileBusy[0].first.size(), 1);
    EXPECT_EQ(scheduler.keptWhileBusy[0].first[0].id, b);
    EXPECT_EQ(controller->queue().current->source.reminderId, a);

    controller->userGotBusy(Presence::Busy::Presentation);
    // With nothing waiting, the second call does not reach the scheduler at all.
    EXPECT_EQ(scheduler.keptWhileBusy.size(), 1) << "nothing waits, nothing is handed back";
}

TEST_F(NotchAlertControllerTest, StoreRefreshArrivesQueuedAfterTheAnswerHasReturned)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    fire({ item(a), item(b) });
    shown();
    context().findReminder(b)->setIsOn(false); // unsaved: the answer's commit carries it
    controller->resolve(Outcome::Skipped);

    // The answer ran to its end: b became current although it is now off.
    EXPECT_EQ(controller->queue().current->source.reminderId, b);
    EXPECT_FALSE(context().hasChanges());
    // The store's change notice is delivered as a queued event, so only after processing does the
    // turned-off b leave the screen.
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->queue().current.has_value()) << "the queued refresh took it away";
    EXPECT_EQ(committedEvents(), (QList { event(a, "skipped") }));
}

TEST_F(NotchAlertControllerTest, EditedReminderShowsItsNewTitleInPlace)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    fire({ item(a) });
    shown();
    // The title change is saved, and processing the queued notice updates the card in place
    // without restarting the alert.
    context().findReminder(a)->setTitle(QStringLiteral("Stretch your legs"));
    ASSERT_TRUE(context().save());
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->model().content()->title, QStringLiteral("Stretch your legs"));
    EXPECT_EQ(controller->model().phase(), Phase::Expanded);
}

TEST_F(NotchAlertControllerTest, FailedStoreReadKeepsTheAlertWhileADeletedReminderRemovesIt)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    // A reminder the context has never loaded, so the refresh must read it.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(container->storeFilePath().toUtf8().constData(), &db), SQLITE_OK);
    // The row is inserted over a separate connection, so the context has never loaded it and a
    // refresh has to read it from the file.
    ASSERT_EQ(sqlite3_exec(db,
                  "INSERT INTO reminders (kindRaw, title, details, startHour, startMinute, intervalMinutes, "
                  "isOn, createdAt) VALUES ('work', 'Water', '', 9, 0, 30, 1, 0)",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    const qint64 b = sqlite3_last_insert_rowid(db);
    fire({ item(a), item(b) });

    // Renaming the table makes the refresh's read fail. didSave is emitted by hand to trigger that
    // refresh.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE reminders RENAME TO reminders_away", nullptr, nullptr, nullptr),
        SQLITE_OK);
    emit context().didSave();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->queue().waiting.size(), 1) << "an unreadable reminder is not a deleted one";

    // With the table back and b's row deleted, the next refresh finds b gone and drops it without
    // recording anything.
    ASSERT_EQ(sqlite3_exec(db,
                  "ALTER TABLE reminders_away RENAME TO reminders; DELETE FROM reminders WHERE id = "
                      + QByteArray::number(b),
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    emit context().didSave();
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->queue().waiting.isEmpty());
    EXPECT_TRUE(committedEvents().isEmpty()) << "a deleted reminder leaves without a record";
}

TEST_F(NotchAlertControllerTest, AnswerWhileTheReminderCannotBeReadIsRecordedFromTheAlert)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(container->storeFilePath().toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                  "INSERT INTO reminders (kindRaw, title, details, startHour, startMinute, intervalMinutes, "
                  "isOn, createdAt) VALUES ('private', 'Water', '', 9, 0, 30, 1, 0)",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The reminder is inserted behind the context, and its table is renamed before the answer, so
    // the answer can only be built from the alert's own fields.
    ReminderUpcomingItem water = item(sqlite3_last_insert_rowid(db), QStringLiteral("Water"));
    water.kind = ReminderKind::Private;
    const QDateTime firedAt = clock.now();
    fire({ water });
    shown();
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE reminders RENAME TO reminders_away", nullptr, nullptr, nullptr),
        SQLITE_OK);

    controller->actions().done();

    sqlite3_stmt *row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                  "SELECT reminderTitle, kindRaw, outcomeRaw, fireDate, respondedAt FROM reminder_events", -1,
                  &row, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW) << "the answer is lost";
    const auto text = [row](int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)));
    };
    EXPECT_EQ(text(0), QStringLiteral("Water"));
    EXPECT_EQ(text(1), QStringLiteral("private"));
    EXPECT_EQ(text(2), QStringLiteral("done"));
    // Both times are stored as milliseconds since the epoch: the fire date is the moment of fire,
    // and the answer time is the clock after shown().
    EXPECT_EQ(sqlite3_column_int64(row, 3), firedAt.toMSecsSinceEpoch());
    EXPECT_EQ(sqlite3_column_int64(row, 4), clock.now().toMSecsSinceEpoch());
    EXPECT_EQ(sqlite3_step(row), SQLITE_DONE);
    sqlite3_finalize(row);
    sqlite3_close(db);
}

TEST_F(NotchAlertControllerTest, HadBreakRecordsBreakTakenAndRemembersTheChoice)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    ReminderUpcomingItem held = item(a);
    held.keptReason = KeptReason::Away;
    // An alert held while away with a missed time offers the had-a-break answer.
    held.missedAt = start.addSecs(-600);
    fire({ held });
    shown();
    EXPECT_TRUE(controller->model().content()->offersHadBreak);
    controller->actions().hadBreak();
    EXPECT_EQ(controller->model().completionMessage(), QStringLiteral("Got it \u00B7 break counted"));
    // The answer records breakTaken under the missed time rather than the fire time. It also saves
    // the reminder's skip-when-away choice, leaving the context with no unsaved changes.
    EXPECT_EQ(context().findReminder(a)->skipsWhenAwayChoice(), true);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(committedEvents(), (QList { event(a, "breakTaken") }));
    EXPECT_EQ(context().fetchEvents().first().fireDate, start.addSecs(-600));
}

TEST_F(NotchAlertControllerTest, DismissAllRecordsEveryReminderAlertExpired)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    fire({ item(a), item(b) });
    // dismissAll records every reminder alert as expired in queue order, a before b. The focus
    // alert leaves no record.
    controller->presentFocusAlert(FocusAlert::breakEnded());
    controller->dismissAll();
    EXPECT_TRUE(controller->queue().isEmpty());
    EXPECT_EQ(committedEvents(), (QList { event(a, "expired"), event(b, "expired") }));
}

TEST_F(NotchAlertControllerTest, AlertCoversThePillRestingOnItsScreenAndUncoversItWhenHidden)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    // The fake pill shows something on this screen, so the alert rests at the pill's width and
    // covers it. An expanded pill is first shrunk once and its hover cancelled once.
    live.showsOther = true;
    fire({ item(a) });
    EXPECT_EQ(controller->model().restingWidth(), FakeLive::pillWidth);
    EXPECT_TRUE(live.covered);
    EXPECT_EQ(live.shrinks, 1) << "an expanded pill goes back to its pill first";
    EXPECT_EQ(live.hoverCancels, 1);

    shown();
    controller->actions().skip();
    // About a second after the skip the panel has hidden and the pill is uncovered again.
    clock.advance(1s);
    EXPECT_EQ(controller->model().phase(), Phase::Hidden);
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(live.covered);

    // On a screen without the pill, the pill is neither shrunk nor covered.
    panel.placement = { QStringLiteral("external"), false };
    fire({ item(b) });
    EXPECT_EQ(controller->model().restingWidth(), std::nullopt);
    EXPECT_FALSE(controller->model().hasNotch());
    EXPECT_FALSE(live.covered);
    EXPECT_EQ(live.shrinks, 1);
}

TEST_F(NotchAlertControllerTest, BreakMovedToThePillComesBackToTheCardWithTheSameEnd)
{
    const qint64 a = addReminder(QStringLiteral("Walk"), 300);
    ReminderUpcomingItem walk = item(a, QStringLiteral("Walk"));
    walk.durationSeconds = 300;
    fire({ walk });
    shown();
    controller->actions().start();
    // The break ends 300 s after it starts at start + 500 ms. Every move between card and pill
    // keeps this same end.
    const QDateTime end = start.addMSecs(500).addSecs(300);
    EXPECT_TRUE(controller->model().content()->canHideInPill);
    clock.advance(1500ms);
    ASSERT_TRUE(controller->isBreakInPill());
    // About a second after the move, the card has hidden and left the pill showing the break
    // uncovered.
    clock.advance(1s);
    EXPECT_EQ(controller->model().phase(), Phase::Hidden) << "the card made way for the pill";
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(live.covered) << "the pill shows the break uncovered";

    // The pill is clicked.
    controller->showBreakInCard();
    EXPECT_FALSE(controller->isBreakInPill());
    EXPECT_FALSE(live.microBreak.has_value());
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(controller->model().content()->breakEndsAt, end);
    clock.advance(1min);
    EXPECT_FALSE(controller->isBreakInPill()) << "it goes back only when asked";
    EXPECT_EQ(controller->model().phase(), Phase::Expanded);

    // Asked explicitly, the break moves to the pill at once, with no 1.5 s wait.
    controller->actions().hideInPill();
    ASSERT_TRUE(controller->isBreakInPill());
    EXPECT_EQ(live.microBreak->endsAt, end);

    // The pill stops showing it: back to the card, still counting to the same end.
    live.microBreak.reset();
    // When the pill stops showing the break, the controller notices through liveDidChange and puts
    // the break back in the card.
    controller->liveDidChange();
    EXPECT_FALSE(controller->isBreakInPill());
    clock.advance(1s);
    EXPECT_EQ(controller->model().content()->breakEndsAt, end);
    EXPECT_TRUE(controller->model().isInteractive());
    EXPECT_TRUE(committedEvents().isEmpty());
    // Nothing is recorded until the end time, which is then recorded done.
    clock.advanceTo(end);
    EXPECT_EQ(committedEvents(), (QList { event(a, "done") }));
}

TEST_F(NotchAlertControllerTest, CompactBreakGoesStraightToThePillAndEndsWithTheCompletionThenTheNextAlert)
{
    // With the compact style, starting the break moves it to the pill at once, even with a figure
    // that would keep it in a full card.
    settings->setAlertStyle(AlertStyle::Compact);
    settings->setAlertAutoHide(AlertAutoHide::After10Seconds);
    const qint64 a = addReminder(QStringLiteral("Breathe"), 30);
    const qint64 b = addReminder(QStringLiteral("Water"));
    ReminderUpcomingItem breathe = item(a, QStringLiteral("Breathe"));
    breathe.durationSeconds = 30;
    breathe.animation = ExerciseAnimation::DeepBreaths; // would stay in a full card
    fire({ breathe, item(b, QStringLiteral("Water")) });
    shown();
    controller->actions().start();
    EXPECT_TRUE(controller->isBreakInPill()) << "no wait before the move";
    ASSERT_TRUE(live.microBreak.has_value());
    EXPECT_EQ(live.microBreak->title, QStringLiteral("Breathe"));
    EXPECT_EQ(live.microBreak->duration, 30);

    // At the break's end the chime plays, the break is recorded done, and the panel reappears
    // showing the completion for Breathe.
    clock.advanceTo(start.addMSecs(500).addSecs(30));
    EXPECT_EQ(sounds.played, QStringList { QStringLiteral("Glass") });
    EXPECT_EQ(committedEvents(), (QList { event(a, "done") }));
    EXPECT_FALSE(live.microBreak.has_value());
    EXPECT_EQ(controller->model().phase(), Phase::Done);
    EXPECT_EQ(controller->model().content()->title, QStringLiteral("Breathe"));
    EXPECT_TRUE(panel.visible);

    clock.advance(750ms);
    EXPECT_EQ(controller->model().content()->title, QStringLiteral("Water"));
    // Water's own 10 s auto-hide starts once it shows, and it is recorded expired when that
    // countdown runs out.
    clock.advance(10s);
    EXPECT_EQ(committedEvents(), (QList { event(a, "done"), event(b, "expired") }))
        << "the next alert got its own countdown";
}

} // namespace

TEST_F(NotchAlertControllerTest, ScreenChangeWhileAnAlertShowsPlacesItAgainButNotWhileHidden)
{
    fire({ item(addReminder(QStringLiteral("Stretch"))) });
    shown();
    // Each placement the fake panel makes is counted, so one new screen measure adds exactly one.
    const int before = panel.placements;
    // A new resolution: the alert is measured again on the screen it is on.
    panel.placement = AlertPlacement { QStringLiteral("external"), false };
    controller->screensDidChange();
    EXPECT_EQ(panel.placements, before + 1);
    EXPECT_FALSE(controller->model().hasNotch());

    // Once the panel has hidden after dismissAll, a screen change places nothing.
    controller->dismissAll();
    clock.advance(2s);
    ASSERT_EQ(controller->model().phase(), Phase::Hidden);
    controller->screensDidChange();
    EXPECT_EQ(panel.placements, before + 1);
}

// Each refused answer ends its transaction: the next answer is tried (and
// logged) on its own, nothing is left holding the store, and an unrelated
// edit saves on its first try.
TEST_F(NotchAlertControllerTest, RefusedAnswerLeavesNoTransactionBehind)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    const qint64 b = addReminder(QStringLiteral("Water"));
    const qint64 c = addReminder(QStringLiteral("Eyes"));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(container->storeFilePath().toUtf8().constData(), &db), SQLITE_OK);
    // The trigger aborts every insert into reminder_events, so each answer is refused by the
    // store.
    ASSERT_EQ(
        sqlite3_exec(db,
            "CREATE TRIGGER refuse BEFORE INSERT ON reminder_events BEGIN SELECT RAISE(ABORT, 'no'); END;",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    LogCapture log;

    for (const qint64 id : { a, b }) {
        fire({ item(id) });
        shown();
        controller->actions().done();
        clock.advance(750ms);
        // The refused answer is not left pending in the context.
        EXPECT_FALSE(context().hasChanges());
    }
    // Each refusal is logged on its own, one line per answer.
    EXPECT_EQ(log.count(QStringLiteral("answer refused by the store")), 2)
        << log.lines.join('\n').toStdString();

    // Another connection can write: nothing holds the store.
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr), SQLITE_OK);
    // An unrelated edit saves on its first try, and the separate connection then reads it as
    // committed.
    context().findReminder(c)->setIsOn(false);
    EXPECT_TRUE(context().save()) << context().lastError().toStdString();
    sqlite3_stmt *row = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT isOn FROM reminders WHERE id = ?", -1, &row, nullptr), SQLITE_OK);
    sqlite3_bind_int64(row, 1, c);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 0);
    sqlite3_finalize(row);
    sqlite3_close(db);
    EXPECT_TRUE(committedEvents().isEmpty());
}

namespace {

// RecordingSleeps comes first among the bases, so it is built before the store fixture and
// destroyed after it. Its sleeps.takeMs() tells how long an answer waited for the lock.
class NotchAlertControllerLockedStoreTest : public RecordingSleeps, public NotchAlertControllerTest
{
};

} // namespace

// While another process holds the store's write lock, an answer waits for it
// only a moment, is kept in memory where every read finds it, and is written
// by the retry timer once the lock is gone.
TEST_F(NotchAlertControllerLockedStoreTest, AnswerWhileTheStoreIsHeldElsewhereIsKeptAndWrittenLater)
{
    const qint64 a = addReminder(QStringLiteral("Stretch"));
    StoreWriteRetry retry(context(), clock);
    sqlite3 *blocker = nullptr;
    ASSERT_EQ(sqlite3_open(container->storeFilePath().toUtf8().constData(), &blocker), SQLITE_OK);
    // The exclusive transaction holds the store's write lock from another connection until the
    // rollback below.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Sleeps taken while setting up are cleared, so the next reading counts only the answer's
    // wait.
    sleeps.takeMs();

    fire({ item(a) });
    shown();
    controller->actions().done();

    // The answer waits at most 50 ms for the lock, then is kept in memory. Fetches of events and
    // stats records still find it, while writesFailing reports the failed write.
    EXPECT_LE(sleeps.takeMs(), 50);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_TRUE(context().writesFailing());
    ASSERT_EQ(context().fetchEvents().size(), 1);
    EXPECT_EQ(context().fetchStatsRecords().size(), 1);

    clock.advance(StoreWriteRetry::interval); // still held: kept, again briefly
    EXPECT_LE(sleeps.takeMs(), 50);
    // The kept answer is still the one unsaved change, and nothing has reached the file.
    EXPECT_EQ(context().unsavedCount(), 1);
    EXPECT_TRUE(committedEvents().isEmpty());

    ASSERT_EQ(sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(blocker);
    // With the lock released, the next retry commits the answer once. No duplicate is left in
    // memory.
    clock.advance(StoreWriteRetry::interval);
    EXPECT_FALSE(context().writesFailing());
    EXPECT_EQ(committedEvents(), (QList { event(a, "done") }));
    EXPECT_EQ(context().fetchEvents().size(), 1);
}
