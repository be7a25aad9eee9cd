/*
 * Tests the gate that starts the usage-analytics client, sends signals through it and reports the
 * previous local day's counts. The first fixture builds the gate from three lambdas that log when
 * the client starts, log each sent signal with its parameters, and record each day-count reading
 * with its zone. This lets the tests check that the client starts once, only when sharing is on
 * and the gate is not disabled, and that each local day is read and sent once. Parameterized cases
 * walk whole months in zones far from UTC and across clock changes. A second fixture reads the
 * counts from a real store through Analytics::usage, including a store that fails to read.
 */
#include "Services/Analytics.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Support/TestTime.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

using Outcome = ReminderEvent::Outcome;

// Records what the gate hands to the client, in order; "start" marks when
// the client was started.
class AnalyticsTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    // One entry per client start ("start") and per sent signal name, in call order.
    QStringList log;
    QList<QMap<QString, QString>> sent;
    QList<QPair<QDateTime, QString>> asked; // day and calendar zone of each reading
    // Returned by every reading until a test replaces it. Its 2 is the alertsDone the first test
    // expects to be sent.
    Analytics::Reading nextReading { false, DailyUsage { 3, 1, 2, 0, 1, 1, 0 } };

    // With isDisabled true the gate stands for a run under tests.
    std::unique_ptr<Analytics> makeGate(bool isDisabled = false)
    {
        return std::make_unique<Analytics>(
            settings, isDisabled, defaults, [this] { log.append(QStringLiteral("start")); },
            [this](const QString &name, const QMap<QString, QString> &parameters) {
                log.append(name);
                sent.append(parameters);
            },
            [this](const QDateTime &day, const Calendar &calendar) {
                asked.append({ day, calendar.zoneId() });
                return nextReading;
            });
    }
    // Returns an empty string when no day has been stored yet.
    QString storedDay() const
    {
        return defaults.text(Analytics::Keys::lastUsageReportDay).value_or(QString());
    }
};

TEST_F(AnalyticsTest, LaunchSignalThenYesterdaysReportStartingTheClientOnce)
{
    const Calendar calendar = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    auto gate = makeGate();
    gate->send(AnalyticsSignal::launched(false, settings.alertStyle()));
    // An activation at 9:00 reads the day before, from the start wall() gives with no hour.
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 9), calendar);
    EXPECT_EQ(log, (QStringList { "start", "App.launched", "Usage.daily" }));
    // Index 1, because index 0 holds the launch signal's parameters.
    EXPECT_EQ(sent.value(1).value(QStringLiteral("alertsDone")), QStringLiteral("2"));
    EXPECT_EQ(storedDay(), QStringLiteral("2026-05-10"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].first, wall(calendar, 2026, 5, 10));
}

TEST_F(AnalyticsTest, TwoActivationsOnOneDaySendOneReport)
{
    const Calendar calendar = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    auto gate = makeGate();
    // 00:01 and 23:59 on one day: the second activation finds that day already reported.
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 0, 1), calendar);
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 23, 59), calendar);
    EXPECT_EQ(log, (QStringList { "start", "Usage.daily" }));
}

TEST_F(AnalyticsTest, SharingOffStartsAndSendsNothingAndMarksNoDay)
{
    const Calendar calendar = Calendar::forZone(QStringLiteral("UTC"));
    // A stored earlier day must stay unchanged while sharing is off.
    defaults.set(Analytics::Keys::lastUsageReportDay, QStringLiteral("2026-05-08"));
    settings.setSharesUsage(false);
    auto gate = makeGate();
    gate->send(AnalyticsSignal::launched(true, AlertStyle::Full));
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 10, 9), calendar);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(gate->isStarted());
    EXPECT_EQ(storedDay(), QStringLiteral("2026-05-08"));

    settings.setSharesUsage(true);
    // After sharing is switched back on, the next activation starts the client, reports and stores
    // the day before.
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 9), calendar);
    EXPECT_EQ(log, (QStringList { "start", "Usage.daily" }));
    EXPECT_EQ(storedDay(), QStringLiteral("2026-05-10"));
}

