/*
 * Runs FocusScreenPresentation over the real focus timer, store and settings of FocusTimerFixture,
 * with a sound controller on a fake player and a ManualClock passed for both clock arguments. The
 * screen and the sound controller are built on first use, so a test can insert rows into the store
 * before the screen first reads them. Helpers read the button titles the screen exposes as variant
 * maps, and press one by title by handing its action value back to trigger. The tests follow the
 * buttons through a focus round, the ring counting only while the screen is shown, and today's
 * summary across midnight and after a block ends.
 */
#include "Features/Focus/FocusScreenPresentation.h"

#include "Features/Focus/FocusPlanEditorPresentation.h"
#include "Features/Focus/FocusRingPresentation.h"
#include "Services/FocusSoundController.h"
#include "Services/FocusTimerFixture.h"
#include "Support/FakeSoundPlayer.h"

#include <QSignalSpy>

using namespace std::chrono_literals;
using Action = FocusScreenPresentation::Action;

namespace {

// The screen over the real focus timer and store of the timer's fixture: the
// day starts at 09:00 UTC, the plan is 25/5 with long breaks.
class FocusScreenTest : public FocusTimerFixture
{
protected:
    FocusScreenPresentation &screen()
    {
        // Built on first call rather than with the fixture, so addBlock can store a block before
        // the screen reads today's blocks.
        if (!m_screen) {
            // The last argument gives the screen a UTC calendar, so its days end at UTC midnight,
            // the same zone as the clock.
            FocusScreenPresentation::Services services { timer(), soundController(), settings, context(),
                clock, clock, [] { return Calendar::forZone(QStringLiteral("UTC")); } };
            m_screen = std::make_unique<FocusScreenPresentation>(services);
        }
        return *m_screen;
    }
    FocusSoundController &soundController()
    {
        if (!m_sounds)
            m_sounds = std::make_unique<FocusSoundController>(
                settings, player, clock, [] { return std::optional<FocusSoundRules::SessionState>(); });
        return *m_sounds;
    }
    QStringList titles()
    {
        QStringList list;
        for (const QVariant &button : screen().buttons())
            list.append(button.toMap().value(QStringLiteral("title")).toString());
        return list;
    }
    void press(const QString &title)
    {
        for (const QVariant &button : screen().buttons()) {
            const QVariantMap map = button.toMap();
            if (map.value(QStringLiteral("title")).toString() == title) {
                // Buttons carry their action as an int, which is cast back to Action before it is
                // triggered.
                screen().trigger(Action(map.value(QStringLiteral("action")).toInt()));
                return;
            }
        }
        // An unknown title fails the test but lets it run on.
        ADD_FAILURE() << "no button " << title.toStdString();
    }
    void addBlock(const QDateTime &start, int minutes)
    {
        FocusBlock block = FocusBlock::open(start, minutes);
        // Closes the block as finished with every minute focused, so it shows in today's summary.
        block.end = start.addSecs(minutes * 60);
        block.focusedSeconds = minutes * 60;
        block.finished = true;
        context().insert(block);
    }

    FakeSoundPlayer player;
    std::unique_ptr<FocusSoundController> m_sounds;
    std::unique_ptr<FocusScreenPresentation> m_screen;
};

TEST_F(FocusScreenTest, ButtonsFollowTheSessionThroughARound)
{
    const QString more = QStringLiteral("5 More Min Break");
    EXPECT_EQ(titles(), QStringList { "Start Focus" });
    EXPECT_FALSE(screen().editor()->appliesToNextSession());

    press(QStringLiteral("Start Focus"));
    EXPECT_EQ(titles(), (QStringList { "Pause", "Skip to Break", "Stop" }));
    EXPECT_TRUE(screen().editor()->appliesToNextSession());
    press(QStringLiteral("Pause"));
    EXPECT_EQ(titles(), (QStringList { "Resume", "Skip to Break", "Stop" }));
    press(QStringLiteral("Resume"));
    press(QStringLiteral("Skip to Break"));
    EXPECT_EQ(titles(), (QStringList { "Pause", "End Break", "Stop" }));
    press(QStringLiteral("Pause"));
    EXPECT_EQ(titles(), (QStringList { "Resume", "End Break", "Stop" }));
    press(QStringLiteral("End Break"));
    // After a break ends, the session is ready: Start Focus begins the next round, and the extra
    // button goes back into a short break.
    EXPECT_EQ(titles(), (QStringList { "Start Focus", more, "Stop" }));
    EXPECT_TRUE(screen().editor()->appliesToNextSession()) << "ready still has a session";

    press(more);
    EXPECT_EQ(timer().session()->phase, FocusSession::Phase::ShortBreak);
    press(QStringLiteral("End Break"));
    press(QStringLiteral("Start Focus"));
    EXPECT_EQ(timer().session()->round, 2) << "in ready, Start Focus starts the next round";
    press(QStringLiteral("Stop"));
    EXPECT_FALSE(timer().session());
    EXPECT_EQ(titles(), QStringList { "Start Focus" });
}

TEST_F(FocusScreenTest, TheRingCountsOnlyWhileTheScreenIsShown)
{
    screen();
    press(QStringLiteral("Start Focus"));
    // The session runs, but the ring does not tick until the screen is shown.
    EXPECT_FALSE(screen().ring()->isTicking());
    screen().setVisible(true);
    EXPECT_EQ(screen().ring()->timeText(), QStringLiteral("25:00"));
    clock.advance(61s);
    // 61 s after a 25:00 start leaves 1439 s, which shows as 23:59.
    EXPECT_EQ(screen().ring()->timeText(), QStringLiteral("23:59"));
    screen().setVisible(false);
    EXPECT_FALSE(screen().ring()->isTicking());
    // A hidden screen is not waiting for the day to change.
    EXPECT_FALSE(screen().waitsForDayChange());
}

TEST_F(FocusScreenTest, TodaysSummaryMovesOnAtMidnight)
{
    // A 25-minute block that started an hour before the clock's time falls on the clock's current
    // day.
    addBlock(clock.now().addSecs(-3600), 25);
    screen().setVisible(true);
    const QString yesterday = screen().todaySummary();
    EXPECT_NE(yesterday, QStringLiteral("No focus blocks yet today"));
    // Shown with blocks today, the screen waits for the clock to reach midnight.
    EXPECT_TRUE(screen().waitsForDayChange());

    QSignalSpy changed(&screen(), &FocusScreenPresentation::todaySummaryChanged);
    // Moving the clock to the next UTC midnight empties the summary with exactly one change
    // signal.
    clock.advanceTo(QDateTime(QDate(2026, 6, 17), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(screen().todaySummary(), QStringLiteral("No focus blocks yet today"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FocusScreenTest, ABlockEndingTodayShowsAtOnce)
{
    screen().setVisible(true);
    EXPECT_EQ(screen().todaySummary(), QStringLiteral("No focus blocks yet today"));
    press(QStringLiteral("Start Focus"));
    // Running out the whole 25-minute focus phase ends a block on today's date.
    clock.advance(25min);
    QCoreApplication::processEvents(); // the store tells of saves queued
    EXPECT_NE(screen().todaySummary(), QStringLiteral("No focus blocks yet today"));
}

} // namespace
