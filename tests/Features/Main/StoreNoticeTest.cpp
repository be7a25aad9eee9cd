/*
 * Drives a real store on a small tmpfs until SQLite writes fail for lack of space. It checks that
 * the main window's storeNotice follows the store's writesFailing state, with storeNoticeChanged
 * emitted once when writes start failing and once when they recover. It also checks that
 * StoreWriteRetry, ticking on the manual clock, writes every answer recorded during the failure
 * once room returns.
 */
#include "Features/Main/MainWindowModel.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContext.h"
#include "Services/AppNavigation.h"
#include "Services/StoreWriteRetry.h"
#include "Support/ManualClock.h"
#include "Support/SmallDisk.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace std::chrono_literals;

// Answers given while the store's disk is full: the main window tells the
// user once, plainly, while writes fail; the answers reach the store on the
// next retry after space returns, and the notice goes away.
TEST(StoreNotice, FullDiskIsToldUntilTheKeptAnswersAreWritten)
{
    SmallDisk disk;
    // A tmpfs cannot be mounted without permission, so the test skips instead of failing.
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    auto container = ModelContainer::open(disk.storeFolder(), nullptr, ModelContainerOptions { 0 });
    ASSERT_TRUE(container);
    ModelContext &context = container->mainContext();
    Reminder *reminder
        = context.insert(std::make_unique<Reminder>(ReminderKind::Work, QStringLiteral("Stand up"), QString(),
            TimeOfDay { 9, 0 }, 30, std::nullopt, true, QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(context.save());

    ManualClock clock(QDateTime(QDate(2026, 6, 16), QTime(10, 0), Qt::UTC));
    StoreWriteRetry retry(context, clock);
    QTemporaryDir dir;
    DefaultsStore defaults(dir.filePath(QStringLiteral("defaults.json")));
    AppSettings settings(defaults);
    AppNavigation navigation;
    MainWindowModel window(navigation, settings);
    window.setStore(&context);
    QSignalSpy told(&window, &MainWindowModel::storeNoticeChanged);
    EXPECT_TRUE(window.storeNotice().isEmpty());

    disk.fill();
    int given = 0;
    // The loop records Done events until the first write fails, with a cap of 4000 events so a
    // disk that never fills still ends the loop. given counts every recorded event, including the
    // one that failed.
    for (; given < 4000 && !context.writesFailing(); ++given) {
        ReminderEvent event = ReminderEvent::make(
            *reminder, clock.now().addSecs(given), ReminderEvent::Outcome::Done, clock.now().addSecs(given));
        context.record(event);
    }
    // These events are refused as writes, yet they are still kept and counted in given.
    for (int more = 0; more < 3; ++more, ++given) {
        ReminderEvent event = ReminderEvent::make(*reminder, clock.now().addSecs(given),
            ReminderEvent::Outcome::Expired, clock.now().addSecs(given));
        EXPECT_FALSE(context.record(event));
    }
    ASSERT_TRUE(context.writesFailing());
    // Several failed writes still raise the notice only once.
    EXPECT_EQ(told.count(), 1);
    EXPECT_TRUE(window.storeNotice().contains(QStringLiteral("disk is full")));

    // Still full at the first retry: nothing changes for the user.
    clock.advance(StoreWriteRetry::interval);
    EXPECT_TRUE(context.writesFailing());
    EXPECT_EQ(told.count(), 1);

    disk.makeRoom();
    // The first retry after makeRoom writes everything that was kept, and the notice clears.
    clock.advance(StoreWriteRetry::interval);
    EXPECT_FALSE(context.writesFailing());
    EXPECT_TRUE(window.storeNotice().isEmpty());
    EXPECT_EQ(told.count(), 2);

    sqlite3 *later = nullptr;
    // A separate connection reads the file, so the count covers only rows that were really
    // committed: all given events, including every one refused while the disk was full.
    ASSERT_EQ(sqlite3_open(disk.storeFile().toUtf8().constData(), &later), SQLITE_OK);
    sqlite3_stmt *count = nullptr;
    sqlite3_prepare_v2(later, "SELECT count(*) FROM reminder_events", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), given);
    sqlite3_finalize(count);
    sqlite3_close(later);
}