TEST_F(AnalyticsTest, SwitchingSharingOffAndOnDoesNotStartTheClientAgain)
{
    auto gate = makeGate();
    gate->send(AnalyticsSignal::launched(true, AlertStyle::Full));
    settings.setSharesUsage(false);
    settings.setSharesUsage(true);
    gate->send(AnalyticsSignal::launched(true, AlertStyle::Full));
    // Turning sharing off and on again does not start the client a second time.
    EXPECT_EQ(log.count(QStringLiteral("start")), 1);
}

TEST_F(AnalyticsTest, UnderTestsNothingIsEverStartedSentOrStored)
{
    const Calendar calendar = Calendar::forZone(QStringLiteral("UTC"));
    // Disabled: no start, no reading, and the day key is never written.
    auto gate = makeGate(true);
    gate->send(AnalyticsSignal::launched(true, AlertStyle::Full));
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 9), calendar);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(defaults.contains(Analytics::Keys::lastUsageReportDay));
}

TEST_F(AnalyticsTest, DayWithoutCountsIsMarkedButNotSent)
{
    const Calendar calendar = Calendar::forZone(QStringLiteral("UTC"));
    // Not failed but without counts: the day is stored as done although nothing is sent.
    nextReading = { false, std::nullopt };
    auto gate = makeGate();
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 9), calendar);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(storedDay(), QStringLiteral("2026-05-10"));
}

TEST_F(AnalyticsTest, FailedReadSendsNothingAndTriesAgainAtTheNextActivation)
{
    const Calendar calendar = Calendar::forZone(QStringLiteral("UTC"));
    // A failed read leaves no stored day, so the next activation on the same day reads again.
    nextReading = { true, std::nullopt };
    auto gate = makeGate();
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 9), calendar);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(defaults.contains(Analytics::Keys::lastUsageReportDay));

    nextReading = { false, DailyUsage { 1, 0, 1, 0, 0, 0, 0 } };
    gate->reportYesterdayIfDue(wall(calendar, 2026, 5, 11, 10), calendar);
    EXPECT_EQ(log, (QStringList { "start", "Usage.daily" }));
    EXPECT_EQ(storedDay(), QStringLiteral("2026-05-10"));
}

TEST_F(AnalyticsTest, CountsAreReadInTheCalendarOfTheReport)
{
    // The zone changed since start-up: the day is counted in the new zone.
    auto gate = makeGate();
    const Calendar tokyo = Calendar::forZone(QStringLiteral("Asia/Tokyo"));
    // The reading gets the calendar passed to this call, whatever zone the gate started with.
    gate->reportYesterdayIfDue(wall(tokyo, 2026, 5, 11, 9), tokyo);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].second, QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(asked[0].first, wall(tokyo, 2026, 5, 10));
}

// Activations just after and just before local midnight on every day of a
// month: each local day is reported exactly once, under its own date, in
// zones far from UTC and across the clock changes.
struct ZoneCase
{
    const char *name;
    const char *zone;
    int month;
};

class AnalyticsOncePerDay : public AnalyticsTest, public testing::WithParamInterface<ZoneCase>
{
};

TEST_P(AnalyticsOncePerDay, EveryLocalDayIsReportedOnceUnderItsOwnDate)
{
    // Activations at 00:05, 12:00 and 23:55 run on each day from the 2nd to the month's end.
    const Calendar calendar = Calendar::forZone(QString::fromLatin1(GetParam().zone));
    const int month = GetParam().month;
    auto gate = makeGate();
    const QDate first(2026, month, 2);
    for (QDate date = first; date.month() == month; date = date.addDays(1)) {
        gate->reportYesterdayIfDue(wall(calendar, date.year(), date.month(), date.day(), 0, 5), calendar);
        gate->reportYesterdayIfDue(wall(calendar, date.year(), date.month(), date.day(), 12, 0), calendar);
        gate->reportYesterdayIfDue(wall(calendar, date.year(), date.month(), date.day(), 23, 55), calendar);
    }
    QStringList expected;
    // The expected days run from the 1st to the day before the last. The last day has no
    // activation after it within the month, so it is never reported.
    for (QDate date = first.addDays(-1); date.month() == month && date.addDays(1).month() == month;
         date = date.addDays(1))
        expected.append(date.toString(Qt::ISODate));
    QStringList reportedDays;
    for (const auto &ask : asked)
        reportedDays.append(calendar.localDate(ask.first).toString(Qt::ISODate));
    EXPECT_EQ(reportedDays, expected);
    // Every read day must also have been sent.
    EXPECT_EQ(log.count(QStringLiteral("Usage.daily")), expected.size());
}

