#include "App/ZorvikApp.h"
#include "Domain/Reminder.h"
#include "Domain/SystemActivity.h"
#include "Features/LivePill/NotchLiveController.h"
#include "Features/NotchAlert/NotchAlertController.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Services/Analytics.h"
#include "Services/AppNavigation.h"
#include "Services/FocusSoundController.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"
#include "Services/UpdateChecker.h"
#include "Services/UserPresence.h"
#include "Support/FakeAppPlatform.h"
#include "Support/FakeLivePillPanel.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/FakeScreenSource.h"
#include "Support/ManualClock.h"
#include "Support/NotchAlertFakes.h"
#include "Support/SleepRecordingVfs.h"
#include "Support/TestTime.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/mount.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

// The composition root on fake platform services and the manual clock.
class ZorvikAppTest : public ::testing::Test, protected FakeAppPlatform
{
protected:
    ZorvikAppTest()
        : FakeAppPlatform(QStringLiteral("Europe/Berlin"),
            wall(Calendar::forZone(QStringLiteral("Europe/Berlin")), 2026, 6, 16, 8, 50))
    { }

    ZorvikApp &build(const std::function<void(AppPlatform &)> &adjust = {})
    {
        if (adjust)
            adjust(*platform);
        app = std::make_unique<ZorvikApp>(*platform);
        return *app;
    }

    // A screen with a notch, and so a live pill.
    static void withNotch(AppPlatform &platform, FakeScreenSource &screens, FakeLivePillPanel &livePanel)
    {
        const ScreenDescription notched
            = screen(QStringLiteral("built-in"), QRect(0, 0, 1920, 1080), 32, QSize(200, 32));
        screens.list = { notched };
        screens.main = notched;
        platform.screens = &screens;
        platform.livePanel = &livePanel;
    }

