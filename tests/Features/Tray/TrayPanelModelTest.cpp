/*
 * Tests the tray panel model over a real scheduler driven by the fixture's manual clock. It covers
 * the pause choices, the reminder card, the focus card and ring, and the "today" block of answers,
 * beads and streak. The fixture builds the panel lazily on the first panel() call, so a test must
 * add reminders and set withFocus before that call. answer() inserts an event and saves it, and
 * that store save is what a shown panel reacts to. The today block reads the store only while
 * setShown(true) holds, and a helper makes early answer rows fail to read so a failed streak read
 * can be checked.
 */
#include "Features/Tray/TrayPanelModel.h"
#include "Platform/SystemSoundPlaying.h"
#include "Services/AppNavigation.h"
#include "Services/FocusTimer.h"
#include "Services/SchedulerFixture.h"

#include <QSignalSpy>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Sound player handed to the focus timer platform; it plays nothing and returns true for every
// sound.
class SilentSounds final : public SystemSoundPlaying
{
public:
    bool play(const QString &) override { return true; }
};

// The panel over a real scheduler on the manual clock, on Tuesday 16 June 2026
// in Berlin, with one Eye break every 30 minutes from 09:00.
class TrayPanelModelTest : public SchedulerFixture
{
protected:
    // Builds the panel only once. started() runs first, and withFocus is read only here, so the
    // FocusTimer exists only if the flag was set before the first call. The zone and time lambdas
    // capture this, so they read the fixture's current zone and clock.now() at each call rather
    // than at construction. The clock fills both of the last two source slots.
    TrayPanelModel &panel()
    {
        if (!m_panel) {
            started();
            if (withFocus) {
                // The presence callback below always reports present, so the focus timer never
                // sees the user as away.
                FocusTimerPlatform platform { clock, clock, sounds, &watcher };
                focus = std::make_unique<FocusTimer>(
                    settings, context(), scheduler(), platform, [] { return Presence::present(); });
            }
            m_panel = std::make_unique<TrayPanelModel>(
                TrayPanelModel::Sources { settings, scheduler(), navigation, context(), focus.get(),
                    [this] { return zone; }, [this] { return clock.now(); }, &clock, &clock });
        }
        return *m_panel;
    }

    // Records an answer to the alert of `reminder` at `fireDate`.
    void answer(const Reminder &reminder, const QDateTime &fireDate, ReminderEvent::Outcome outcome)
    {
        // The response is stamped 20 seconds after the fire date, so an answer to the 09:00 alert
        // reads as answered at 09:00:20. save() is needed because a shown panel follows store
        // saves, not bare inserts.
        ReminderEvent event = ReminderEvent::make(reminder, fireDate, outcome, fireDate.addSecs(20));
        context().insert(event);
        save();
    }

    AppNavigation navigation;
    SilentSounds sounds;
    // Must be set before the first panel() call; after that it has no effect.
    bool withFocus = false;
    std::unique_ptr<FocusTimer> focus;
    // Null until the first panel() call.
    std::unique_ptr<TrayPanelModel> m_panel;
};

