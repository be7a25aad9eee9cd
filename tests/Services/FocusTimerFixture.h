/*
 * Shared setup for the FocusTimer tests: fakes that record focus alerts, reminder alerts and event
 * sounds, readable gtest printers for blocks and alerts, and a fixture wiring the real timer,
 * settings, store and reminder scheduler to one ManualClock. The scheduler and timer are built
 * lazily on first access, timer() pulling in scheduler(), so a test can seed the store or change
 * settings and presence first. committedBlocks reads the store file through a separate read-only
 * SQLite connection, so assertions see only what the timer saved.
 */
#pragma once

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Platform/SystemClockWatcher.h"
#include "Platform/SystemSoundPlaying.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <ostream>

// Records the focus alerts shown and withdrawn; `shown` is what a user would
// see now.
class FakeFocusPresenter final : public QObject, public FocusAlertPresenting
{
public:
    void presentFocusAlert(const FocusAlert &alert) override
    {
        presented.append(alert);
        shown = alert;
    }
    void removeFocusAlerts() override
    {
        ++removals;
        shown.reset();
    }

    QList<FocusAlert> presented;
    std::optional<FocusAlert> shown;
    // Counts withdrawals, so a test can tell whether an operation touched the presenter at all.
    int removals = 0;
};

// Records the reminder alerts the scheduler shows.
class FakeReminderPresenter final : public QObject, public ReminderAlertPresenting
{
public:
    void present(const ReminderUpcoming &upcoming) override { presented.append(upcoming); }
    // Dismissals are ignored; only presentations are recorded.
    void dismissAll() override { }
    QList<ReminderUpcoming> presented;
};

class FakeEventSounds final : public SystemSoundPlaying
{
public:
    // Reports every sound as played and keeps its name in order.
    bool play(const QString &name) override
    {
        played.append(name);
        return true;
    }
    QStringList played;
};

// Gives gtest readable failure output: times in UTC ISO form, an open block's end shown as none.
inline void PrintTo(const FocusBlock &block, std::ostream *os)
{
    *os << "{start " << block.start.toUTC().toString(Qt::ISODate).toStdString() << ", end "
        << (block.end ? block.end->toUTC().toString(Qt::ISODate).toStdString() : std::string("none"))
        << ", planned " << block.plannedMinutes << ", focused " << block.focusedSeconds
        << (block.finished ? ", finished}" : ", not finished}");
}

// Only BreakEnded is told apart; every other kind prints as focusEnded with its break end and
// minutes.
inline void PrintTo(const FocusAlert &alert, std::ostream *os)
{
    if (alert.kind == FocusAlert::Kind::BreakEnded) {
        *os << "breakEnded";
        return;
    }
    *os << "focusEnded{" << alert.breakEndsAt.toUTC().toString(Qt::ISODate).toStdString() << ", "
        << alert.breakMinutes << (alert.isLong ? ", long}" : "}");
}

// The focus timer over a real store in a temporary folder, real settings
// and the real reminder scheduler, on one manual clock. The alert presenter,
// the event sounds and what the presence source answers are fakes. The day
// starts at 09:00 UTC on Tuesday 16 June 2026; the plan is 25/5 with a long
// break every fourth round.
class FocusTimerFixture : public ::testing::Test
{
protected:
    FocusTimerFixture()
        : defaults(dir.filePath(QStringLiteral("defaults.json")))
        , settings(defaults)
        , clock(at(9, 0))
    {
        StoreOpenError error;
        container = ModelContainer::open(storeFolder(), &error);
        // A failed open is recorded as a test failure with the store's own message.
        if (!container)
            ADD_FAILURE() << error.message.toStdString();
        settings.setFocusPlan({ 25, 5, 4 });
    }

    QString storeFolder() const { return dir.filePath(QStringLiteral("store")); }
    ModelContext &context() { return container->mainContext(); }