    // The focus blocks as the store file holds them: (open, focused seconds).
    QList<std::pair<bool, int>> committedBlocks() const
    {
        QList<std::pair<bool, int>> rows;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(container->storeFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT \"end\" IS NULL, focusedSeconds FROM focus_blocks ORDER BY id", -1,
            &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            rows.append({ sqlite3_column_int(statement, 0) != 0, sqlite3_column_int(statement, 1) });
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    static SoundMix brown()
    {
        SoundMix mix;
        mix.on.insert(FocusSound::Brown);
        return mix;
    }

    // The outcomes of the answers as the store file holds them.
    QStringList committedOutcomes(QString folder = {}) const
    {
        if (folder.isEmpty())
            folder = container->folder();
        QStringList outcomes;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QDir(folder).filePath(ModelContainer::storeFileName()).toUtf8().constData(), &db,
            SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT outcomeRaw FROM reminder_events ORDER BY id", -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            outcomes.append(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return outcomes;
    }

    void addReminder()
    {
        container->mainContext().insert(std::make_unique<Reminder>(ReminderKind::Work,
            QStringLiteral("Stretch"), QString(), TimeOfDay { 9, 0 }, 30, std::nullopt, true, clock.now()));
        ASSERT_TRUE(container->mainContext().save());
    }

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

// A setting whose save the disk refused is written by the last try at quit,
// so the next launch has it.
TEST_F(ZorvikAppTest, QuittingSavesTheSettingsASaveLeftUnwritten)
{
    ZorvikApp &root = build();
    const QString file = defaults.filePath();
    const QString kept = file + QStringLiteral(".kept");
    QFile::rename(file, kept);
    // A folder in the file's place refuses every save.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    root.settings().setSnoozeMinutes(15);
    ASSERT_TRUE(QDir(file).removeRecursively());
    QFile::rename(kept, file);

    root.prepareToQuit();

    DefaultsStore next(file);
    EXPECT_EQ(AppSettings(next).snoozeMinutes(), 15);
}

// A setting changed while the disk of the settings is full to the last
// byte, and a quit before room comes back: the last try at quit gives up
// the room held beside the settings file, so the next launch has it.
TEST_F(ZorvikAppTest, ASettingChangedOnAFullDiskIsSavedAtQuitInTheRoomHeldForIt)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const auto unmount = qScopeGuard([&] { ::umount2(folder.constData(), MNT_DETACH); });
    ZorvikApp &root = build();
    ASSERT_TRUE(QFileInfo(defaults.filePath() + QStringLiteral("-reserve")).isFile());
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray chunk(4096, 'x');
        while (filler.write(chunk) == chunk.size()) { }
        while (filler.write("x", 1) == 1) { }
    }
    root.settings().setSnoozeMinutes(15);
    ASSERT_FALSE(root.settings().saveError().isEmpty());

    root.prepareToQuit();

    DefaultsStore next(defaults.filePath());
    EXPECT_EQ(AppSettings(next).snoozeMinutes(), 15);
}

TEST_F(ZorvikAppTest, TheFocusTimerIsLinkedBothWaysWithTheAlertController)
{
    ZorvikApp &root = build();
    EXPECT_EQ(root.focusTimer().presenter(), &root.alerts());
    EXPECT_EQ(root.liveController(), nullptr) << "no screen has a notch";
}

// Presence reaches the alert controller, the scheduler, the Focus timer and
// the sound controller: a call silences the Focus sound, and its end brings
// the sound back and the Focus timer's held "break is over" question.
TEST_F(ZorvikAppTest, PresenceReachesTheFocusTimerAndTheSoundController)
{
    ZorvikApp &root = build();
    root.settings().setFocusMix(brown());
    root.focusTimer().start();
    ASSERT_FALSE(root.soundController().playing().isEmpty());
    EXPECT_TRUE(root.presence().watchesForBusy()) << "sound playing makes the oracle watch for calls";

    calls.microphone = true;
    root.presence().refresh();
    EXPECT_TRUE(root.presence().state().isBusy());
    EXPECT_TRUE(root.soundController().playing().isEmpty());
    EXPECT_FALSE(root.presence().watchesForBusy());

    calls.microphone = false;
    root.presence().refresh();
    EXPECT_FALSE(root.soundController().playing().isEmpty());
}

TEST_F(ZorvikAppTest, TheSystemGoingAwaySilencesTheFocusSound)
{
    ZorvikApp &root = build();
    root.settings().setFocusMix(brown());
    root.focusTimer().start();
    ASSERT_FALSE(root.soundController().playing().isEmpty());

    activity.setLocked(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(root.soundController().playing().isEmpty());
}

// The Focus timer's hook comes first: the running block is closed and
// committed before any later hook runs and before the store's final save.
TEST_F(ZorvikAppTest, QuittingClosesARunningFocusBlockFirst)
{
    ZorvikApp &root = build();
    root.focusTimer().start();
    clock.advance(std::chrono::minutes(7));
    ASSERT_EQ(committedBlocks().size(), 1);
    ASSERT_TRUE(committedBlocks()[0].first) << "open while it runs";

    QList<std::pair<bool, int>> seenByLaterHook;
    root.addQuitHook([&] { seenByLaterHook = committedBlocks(); });
    root.prepareToQuit();

    const QList<std::pair<bool, int>> closed { { false, 7 * 60 } };
    EXPECT_EQ(seenByLaterHook, closed);
    EXPECT_EQ(committedBlocks(), closed);
}

// Three reminders due together: one alert on screen, two waiting. Quitting
// takes them down unanswered, and they are recorded as the pause records
// the alerts it takes down.
TEST_F(ZorvikAppTest, QuittingRecordsTheAlertsOnScreenAndWaitingAsExpired)
{
    for (int n = 0; n < 3; ++n)
        addReminder();
    ZorvikApp &root = build();
    clock.advance(std::chrono::minutes(10));
    QCoreApplication::processEvents();
    ASSERT_TRUE(root.alerts().queue().current);
    ASSERT_EQ(root.alerts().queue().waiting.size(), 2);

    root.prepareToQuit();

    EXPECT_EQ(committedOutcomes(), (QStringList { "expired", "expired", "expired" }));
}

namespace {

// The store held by another process: waits for its lock are recorded, not
// slept.
class ZorvikAppHeldStoreTest : public RecordingSleeps, public ZorvikAppTest
{
protected:
    // The alert of a reminder due at 09:00 shows; another process then holds
    // the store, and the alert expires at 09:00:30 during the hold.
    void letAnAlertExpireDuringAHold(ZorvikApp &root)
    {
        clock.advance(std::chrono::seconds(10 * 60 + 10)); // 09:00:10, the alert shows since 09:00
        ASSERT_TRUE(root.alerts().queue().current);
        ASSERT_EQ(sqlite3_open(container->storeFilePath().toUtf8().constData(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        clock.advance(std::chrono::seconds(25));
        QCoreApplication::processEvents();
        ASSERT_FALSE(root.alerts().queue().current);
    }

    // After the quit: the run ends, the other process lets go, and the
    // store's folder is returned for the next launch.
    QString endTheRunAndTheHold()
    {
        app.reset();
        const QString folder = container->folder();
        container.reset();
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        holder = nullptr;
        return folder;
    }

    sqlite3 *holder = nullptr;
};

} // namespace

// Another process holds the store for 45 s; an alert expires during the hold
// and Zorvik quits 25 s into it. The expired answer, kept in memory, is not
// lost: the quit waits a few seconds for the store, then keeps the answer
// beside it, and the next launch writes it.
TEST_F(ZorvikAppHeldStoreTest, AnAnswerKeptDuringAHoldSurvivesAQuitInTheHold)
{
    addReminder();
    ZorvikApp &root = build();
    letAnAlertExpireDuringAHold(root);
    ASSERT_EQ(container->mainContext().unsavedCount(), 1);
    sleeps.takeMs();
    root.prepareToQuit();
    EXPECT_LE(sleeps.takeMs(), 5000) << "a quit waits seconds, not minutes";
    const QString folder = endTheRunAndTheHold();
    EXPECT_TRUE(committedOutcomes(folder).isEmpty());

    container = ModelContainer::open(folder, nullptr);
    ASSERT_TRUE(container);
    EXPECT_EQ(committedOutcomes(), (QStringList { "expired" }));
}

// The application's quit reaches the store's save at quit first (it was
// connected when the store opened, before any controller existed). That one
// save still comes after what quitting records, a running focus block closed
// and an expired alert, and waits once for the held store, not once per
// listener.
TEST_F(ZorvikAppHeldStoreTest, TheQuitSavesOnceAfterWhatQuittingRecords)
{
    container->saveOnTermination();
    addReminder();
    ZorvikApp &root = build();
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &root,
        [&root] { root.prepareToQuit(); });
    letAnAlertExpireDuringAHold(root);
    root.focusTimer().start();
    clock.advance(std::chrono::minutes(5));
    ASSERT_EQ(container->mainContext().unsavedCount(), 2);

    sleeps.takeMs();
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_LE(sleeps.takeMs(), ModelContainer::quitLockWaitMs + 100) << "one wait for the store";
    const QString folder = endTheRunAndTheHold();

    container = ModelContainer::open(folder, nullptr);
    ASSERT_TRUE(container);
    EXPECT_EQ(committedOutcomes(), (QStringList { "expired" }));
    const QList<std::pair<bool, int>> blocks = committedBlocks();
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_FALSE(blocks[0].first) << "closed at quit";
}

TEST_F(ZorvikAppTest, TheLivePillShowsFocusAndPauseAndRoutesItsControls)
{
    FakeScreenSource screens;
    FakeLivePillPanel livePanel;
    ZorvikApp &root = build([&](AppPlatform &p) { withNotch(p, screens, livePanel); });
    NotchLiveController *live = root.liveController();
    ASSERT_NE(live, nullptr);
    int liveChanges = 0;
    QObject::connect(&root, &ZorvikApp::liveChanged, [&] { ++liveChanges; });

    root.settings().setFocusMix(brown());
    root.focusTimer().start();
    EXPECT_EQ(live->showing(), LiveActivity::Source::Focus);
    EXPECT_GT(liveChanges, 0);
    ASSERT_TRUE(live->model().activity());
    EXPECT_TRUE(live->model().activity()->controls.contains(LiveActivity::Control::Mute));

    live->control(LiveActivity::Control::Pause);
    EXPECT_TRUE(root.focusTimer().isPaused());
    live->control(LiveActivity::Control::Resume);
    EXPECT_FALSE(root.focusTimer().isPaused());
    live->control(LiveActivity::Control::Mute);
    EXPECT_TRUE(root.soundController().isMuted());
    EXPECT_TRUE(live->model().activity()->controls.contains(LiveActivity::Control::Unmute))
        << "the mute change rebuilds the Focus entry";

    const qint64 requests = root.navigation().windowRequests();
    live->open();
    EXPECT_EQ(root.navigation().windowRequests(), requests + 1);
    EXPECT_EQ(root.navigation().requestedItem(), SidebarItem::Focus);

    live->control(LiveActivity::Control::Stop);
    EXPECT_FALSE(root.focusTimer().hasSession());
    EXPECT_EQ(live->showing(), std::nullopt);

    root.scheduler().pause(clock.now().addSecs(3600));
    EXPECT_EQ(live->showing(), LiveActivity::Source::Pause);
    live->control(LiveActivity::Control::ResumeReminders);
    EXPECT_FALSE(root.scheduler().isPaused());
    EXPECT_EQ(live->showing(), std::nullopt);
}

// Under the test harness the update checker never asks and the usage gate
// sends nothing; outside it the checker asks after its first delay and the
// gate starts the client and sends the launch signal.
TEST_F(ZorvikAppTest, UpdatesAndUsageStayQuietUnderTests)
{
    for (const bool underTests : { true, false }) {
        SCOPED_TRACE(underTests ? "under tests" : "a real run");
        app.reset();
        int fetches = 0;
        int starts = 0;
        QStringList sent;
        {
            AppSettings settings(defaults);
            settings.setSharesUsage(true);
        }
        ZorvikApp &root = build([&](AppPlatform &p) {
            p.isRunningTests = underTests;
            p.updateFetch = [&](UpdateChecker::FetchDone done) {
                ++fetches;
                done(std::nullopt);
            };
            p.usageStart = [&] { ++starts; };
            p.usageSink = [&](const QString &name, const QMap<QString, QString> &) { sent << name; };
        });
        clock.advance(UpdateChecker::firstCheckDelay + std::chrono::seconds(1));
        root.applicationBecameActive();

        EXPECT_EQ(fetches > 0, !underTests);
        EXPECT_EQ(starts, underTests ? 0 : 1);
        EXPECT_EQ(!sent.isEmpty(), !underTests);
        if (!underTests) {
            EXPECT_EQ(sent.first(), AnalyticsSignal::launched(false, root.settings().alertStyle()).name());
        }
    }
}

// The launch signal says whether a language model answers: it waits for the
// first look's answer (a server found, or none) and carries it; yesterday's
// report follows it.
TEST_F(ZorvikAppTest, TheLaunchSignalWaitsForTheFirstLookAndCarriesItsAnswer)
{
    for (const bool found : { true, false }) {
        SCOPED_TRACE(found ? "a model answers" : "no model");
        app.reset();
        {
            AppSettings settings(defaults);
            settings.setSharesUsage(true);
        }
        IntelligenceAvailability::Answer pending;
        FakeReminderIntelligence *made = nullptr;
        QList<std::pair<QString, QMap<QString, QString>>> sent;
        ZorvikApp &root = build([&](AppPlatform &p) {
            p.isRunningTests = false;
            p.makeIntelligence = [&] {
                return std::make_unique<IntelligenceAvailability>(
                    [&](IntelligenceAvailability::Answer answer) { pending = std::move(answer); },
                    FakeReminderIntelligence::factory(made));
            };
            p.usageSink = [&](const QString &name, const QMap<QString, QString> &parameters) {
                sent.append({ name, parameters });
            };
        });
        EXPECT_TRUE(sent.isEmpty()) << "nothing before the look has answered";
        ASSERT_TRUE(pending);

        pending(found ? std::optional<LocalModelServer>(LocalModelServer {
                    QUrl(QStringLiteral("http://127.0.0.1:8080/v1")), QStringLiteral("small") })
                      : std::nullopt);
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.first().first, QStringLiteral("App.launched"));
        EXPECT_EQ(sent.first().second.value(QStringLiteral("ai")),
            found ? QStringLiteral("available") : QStringLiteral("unavailable"));
        EXPECT_EQ(root.intelligence().service() != nullptr, found);

        const qsizetype afterLaunch = sent.size();
        root.intelligence().refresh();
        pending(std::nullopt);
        EXPECT_EQ(sent.size(), afterLaunch) << "later looks send no second launch signal";
    }
}