TEST_F(TrayPanelModelTest, APauseChoiceClosesThePanelAndPausesFromTheMomentOfChoice)
{
    add(ReminderRecipe(QStringLiteral("Eye break")));
    clock.advanceTo(at(8, 20, 30));
    QSignalSpy closed(&panel(), &TrayPanelModel::closeRequested);
    EXPECT_FALSE(panel().isPaused());

    // Choice 1 is one hour from the moment of choice, not from a rounded minute: 08:20:30 pauses
    // until 09:20:30.
    panel().pauseFor(1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(scheduler().pausedUntil(), at(9, 20, 30));
    EXPECT_TRUE(panel().isPaused());
    EXPECT_EQ(panel().cardKind(), QStringLiteral("pause"));
    EXPECT_EQ(panel().cardSubtitle(), QStringLiteral("1h 0m left"));
    // A full ring right as the pause begins, since none of the hour has passed.
    EXPECT_DOUBLE_EQ(panel().cardProgress(), 1.0);

    // Resuming leaves the panel open and offers the pause again.
    panel().resume();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(panel().isPaused());
    EXPECT_EQ(panel().cardKind(), QStringLiteral("next"));
}

TEST_F(TrayPanelModelTest, PauseUntilTomorrowEndsAtMidnightAndSaysSo)
{
    clock.advanceTo(at(23, 59));
    // Choice 3 pauses until the next midnight; from 23:59 that is one minute away, hence "1m
    // left".
    panel().pauseFor(3);
    EXPECT_EQ(scheduler().pausedUntil(), wall(zone, 2026, 6, 17));
    EXPECT_EQ(panel().cardTitle(), QStringLiteral("Paused until tomorrow"));
    EXPECT_EQ(panel().cardSubtitle(), QStringLiteral("1m left"));
}

TEST_F(TrayPanelModelTest, ChoicesOutsideTheMenuDoNothing)
{
    QSignalSpy closed(&panel(), &TrayPanelModel::closeRequested);
    // 4 and -1 lie outside the pause menu and 2 outside the feedback menu, so none of them pauses
    // the scheduler or emits closeRequested.
    panel().pauseFor(4);
    panel().pauseFor(-1);
    panel().sendFeedback(2);
    EXPECT_FALSE(scheduler().isPaused());
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(TrayPanelModelTest, NextReminderCardOpensItsScreen)
{
    add(ReminderRecipe(QStringLiteral("Eye break")));
    EXPECT_EQ(panel().cardKind(), QStringLiteral("next"));
    EXPECT_EQ(panel().cardTitle(), QStringLiteral("Eye break"));
    // The clock starts an hour before the 09:00 alert, so the subtitle begins "in 1h 0m" followed
    // by the alert time.
    EXPECT_TRUE(panel().cardSubtitle().startsWith(QStringLiteral("in 1h 0m \u00B7 ")))
        << panel().cardSubtitle().toStdString();
    EXPECT_DOUBLE_EQ(panel().cardProgress(), 0.0) << "two intervals away: an empty ring";

    QSignalSpy closed(&panel(), &TrayPanelModel::closeRequested);
    // Opening the card both closes the panel and asks navigation for the window on the Work
    // Reminders screen.
    panel().openCard();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(navigation.windowRequests(), 1);
    EXPECT_EQ(navigation.requestedItem(), SidebarItem::WorkReminders);
}

TEST_F(TrayPanelModelTest, EmptyCardOpensTheLibraryAndOpenZorvikAsksForNoScreen)
{
    // With no reminders the card is of kind "empty", and opening it points at the library instead.
    EXPECT_EQ(panel().cardKind(), QStringLiteral("empty"));
    EXPECT_EQ(panel().cardTitle(), QStringLiteral("No upcoming reminders"));
    panel().openCard();
    EXPECT_EQ(navigation.requestedItem(), SidebarItem::Library);

    // openMain is a second window request but names no item, so requestedItem goes back to
    // nullopt.
    panel().openMain();
    EXPECT_EQ(navigation.windowRequests(), 2);
    EXPECT_EQ(navigation.requestedItem(), std::nullopt);
}

TEST_F(TrayPanelModelTest, IdleFocusCardShowsThePlan)
{
    EXPECT_EQ(panel().focusForm(), QStringLiteral("idle"));
    EXPECT_EQ(panel().focusSubtitle(), QStringLiteral("30 min focus \u00B7 5 min break"));
}

TEST_F(TrayPanelModelTest, TodayBlockCountsTodaysAnswersOnlyWhileShown)
{
    Reminder *eyes = add(ReminderRecipe(QStringLiteral("Eye break")));
    clock.advanceTo(at(10, 5));
    // Answers at 09:00 done, 09:30 skipped and 10:00 done give "2 of 3". A skipped answer shows as
    // a "missed" bead, and the 10:30 alert still ahead at 10:05 is "coming".
    answer(*eyes, at(9, 0), ReminderEvent::Outcome::Done);
    answer(*eyes, at(9, 30), ReminderEvent::Outcome::Skipped);
    answer(*eyes, at(10, 0), ReminderEvent::Outcome::Done);

    EXPECT_FALSE(panel().hasToday()) << "nothing is read while the panel is hidden";
    QSignalSpy today(&panel(), &TrayPanelModel::todayChanged);
    panel().setShown(true);
    ASSERT_TRUE(panel().hasToday());
    EXPECT_EQ(today.count(), 1);
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Today 2 of 3 done"));
    const QStringList beads = panel().todayBeads();
    ASSERT_GE(beads.size(), 4);
    EXPECT_EQ(beads.mid(0, 4),
        (QStringList { QStringLiteral("done"), QStringLiteral("missed"), QStringLiteral("done"),
            QStringLiteral("coming") }));

    // A new answer is a store save: the block follows while shown.
    clock.advanceTo(at(10, 31));
    // The 10:30 answer turns the fourth bead from coming to done and the count to 3 of 4.
    answer(*eyes, at(10, 30), ReminderEvent::Outcome::Done);
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Today 3 of 4 done"));
    EXPECT_EQ(panel().todayBeads().at(3), QStringLiteral("done"));

    // Hidden, further saves leave it as it was.
    panel().setShown(false);
    today.clear();
    // While hidden the todayChanged spy must stay at zero even though a save happened.
    answer(*eyes, at(11, 0), ReminderEvent::Outcome::Done);
    EXPECT_EQ(today.count(), 0);
}

TEST_F(TrayPanelModelTest, TodayBlockPutsWorkBeforePrivateAndLeavesOutDeletedReminders)
{
    Reminder *work = add(ReminderRecipe(QStringLiteral("Eye break")).interval(60));
    Reminder *home = add(ReminderRecipe(QStringLiteral("Water")).interval(60).kind(ReminderKind::Private));
    Reminder *gone = add(ReminderRecipe(QStringLiteral("Gone")).interval(60));
    // Every reminder has one 09:00 alert by now; the Private one is answered done and the Work one
    // skipped.
    clock.advanceTo(at(9, 10));
    answer(*home, at(9, 0), ReminderEvent::Outcome::Done);
    answer(*work, at(9, 0), ReminderEvent::Outcome::Skipped);
    answer(*gone, at(9, 0), ReminderEvent::Outcome::Done);
    // The deleted reminder's done answer must not count, so the total is 1 of 2 and not 2 of 3.
    context().remove(gone);
    save();

    panel().setShown(true);
    // Beads follow reminder kind before answer order: the Work "missed" comes before the Private
    // "done", although the Private answer was saved first.
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Today 1 of 2 done"));
    EXPECT_EQ(
        panel().todayBeads().mid(0, 2), (QStringList { QStringLiteral("missed"), QStringLiteral("done") }));
}

TEST_F(TrayPanelModelTest, TodayBlockWithoutAnswersOrWithoutAlerts)
{
    panel().setShown(true);
    EXPECT_FALSE(panel().hasToday()) << "no reminder: no divider and no block";
    EXPECT_TRUE(panel().todayDone().isEmpty());

    // Adding a reminder while shown turns the block on without another setShown call. Before any
    // alert is answered the count reads "Nothing done yet today".
    add(ReminderRecipe(QStringLiteral("Eye break")));
    EXPECT_TRUE(panel().hasToday());
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Nothing done yet today"));
    EXPECT_TRUE(panel().todayStreak().isEmpty()) << "no streak without a good day";
}

TEST_F(TrayPanelModelTest, TodayBlockNamesTheCurrentStreak)
{
    // With a 240-minute interval each day has alerts at 09:00 and 13:00, so both answers on each
    // earlier day make it a good day.
    Reminder *eyes = add(ReminderRecipe(QStringLiteral("Eye break")).interval(240));
    for (int day = 1; day <= 2; ++day) {
        const QDateTime earlier = wall(zone, 2026, 6, 16 - day, 9, 0);
        answer(*eyes, earlier, ReminderEvent::Outcome::Done);
        answer(*eyes, earlier.addSecs(4 * 3600), ReminderEvent::Outcome::Done);
    }
    clock.advanceTo(at(9, 5));
    // Today's only due alert so far is answered done, so today joins the two earlier days for a
    // 3-day streak.
    answer(*eyes, at(9, 0), ReminderEvent::Outcome::Done);
    panel().setShown(true);
    EXPECT_EQ(panel().todayStreak(), QStringLiteral("3-day streak"));
}

// The streak's answers are read once as the panel shows, and an answer saved
// while it shows joins them.
TEST_F(TrayPanelModelTest, TodayBlockFollowsAnswersWhileShown)
{
    Reminder *eyes = add(ReminderRecipe(QStringLiteral("Eye break")).interval(240));
    for (int day = 1; day <= 2; ++day) {
        const QDateTime earlier = wall(zone, 2026, 6, 16 - day, 9, 0);
        answer(*eyes, earlier, ReminderEvent::Outcome::Done);
        answer(*eyes, earlier.addSecs(4 * 3600), ReminderEvent::Outcome::Done);
    }
    clock.advanceTo(at(9, 5));
    // Shown before today's first answer, the streak counts only the two earlier days.
    panel().setShown(true);
    EXPECT_EQ(panel().todayStreak(), QStringLiteral("2-day streak")) << "today is not good yet";
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Nothing done yet today"));

    // Saved while shown, this answer updates both the streak and the count without hiding and
    // showing again.
    answer(*eyes, at(9, 0), ReminderEvent::Outcome::Done);
    EXPECT_EQ(panel().todayStreak(), QStringLiteral("3-day streak"));
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Today 1 of 1 done"));

    // A new minute moves the block on without a read.
    clock.advanceTo(at(13, 5));
    EXPECT_EQ(panel().todayStreak(), QStringLiteral("3-day streak"));
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Today 1 of 1 done"));

    // Hidden, it keeps nothing; shown again, it reads what came meanwhile.
    panel().setShown(false);
    // Saved while hidden, this answer reaches the block only through the read made by the next
    // setShown(true).
    answer(*eyes, at(13, 0), ReminderEvent::Outcome::Done);
    panel().setShown(true);
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Today 2 of 2 done"));
    EXPECT_EQ(panel().todayStreak(), QStringLiteral("3-day streak"));
}

// The answers up to an id read as damaged rows do: any read that reaches one
// fails, while reads of the later answers (today's) go through.
class UnreadableEarlyAnswers
{
public:
    // Renames the answer table and puts a view of the same name in its place, so the app's reads
    // go through the view. For rows with id up to lastUnreadable, the outcome column becomes an
    // expression whose evaluation fails. The view lists the table's columns under the same names
    // so other reads still match. m_done records whether the swap succeeded.
    UnreadableEarlyAnswers(const QString &storeFile, qint64 lastUnreadable)
        : m_file(storeFile.toUtf8())
    {
        // abs() of the least integer fails the statement that computes it.
        m_done = run("ALTER TABLE reminder_events RENAME TO kept_events;"
                     "CREATE VIEW reminder_events AS SELECT id, reminderId, fireDate, respondedAt, "
                     "CASE WHEN id <= "
            + QByteArray::number(lastUnreadable)
            + " THEN abs(-9223372036854775807 - 1) ELSE outcomeRaw END AS outcomeRaw, "
              "reminderTitle, kindRaw FROM kept_events;");
    }
    // Puts the table back when the object leaves scope, so the fixture's store ends whole even if
    // the test stops early.
    ~UnreadableEarlyAnswers() { restore(); }

    bool isInPlace() const { return m_done; }
    // Acts only while the view is in place. m_done turns false only when the reversal succeeds, so
    // a failed restore leaves the destructor to try again.
    void restore()
    {
        if (m_done)
            m_done = !run("DROP VIEW reminder_events; ALTER TABLE kept_events RENAME TO reminder_events;");
    }

private:
    // Opens a fresh connection to the store file for each batch. The 2-second busy timeout lets it
    // wait out locks held by the app's own connection instead of failing at once. Returns true
    // only if both the open and the whole batch succeed. The handle is closed even when the open
    // failed, because sqlite3_open can return a handle in that case.
    bool run(const QByteArray &sql) const
    {
        sqlite3 *db = nullptr;
        bool done = sqlite3_open(m_file.constData(), &db) == SQLITE_OK;
        if (done) {
            sqlite3_busy_timeout(db, 2000);
            done = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_close(db);
        return done;
    }

    // The store path as UTF-8 bytes, the form sqlite3_open takes.
    QByteArray m_file;
    bool m_done = false;
};

// A read of every answer that fails is no empty history: the streak is read
// again at the next refresh, not only after the panel hid.
TEST_F(TrayPanelModelTest, StreakIsReadAgainAfterAFailedRead)
{
    Reminder *eyes = add(ReminderRecipe(QStringLiteral("Eye break")).interval(240));
    // The loop runs from two days back, so those two answers are inserted first and take ids 1 and
    // 2, which the limit of 2 below covers.
    for (int day = 2; day >= 1; --day) {
        const QDateTime earlier = wall(zone, 2026, 6, 16 - day, 9, 0);
        answer(*eyes, earlier, ReminderEvent::Outcome::Done);
        answer(*eyes, earlier.addSecs(4 * 3600), ReminderEvent::Outcome::Done);
    }
    clock.advanceTo(at(9, 5));
    answer(*eyes, at(9, 0), ReminderEvent::Outcome::Done);

    // Two days ago is before what today's block reads.
    UnreadableEarlyAnswers damaged(container->storeFilePath(), 2);
    ASSERT_TRUE(damaged.isInPlace());
    panel().setShown(true);
    // Today's answer has a later id, so the count reads normally while the streak read, which
    // reaches the early rows, fails and leaves the streak empty.
    EXPECT_EQ(panel().todayDone(), QStringLiteral("Today 1 of 1 done"));
    EXPECT_TRUE(panel().todayStreak().isEmpty());

    damaged.restore();
    clock.advanceTo(at(9, 6)); // a new minute refreshes the block
    // The failed read was not taken as an empty history: the minute refresh reads the streak again
    // and now finds all three days.
    EXPECT_EQ(panel().todayStreak(), QStringLiteral("3-day streak"));
}

TEST_F(TrayPanelModelTest, TodayBlockOpensStats)
{
    QSignalSpy closed(&panel(), &TrayPanelModel::closeRequested);
    // Opening the stats screen closes the panel and requests the window on the Stats item.
    panel().openStats();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(navigation.windowRequests(), 1);
    EXPECT_EQ(navigation.requestedItem(), SidebarItem::Stats);
}

TEST_F(TrayPanelModelTest, FocusRingRedrawsEachSecondOnlyWhileShownAndCounting)
{
    withFocus = true;
    // The ring exists because the clock was given as the timer source; see the last test for the
    // case without it.
    FocusRingPresentation *ring = panel().focusRing();
    ASSERT_NE(ring, nullptr);
    focus->start();
    EXPECT_EQ(panel().focusForm(), QStringLiteral("running"));
    EXPECT_FALSE(ring->isTicking()) << "hidden: no timer at all";

    panel().setShown(true);
    EXPECT_TRUE(ring->isTicking());
    EXPECT_EQ(ring->timeText(), QStringLiteral("30:00"));
    QSignalSpy faces(ring, &FocusRingPresentation::faceChanged);
    // Three whole seconds give exactly three redraws, one per second, not one per clock advance.
    clock.advance(std::chrono::seconds(3));
    EXPECT_EQ(faces.count(), 3) << "one redraw per whole second";
    EXPECT_EQ(ring->timeText(), QStringLiteral("29:57"));
    // Progress is the remaining share of the 30-minute run: 1797 of 1800 seconds left after three.
    EXPECT_NEAR(ring->progress(), 1797.0 / 1800.0, 1e-9);

    focus->pause();
    EXPECT_EQ(panel().focusTitle(), QStringLiteral("Paused"));
    EXPECT_FALSE(ring->isTicking()) << "a paused ring stands still";
    EXPECT_EQ(ring->timeText(), QStringLiteral("29:57"));

    focus->resume();
    EXPECT_TRUE(ring->isTicking());
    panel().setShown(false);
    // Hiding the panel stops the ticking even though the focus timer is still running.
    EXPECT_FALSE(ring->isTicking());
}

TEST_F(TrayPanelModelTest, SkipEndsABreakEvenWhilePaused)
{
    withFocus = true;
    // Builds the panel, and with it the focus timer, before focus is used.
    panel();
    focus->start();
    EXPECT_FALSE(panel().focusInBreak());
    // Skipping a focus run moves into its break; pausing then changes only the title, and
    // focusInBreak stays true.
    focus->skip();
    EXPECT_EQ(panel().focusTitle(), QStringLiteral("Break"));
    EXPECT_TRUE(panel().focusInBreak());
    focus->pause();
    EXPECT_EQ(panel().focusTitle(), QStringLiteral("Paused"));
    EXPECT_TRUE(panel().focusInBreak());
}

TEST_F(TrayPanelModelTest, WithoutAClockTheCardHasNoRing)
{
    // Built directly with no focus timer and without the two clock pointers. Both the ring and the
    // update presentation then come back null.
    TrayPanelModel bare(TrayPanelModel::Sources { settings, started(), navigation, context(), nullptr,
        &Calendar::current, [this] { return clock.now(); } });
    EXPECT_EQ(bare.focusRing(), nullptr);
    EXPECT_EQ(bare.update(), nullptr);
}

} // namespace