// The last lambda makes each case's name the test name.
INSTANTIATE_TEST_SUITE_P(Zones, AnalyticsOncePerDay,
    testing::Values(ZoneCase { "BerlinSpringForward", "Europe/Berlin", 3 },
        ZoneCase { "BerlinFallBack", "Europe/Berlin", 10 },
        ZoneCase { "Kiritimati", "Pacific/Kiritimati", 5 }, ZoneCase { "PagoPago", "Pacific/Pago_Pago", 5 },
        ZoneCase { "SantiagoFallBack", "America/Santiago", 4 }),
    [](const testing::TestParamInfo<ZoneCase> &info) { return info.param.name; });

// The counts as the store gives them.
class AnalyticsStoreTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(dir.filePath(QStringLiteral("Zorvik")), nullptr);
    ModelContext &context = container->mainContext();
    Calendar calendar = Calendar::forZone(QStringLiteral("Europe/Berlin"));

    // Every reminder shares a title and a creation instant; only kind and break seconds differ.
    Reminder *addReminder(ReminderKind kind, std::optional<int> breakSeconds)
    {
        return context.insert(std::make_unique<Reminder>(kind, QStringLiteral("Stretch"),
            QStringLiteral("Up."), TimeOfDay { 9, 0 }, 30, breakSeconds, true, wall(calendar, 2026, 5, 1)));
    }
    void addEvent(const Reminder &reminder, const QDateTime &fireDate, Outcome outcome)
    {
        // Each answer is saved one minute after its fire date.
        ReminderEvent event = ReminderEvent::make(reminder, fireDate, outcome, fireDate.addSecs(60));
        context.insert(event);
    }
};

TEST_F(AnalyticsStoreTest, CountsTheDayFromTheStore)
{
    Reminder *work = addReminder(ReminderKind::Work, 20);
    Reminder *gone = addReminder(ReminderKind::Work, 20);
    addReminder(ReminderKind::Private, std::nullopt);
    // Just before and just after the day, so the reading must cut at local midnight in Berlin.
    addEvent(*work, wall(calendar, 2026, 5, 9, 23, 58), Outcome::Done); // the day before
    addEvent(*work, wall(calendar, 2026, 5, 10, 9), Outcome::Done);
    addEvent(*gone, wall(calendar, 2026, 5, 10, 10), Outcome::Done);
    addEvent(*work, wall(calendar, 2026, 5, 10, 11), Outcome::Skipped);
    addEvent(*work, wall(calendar, 2026, 5, 11, 0), Outcome::Expired); // the day after
    FocusBlock ended = FocusBlock::open(wall(calendar, 2026, 5, 10, 14), 25);
    ended.end = ended.start.addSecs(1500);
    ended.finished = true;
    context.insert(ended);
    // Opened at 23:50 and never ended: a block still running at the day's end.
    FocusBlock running = FocusBlock::open(wall(calendar, 2026, 5, 10, 23, 50), 25);
    context.insert(running);
    ASSERT_TRUE(context.save());
    // Removed only after its event was saved, so the day's data includes an answer whose reminder
    // is gone.
    context.remove(gone);
    ASSERT_TRUE(context.save());

    // usage(context) returns a reader with the same call shape as the fixture's lambda.
    const Analytics::Reading reading = Analytics::usage(context)(wall(calendar, 2026, 5, 10), calendar);
    EXPECT_FALSE(reading.failed);
    EXPECT_EQ(reading.usage, (DailyUsage { 1, 1, 2, 1, 0, 1, 1 }));
}

TEST_F(AnalyticsStoreTest, FailedFetchIsReportedAsFailed)
{
    Reminder *work = addReminder(ReminderKind::Work, 20);
    addEvent(*work, wall(calendar, 2026, 5, 10, 9), Outcome::Done);
    ASSERT_TRUE(context.save());
    sqlite3 *raw = nullptr;
    // A separate connection drops focus_blocks, so the context's next count read fails.
    sqlite3_open(
        QDir(container->folder()).filePath(ModelContainer::storeFileName()).toUtf8().constData(), &raw);
    ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE focus_blocks", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    const Analytics::Reading reading = Analytics::usage(context)(wall(calendar, 2026, 5, 10), calendar);
    EXPECT_TRUE(reading.failed);
}

} // namespace
