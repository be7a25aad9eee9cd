/*
 * Tests the hand-over between the notch alert controller and the live pill when both share one
 * notch. An alert grows out of the resting pill and covers it. A compact micro-break runs inside
 * the pill, and its buttons are routed back to the alert controller. The break returns to the
 * alert card when the pill can no longer show it or is clicked. SetUp wires the two controllers
 * through callbacks that hold only a QPointer to the alert controller, and all timing is driven by
 * advancing the shared manual clock.
 */
#include "Features/LivePill/NotchLiveController.h"
#include "Features/NotchAlert/NotchAlertController.h"

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Support/FakeFullScreenMonitor.h"
#include "Support/FakeLivePillPanel.h"
#include "Support/FakeScreenSource.h"
#include "Support/ManualClock.h"
#include "Support/NotchAlertFakes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Source = LiveActivity::Source;
using Control = LiveActivity::Control;

namespace {

const QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
const QRect laptop(0, 0, 1512, 982);

// The alert controller and the live pill wired as the composition root wires
// them, on a laptop whose notch the alert and the pill share.
class LivePillHandOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StoreOpenError error;
        container = ModelContainer::open(dir.filePath(QStringLiteral("store")), &error);
        ASSERT_TRUE(container);
        defaults = std::make_unique<DefaultsStore>(dir.filePath(QStringLiteral("defaults.json")));
        settings = std::make_unique<AppSettings>(*defaults);
        // Only the laptop screen exists, and it has a 200 by 32 notch, so the pill and the alert
        // both hang from it.
        screens.list = { screen(QStringLiteral("laptop"), laptop, 0, QSize(200, 32)) };
        screens.main = screens.list.first();
        // The alert panel is placed on the same laptop screen, so the alert and the pill compete
        // for one notch.
        alertPanel.placement = { QStringLiteral("laptop"), true };
        live = std::make_unique<NotchLiveController>(*settings, screens, fullScreen, clock, &livePanel);
        alerts = std::make_unique<NotchAlertController>(
            container->mainContext(), *settings, clock, clock, sounds, &alertPanel);
        alerts->setLive(live.get());
        // The callbacks capture a QPointer rather than the raw controller, so a pill callback that
        // fires after the alert controller is gone does nothing instead of touching freed memory.
        QPointer<NotchAlertController> target(alerts.get());
        live->onShowingChange = [target] {
            if (target)
                target->liveDidChange();
        };
        // Finish resolves the reminder as Done and Stop as Skipped; any other control is ignored
        // here.
        live->onControl = [target](Control control) {
            if (!target)
                return;
            if (control == Control::FinishBreak)
                target->resolve(ReminderEvent::Outcome::Done);
            else if (control == Control::StopBreak)
                target->resolve(ReminderEvent::Outcome::Skipped);
        };
        // Only a click on a micro-break pill reopens the break in the alert card; clicks on other
        // sources are left to other owners.
        live->onOpen = [target](Source source) {
            if (target && source == Source::MicroBreak)
                target->showBreakInCard();
        };
    }
    void TearDown() override
    {
        // The alert controller is destroyed before the pill, so pill callbacks fired while the
        // pill tears down find a null QPointer; the event loop then runs what the teardown queued.
        alerts.reset();
        live.reset();
        QCoreApplication::processEvents();
    }

    qint64 addReminder(const QString &title, std::optional<int> breakSeconds = std::nullopt)
    {
        ModelContext &context = container->mainContext();
        Reminder *reminder = context.insert(std::make_unique<Reminder>(ReminderKind::Work, title,
            QStringLiteral("Look far away"), TimeOfDay { 9, 0 }, 30, breakSeconds, true, start));
        // The save must succeed and its queued notifications be processed, so the alert controller
        // knows the reminder before fire presents it.
        EXPECT_TRUE(context.save());
        QCoreApplication::processEvents();
        return reminder->id();
    }
    void fire(qint64 id, const QString &title, std::optional<int> breakSeconds = std::nullopt)
    {
        ReminderUpcomingItem item;
        item.id = id;
        item.title = title;
        item.details = QStringLiteral("Look far away");
        item.systemImage = QStringLiteral("eye");
        item.durationSeconds = breakSeconds;
        // The batch holds the single item and the current clock time as the moment it is
        // presented.
        alerts->present({ { item }, clock.now() });
    }
    void focusShows()
    {
        LiveActivity focus;
        focus.title = QStringLiteral("Focus \u00B7 Round 1");
        focus.endsAt = start.addSecs(1500);
        focus.duration = 1500;
        focus.opensOnClick = true;
        live->update(focus, Source::Focus);
        // One second lets the pill finish its show motion, so it rests as a visible pill before
        // the test continues.
        clock.advance(1s);
    }

    QTemporaryDir dir;
    ManualClock clock { start };
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<DefaultsStore> defaults;
    std::unique_ptr<AppSettings> settings;
    FakeScreenSource screens;
    FakeFullScreenMonitor fullScreen { clock };
    FakeLivePillPanel livePanel;
    FakePanel alertPanel;
    FakeSounds sounds;
    std::unique_ptr<NotchLiveController> live;
    std::unique_ptr<NotchAlertController> alerts;
};