    ReminderScheduler &scheduler()
    {
        if (!m_scheduler) {
            // The manual clock fills all three clock roles and no watcher is passed; the calendar
            // is fixed to UTC so day boundaries follow the test times.
            ReminderSchedulerPlatform platform { clock, clock, clock, nullptr,
                [] { return Calendar::forZone(QStringLiteral("UTC")); } };
            m_scheduler = std::make_unique<ReminderScheduler>(
                settings, context(), platform, [this] { return presence; }, std::chrono::seconds(60));
            m_scheduler->setPresenter(&reminders, &reminders);
        }
        return *m_scheduler;
    }

    FocusTimer &timer()
    {
        if (!m_timer) {
            FocusTimerPlatform platform { clock, clock, sounds, &watcher };
            // Builds the scheduler first through scheduler(); the presence lambda counts each
            // query and runs onAsked before answering, so a test can act at the moment the timer
            // asks.
            m_timer = std::make_unique<FocusTimer>(settings, context(), scheduler(), platform, [this] {
                ++presenceAsked;
                if (onAsked)
                    onAsked();
                return presence;
            });
            m_timer->setPresenter(&presenter, &presenter);
            m_timer->onUpdate = [this] { ++updates; };
        }
        return *m_timer;
    }

    // The blocks as a second connection to the store file reads them: only
    // what was committed.
    QList<FocusBlock> committedBlocks() const
    {
        QList<FocusBlock> blocks;
        sqlite3 *db = nullptr;
        const QByteArray file = QDir(storeFolder()).filePath(ModelContainer::storeFileName()).toUtf8();
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "store file not readable";
            // sqlite3_open_v2 can hand back a handle even on failure, and it must still be closed.
            sqlite3_close(db);
            return blocks;
        }
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT start, \"end\", plannedMinutes, focusedSeconds, finished FROM focus_blocks ORDER BY id",
            -1, &statement, nullptr);
        // If preparing failed the statement stays null and the loop is skipped, returning an empty
        // list.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            FocusBlock block;
            // Times are stored as epoch milliseconds; a NULL end marks a block still open.
            block.start = QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(statement, 0), Qt::UTC);
            if (sqlite3_column_type(statement, 1) != SQLITE_NULL)
                block.end = QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(statement, 1), Qt::UTC);
            block.plannedMinutes = sqlite3_column_int(statement, 2);
            block.focusedSeconds = sqlite3_column_int(statement, 3);
            block.finished = sqlite3_column_int(statement, 4) != 0;
            blocks.append(block);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return blocks;
    }

    // Starts from FocusBlock::open and overrides the rest, so expected rows match what the timer
    // builds.
    static FocusBlock block(
        const QDateTime &start, std::optional<QDateTime> end, int planned, int focused, bool finished)
    {
        FocusBlock result = FocusBlock::open(start, planned);
        result.end = end;
        result.focusedSeconds = focused;
        result.finished = finished;
        return result;
    }

    static QDateTime at(int hour, int minute, int second = 0, int ms = 0)
    {
        return QDateTime(QDate(2026, 6, 16), QTime(hour, minute, second, ms), Qt::UTC);
    }

    const FocusSession &session()
    {
        // A default session lets a test read fields even after the session has ended.
        static const FocusSession none;
        return timer().session() ? *timer().session() : none;
    }

    // Declared first because defaults takes its file path from it.
    QTemporaryDir dir;
    DefaultsStore defaults;
    AppSettings settings;
    std::unique_ptr<ModelContainer> container;
    ManualClock clock;
    SystemClockWatcher watcher;
    FakeFocusPresenter presenter;
    FakeReminderPresenter reminders;
    FakeEventSounds sounds;
    Presence presence = Presence::present();
    std::function<void()> onAsked;
    int presenceAsked = 0;
    int updates = 0;
    std::unique_ptr<ReminderScheduler> m_scheduler;
    // Declared last so it is destroyed first, before the scheduler and the fakes it points to.
    std::unique_ptr<FocusTimer> m_timer;
};
