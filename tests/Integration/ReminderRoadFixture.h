#pragma once

#include "App/ZorvikApp.h"
#include "Domain/Calendar.h"
#include "Domain/SystemActivity.h"
#include "Features/NotchAlert/NotchAlertController.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Services/ReminderScheduler.h"
#include "Services/UserPresence.h"
#include "Support/FakeAppPlatform.h"
#include "Support/ManualClock.h"
#include "Support/NotchAlertFakes.h"
#include "Support/TestTime.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <ostream>

// One stored event as the store file holds it after a commit.
struct CommittedEvent
{
    qint64 reminderId = 0;
    QString outcome;
    QDateTime fireDate;

    friend bool operator==(const CommittedEvent &, const CommittedEvent &) = default;
};

inline void PrintTo(const CommittedEvent &event, std::ostream *os)
{
    *os << "{" << event.reminderId << ", " << event.outcome.toStdString() << ", "
        << event.fireDate.toUTC().toString(Qt::ISODate).toStdString() << "}";
}

// The reminder loop as the application builds it: the composition root over
// a real store in a temporary folder, real settings over a temporary defaults
// file, the real presence oracle, scheduler and alert controller, one manual
// clock for every clock and timer, and a calendar pinned to Europe/Berlin.
// Only the panel, the system sounds, the sound device and the presence
// oracle's signals (idle time, calls, full-screen windows) are fakes; no
// screen has a notch, so there is no live pill. The day is Tuesday 16 June 2026, working hours 09:00 to 17:00
// Monday to Friday; the loop starts at 08:50.
class ReminderRoadFixture : public ::testing::Test, protected FakeAppPlatform
{
protected:
    ReminderRoadFixture()
        : FakeAppPlatform(QStringLiteral("Europe/Berlin"),
            wall(Calendar::forZone(QStringLiteral("Europe/Berlin")), 2026, 6, 16, 8, 50), screen)
    { }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(container) << storeError.toStdString();
        app = std::make_unique<ZorvikApp>(*platform);
        scheduler = &app->scheduler();
        controller = &app->alerts();

        QObject::connect(scheduler, &ReminderScheduler::pausedUntilChanged, [this] { ++pauseChanges; });
        settle();
    }

    void TearDown() override
    {
        app.reset();
        scheduler = nullptr;
        controller = nullptr;
        settle();
    }

    AppSettings &settings() { return app->settings(); }
    ModelContext &context() { return container->mainContext(); }

    QDateTime at(int hour, int minute, int second = 0) const
    {
        return wall(berlin, 2026, 6, 16, hour, minute, second);
    }

    // Inserts and saves a work reminder; later ones are created later, so
    // they come later in a group.
    qint64 add(const QString &title, TimeOfDay start = { 9, 0 }, int intervalMinutes = 30,
        bool skipsWhenAway = false, std::optional<int> breakSeconds = std::nullopt)
    {
        auto reminder = std::make_unique<Reminder>(ReminderKind::Work, title, QString(), start,
            intervalMinutes, breakSeconds, true, wall(berlin, 2026, 6, 1).addSecs(++created));
        reminder->setSkipsWhenAwayChoice(skipsWhenAway);
        Reminder *stored = context().insert(std::move(reminder));
        EXPECT_TRUE(context().save());
        settle();
        return stored ? stored->id() : 0;
    }

    // Delivers queued signals (store saves and the reschedules they queue).
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // Runs the loop to `instant`: every timer wakes at its deadline, and
    // queued signals are delivered between wakes, as the event loop would.
    void runUntil(const QDateTime &instant)
    {
        settle();
        for (;;) {
            const qint64 left = clock.now().msecsTo(instant);
            if (left < 0)
                break;
            const auto next = clock.nextDeadline();
            if (!next || next->count() > left) {
                clock.advance(std::chrono::milliseconds(left));
                settle();
                break;
            }
            clock.advance(*next);
            settle();
            if (left == 0)
                break;
        }
    }
    void runFor(std::chrono::milliseconds span) { runUntil(clock.now().addMSecs(span.count())); }

    // What the system tells the presence oracle: long idle input (away), an
    // open microphone (a call) or a full-screen window kept awake (a
    // presentation).
    void presenceQuietlyBecomes(const Presence &presence)
    {
        idle.seconds = presence.isAway() ? 24 * 3600.0 : 0.0;
        calls.microphone = presence.busyKind() == Presence::Busy::Call;
        const bool presenting = presence.busyKind() == Presence::Busy::Presentation;
        fullScreen.fullScreens = presenting ? QList<QRect> { screen } : QList<QRect>();
        displayWake.requests
            = presenting ? FakeDisplayWakeRequests::keepingAwake() : QList<DisplayWakeRequests::Request>();
    }
    // The oracle notices the change on its own (a re-check, a lock edge).
    void presenceBecomes(const Presence &presence)
    {
        presenceQuietlyBecomes(presence);
        app->presence().refresh();
        settle();
    }

    // Every event in the store file, read through a connection of its own:
    // what survives a crash right now.
    QList<CommittedEvent> committedEvents() const
    {
        QList<CommittedEvent> rows;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(
                container->storeFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            ADD_FAILURE() << "store file not readable";
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT reminderId, outcomeRaw, fireDate FROM reminder_events ORDER BY id", -1,
            &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows.append({ sqlite3_column_int64(statement, 0),
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1))),
                QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(statement, 2), Qt::UTC) });
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    // The reminder of the alert on screen, 0 when none shows.
    qint64 showing() const
    {
        const auto &current = controller->queue().current;
        return current && current->source.isReminder() ? current->source.reminderId : 0;
    }
    QList<qint64> waiting() const
    {
        QList<qint64> ids;
        for (const AlertQueue::Entry &entry : controller->queue().waiting)
            ids.append(entry.source.reminderId);
        return ids;
    }
    QList<qint64> keptIds() const
    {
        QList<qint64> ids;
        for (const ReminderUpcomingItem &item : scheduler->kept())
            ids.append(item.id);
        return ids;
    }
    // The alert on screen can be answered (it has grown and shows its card).
    bool answerable() const { return controller->model().isInteractive() && panel.visible; }

    static constexpr QRect screen { 0, 0, 1920, 1080 };

    Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    int pauseChanges = 0;
    int created = 0;
    std::unique_ptr<ZorvikApp> app;
    ReminderScheduler *scheduler = nullptr;
    NotchAlertController *controller = nullptr;
};
