#include "App/ZorvikApp.h"
#include "Domain/Reminder.h"
#include "Domain/SystemActivity.h"
#include "Features/NotchAlert/NotchAlertController.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Services/ReminderScheduler.h"
#include "Services/UserPresence.h"
#include "Support/FakeCallMonitor.h"
#include "Support/FakeDisplayWakeRequests.h"
#include "Support/FakeFullScreenMonitor.h"
#include "Support/FakeIdleTime.h"
#include "Support/ManualClock.h"
#include "Support/NotchAlertFakes.h"
#include "Support/TestTime.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The composition root on fake platform services and the manual clock.
class ZorvikAppTest : public ::testing::Test
{
protected:
    ZorvikAppTest()
    {
        StoreOpenError error;
        container = ModelContainer::open(dir.filePath(QStringLiteral("store")), &error);
    }

    ZorvikApp &build()
    {
        UserPresence::Sources sources;
        sources.activity = &activity;
        sources.idle = &idle;
        sources.calls = &calls;
        sources.displayWake = &displayWake;
        sources.fullScreen = &fullScreen;
        sources.screens = [] { return QList<QRect> { QRect(0, 0, 1920, 1080) }; };
        sources.clock = &clock;
        sources.timers = &clock;
        platform = std::make_unique<AppPlatform>(AppPlatform { defaults, *container, clock, clock, nullptr,
            [] { return Calendar::forZone(QStringLiteral("Europe/Berlin")); }, sources, sounds, &panel, {} });
        app = std::make_unique<ZorvikApp>(*platform);
        return *app;
    }

    void addReminder()
    {
        container->mainContext().insert(std::make_unique<Reminder>(ReminderKind::Work,
            QStringLiteral("Stretch"), QString(), TimeOfDay { 9, 0 }, 30, std::nullopt, true, clock.now()));
        ASSERT_TRUE(container->mainContext().save());
    }

    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    std::unique_ptr<ModelContainer> container;
    ManualClock clock { wall(Calendar::forZone(QStringLiteral("Europe/Berlin")), 2026, 6, 16, 8, 50) };
    SystemActivity activity;
    FakeIdleTime idle;
    FakeCallMonitor calls;
    FakeDisplayWakeRequests displayWake;
    FakeFullScreenMonitor fullScreen { clock };
    FakePanel panel;
    FakeSounds sounds;
    std::unique_ptr<AppPlatform> platform;
    std::unique_ptr<ZorvikApp> app;
};

TEST_F(ZorvikAppTest, AStoreWithRemindersCompletesSetup)
{
    addReminder();
    EXPECT_TRUE(build().settings().hasCompletedSetup());
    EXPECT_TRUE(
        DefaultsStore(defaults.filePath()).boolean(AppSettings::Keys::hasCompletedSetup).value_or(false))
        << "the flag is saved";
}

TEST_F(ZorvikAppTest, AnEmptyStoreLeavesSetupToTheWelcomeFlow)
{
    EXPECT_FALSE(build().settings().hasCompletedSetup());
}

TEST_F(ZorvikAppTest, StartsTheSchedulerWithEverythingLinked)
{
    addReminder();
    ZorvikApp &root = build();
    EXPECT_EQ(root.scheduler().presenter(), &root.alerts());
    ASSERT_TRUE(root.scheduler().upcoming().has_value());
    EXPECT_EQ(root.scheduler().wakeTime(),
        wall(Calendar::forZone(QStringLiteral("Europe/Berlin")), 2026, 6, 16, 9, 0));
}

// A user already in a call when Zorvik starts: the first evaluation, before
// the scheduler starts, reaches the wired fan-out, so the first due alert is
// held instead of shown.
TEST_F(ZorvikAppTest, BusyAtTheFirstEvaluationHoldsTheFirstAlert)
{
    addReminder();
    calls.microphone = true;
    ZorvikApp &root = build();
    EXPECT_TRUE(root.presence().state().isBusy());

    clock.advance(std::chrono::minutes(10));
    QCoreApplication::processEvents();

    EXPECT_FALSE(panel.visible);
    EXPECT_EQ(root.scheduler().kept().size(), 1);
}

TEST_F(ZorvikAppTest, ThePresenceSettingsAreFollowed)
{
    idle.seconds = 200; // under the default 5 minutes
    ZorvikApp &root = build();
    ASSERT_FALSE(root.presence().state().isAway());

    root.settings().setIdleMinutes(3);
    clock.advance(std::chrono::seconds(2));
    QCoreApplication::processEvents();

    EXPECT_TRUE(root.presence().state().isAway());
}

TEST_F(ZorvikAppTest, QuitHooksRunOnceInOrder)
{
    ZorvikApp &root = build();
    QStringList calls;
    root.addQuitHook([&] { calls << "focus"; });
    root.addQuitHook([&] { calls << "tray"; });

    root.prepareToQuit();
    root.prepareToQuit();

    EXPECT_EQ(calls, (QStringList { "focus", "tray" }));
}