TEST_F(LivePillHandOverTest, AlertGrowsOutOfTheRestingPillAndCoversIt)
{
    focusShows();
    live->open(); // the Focus activity opens its owner; the card stays shut
    live->model().expand();
    ASSERT_EQ(live->model().phase(), NotchLivePhase::Card);
    fire(addReminder(QStringLiteral("Eyes")), QStringLiteral("Eyes"));
    // The alert starts at the pill's resting width, 288, which is the 200 notch plus the 88 the
    // pill adds, instead of at the bare notch.
    EXPECT_EQ(alerts->model().restingWidth(), 288.0);
    EXPECT_EQ(live->model().phase(), NotchLivePhase::Pill) << "the card shrinks before the alert covers it";
    EXPECT_TRUE(live->model().isCovered());
    // Covering the pill also drops any pending hover task, so it cannot reopen the card under the
    // alert.
    EXPECT_FALSE(live->hasHoverTask());

    clock.advance(500ms);
    alerts->actions().done();
    // Five seconds covers the alert's hide motion, after which the pill is uncovered again.
    clock.advance(5s);
    EXPECT_EQ(alerts->model().phase(), NotchAlertPhase::Hidden);
    EXPECT_FALSE(live->model().isCovered()) << "uncovered once the alert has gone";
}

TEST_F(LivePillHandOverTest, AlertWithoutAPillGrowsOutOfTheBareNotch)
{
    fire(addReminder(QStringLiteral("Eyes")), QStringLiteral("Eyes"));
    // With no pill showing, the alert has no resting width to grow from.
    EXPECT_EQ(alerts->model().restingWidth(), std::nullopt);
    EXPECT_FALSE(live->model().isCovered());
}

TEST_F(LivePillHandOverTest, CompactBreakRunsInThePillAndItsDoneButtonEndsIt)
{
    settings->setAlertStyle(AlertStyle::Compact);
    focusShows();
    const qint64 id = addReminder(QStringLiteral("Eyes"), 20);
    fire(id, QStringLiteral("Eyes"), 20);
    clock.advance(500ms);
    alerts->actions().start();
    // Asserted because every later check depends on the break having moved into the pill.
    ASSERT_TRUE(alerts->isBreakInPill());
    EXPECT_EQ(live->showing(), Source::MicroBreak);
    // Focus stays stored and allowed while the break holds the pill, so it still counts as shown.
    EXPECT_TRUE(live->shows(Source::Focus)) << "the tray still leaves Focus out";
    const LiveActivity &shown = *live->model().activity();
    EXPECT_EQ(shown.title, QStringLiteral("Eyes"));
    EXPECT_EQ(shown.subtitle, QStringLiteral("Look far away"));
    EXPECT_EQ(shown.tint, LiveActivity::Tint::Mint);
    // A break pill offers exactly Finish then Stop, which the onControl wiring maps to Done and
    // Skipped.
    EXPECT_EQ(shown.controls, (QList<Control> { Control::FinishBreak, Control::StopBreak }));
    EXPECT_TRUE(shown.opensOnClick);
    // The duration comes from the reminder's 20 break seconds.
    EXPECT_DOUBLE_EQ(shown.duration, 20);

    // Finishing through the pill resolves the alert, which clears the break and lets the stored
    // Focus activity take the pill back.
    live->control(Control::FinishBreak);
    EXPECT_FALSE(alerts->isBreakInPill());
    EXPECT_EQ(live->showing(), Source::Focus) << "the pill goes back to Focus";
}

TEST_F(LivePillHandOverTest, PillThatCanNoLongerShowTheBreakHandsItBackToTheCard)
{
    settings->setAlertStyle(AlertStyle::Compact);
    // With this setting on, a full-screen window on the notch screen removes the pill, which
    // forces the break back to the card.
    settings->setHidesLivePillInFullScreen(true);
    fire(addReminder(QStringLiteral("Eyes"), 20), QStringLiteral("Eyes"), 20);
    clock.advance(500ms);
    alerts->actions().start();
    ASSERT_TRUE(alerts->isBreakInPill());
    clock.advance(1s);

    fullScreen.fullScreens = { laptop };
    // The fake monitor only reports the change when onChange is called; setting the list alone
    // does nothing.
    fullScreen.onChange();
    EXPECT_EQ(live->showing(), std::nullopt);
    EXPECT_FALSE(alerts->isBreakInPill());
    // The alert is not hidden but shows the running break in its own card again.
    EXPECT_NE(alerts->model().phase(), NotchAlertPhase::Hidden) << "the break shows in its card again";
}

TEST_F(LivePillHandOverTest, ClickOnTheBreakPillShowsItInTheCard)
{
    settings->setAlertStyle(AlertStyle::Compact);
    fire(addReminder(QStringLiteral("Eyes"), 20), QStringLiteral("Eyes"), 20);
    clock.advance(500ms);
    alerts->actions().start();
    clock.advance(1s);
    // Clicking the break pill fires onOpen with MicroBreak, which the fixture turns into
    // showBreakInCard.
    live->open();
    EXPECT_FALSE(alerts->isBreakInPill());
    EXPECT_EQ(live->showing(), std::nullopt);
    EXPECT_TRUE(alertPanel.visible);
}

} // namespace
