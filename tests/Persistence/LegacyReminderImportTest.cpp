/*
 * Tests for LegacyReminderImport::run, which reads a JSON list of reminders stored in settings
 * under a key and turns each entry into a work reminder in the store. Most tests share a fixture
 * that opens a fresh store folder with fake settings. Its runWith places a list under the key and
 * runs the import at a fixed time. The tests check how entries are read, which missing or
 * off-clock values get defaults, how intervals are bounded, that unreadable entries are skipped
 * and kept, and that a failed save leaves the key alone. The last group runs whole launches
 * through Persistence::start while the settings refuse writes.
 */
#include "Persistence/LegacyReminderImport.h"
#include "Domain/Calendar.h"
#include "Domain/ReminderSchedule.h"
#include "Persistence/LegacyDefaults.h"
#include "Persistence/ModelContext.h"
#include "Persistence/Persistence.h"
#include "StoreTestSupport.h"

#include <QHash>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Fixed import instant: the first imported reminder gets exactly this createdAt, and each later
// imported one gets one more second.
const QDateTime importTime = utc("2026-06-16T08:00:00Z");

// Members are initialized in declaration order, so folder must come before container and container
// before context, which refers into it.
struct ImportFixture : ::testing::Test
{
    StoreFolder folder;
    std::unique_ptr<ModelContainer> container = folder.open();
    ModelContext &context = container->mainContext();
    FakeDefaults defaults;

    // insert replaces any earlier value, so calling this repeatedly in one test re-runs the import
    // on the new text.
    void runWith(const QByteArray &json)
    {
        defaults.values.insert(QStringLiteral("RemindersKey"), json);
        LegacyReminderImport::run(context, defaults, importTime);
    }
};

TEST_F(ImportFixture, EveryElementBecomesAWorkReminderInListOrder)
{
    // The extra member is ignored. An empty time reads as 9:00 and a lone minute 5 reads as 9:05.
    // Intervals of 0 and -5 are both raised to 1.
    runWith(R"([
        {"title": "Stretch", "description": "Arms up", "time": {"hour": 8, "minute": 30},
         "isOn": true, "repeatEveryNMinutes": 45, "extra": "ignored"},
        {"title": "", "description": "", "time": {}, "isOn": false, "repeatEveryNMinutes": 0},
        {"title": "Neg", "description": "d", "time": {"minute": 5}, "isOn": true, "repeatEveryNMinutes": -5}
    ])");

    // A list imported in full removes the key.
    EXPECT_FALSE(defaults.values.contains(QStringLiteral("RemindersKey")));
    const QList<Reminder *> reminders = context.fetchReminders();
    ASSERT_EQ(reminders.size(), 3);
    const Reminder &first = *reminders[0];
    EXPECT_EQ(first.kindRaw(), QStringLiteral("work"));
    EXPECT_EQ(first.title(), QStringLiteral("Stretch"));
    EXPECT_EQ(first.details(), QStringLiteral("Arms up"));
    EXPECT_EQ(first.start(), (TimeOfDay { 8, 30 }));
    EXPECT_EQ(first.intervalMinutes(), 45);
    EXPECT_EQ(first.durationSeconds(), std::nullopt);
    EXPECT_EQ(first.skipsWhenAwayChoice(), std::nullopt);
    EXPECT_EQ(first.symbolName(), std::nullopt);
    EXPECT_TRUE(first.isOn());
    EXPECT_EQ(first.createdAt(), importTime);
    EXPECT_EQ(reminders[1]->start(), (TimeOfDay { 9, 0 }));
    EXPECT_EQ(reminders[1]->intervalMinutes(), 1);
    EXPECT_FALSE(reminders[1]->isOn());
    EXPECT_EQ(reminders[1]->createdAt(), importTime.addSecs(1));
    EXPECT_EQ(reminders[2]->start(), (TimeOfDay { 9, 5 }));
    EXPECT_EQ(reminders[2]->intervalMinutes(), 1);
    EXPECT_EQ(reminders[2]->createdAt(), importTime.addSecs(2));
    // No pending changes: the import saved what it inserted.
    EXPECT_FALSE(context.hasChanges());
}

TEST_F(ImportFixture, UnreadableListImportsNothingAndKeepsTheKey)
{
    // Not JSON, an object instead of an array, and a truncated array: each imports nothing and
    // leaves the stored bytes exactly as they were.
    for (const QByteArray &json :
        { QByteArray("not json"), QByteArray(R"({"title": "x"})"), QByteArray("[1,") }) {
        runWith(json);
        EXPECT_EQ(context.reminderCount(), 0) << json.toStdString();
        EXPECT_EQ(defaults.values.value(QStringLiteral("RemindersKey")), json);
    }
}

class ImportBadEntry : public ImportFixture, public ::testing::WithParamInterface<const char *>
{
};

// One entry that cannot be read (a member missing or of the wrong type)
// costs only itself: the entries around it are imported in order, the
// skipped one is logged, and it alone stays under the key, so the next
// launch imports nothing twice and nothing the user had is thrown away.
TEST_P(ImportBadEntry, IsSkippedLoggedAndKeptWhileTheRestImport)
{
    const QByteArray bad = GetParam();
    // The bad entry sits second of three, between two readable ones.
    const QByteArray json = R"([{"title": "First", "description": "", "time": {}, "isOn": true,
        "repeatEveryNMinutes": 20}, )"
        + bad + R"(, {"title": "Third", "description": "", "time": {},
        "isOn": true, "repeatEveryNMinutes": 40}])";
    QStringList logged;
    // The handler must be a captureless lambda to convert to QtMessageHandler, so it reaches the
    // local list through a static pointer. The previous handler is restored before `logged` goes
    // out of scope.
    static QStringList *sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { sink->append(message); });
    runWith(json);
    qInstallMessageHandler(previous);

    const QList<Reminder *> reminders = context.fetchReminders();
    ASSERT_EQ(reminders.size(), 2);
    EXPECT_EQ(reminders[0]->title(), QStringLiteral("First"));
    EXPECT_EQ(reminders[1]->title(), QStringLiteral("Third"));
    EXPECT_EQ(reminders[1]->intervalMinutes(), 40);
    // Third gets +1 second, not +2: the offset counts imported entries, not list positions.
    EXPECT_EQ(reminders[1]->createdAt(), importTime.addSecs(1));
    const QString log = logged.join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("old reminder 2 of 3 skipped"))) << log.toStdString();

    const QByteArray kept = defaults.values.value(QStringLiteral("RemindersKey"));
    // Compared as parsed JSON because the kept text is re-serialized and its spacing can differ
    // from the input.
    EXPECT_EQ(QJsonDocument::fromJson(kept), QJsonDocument::fromJson("[" + bad + "]"));
    // The next launch finds only the skipped entry and imports nothing.
    LegacyReminderImport::run(context, defaults, importTime.addDays(1));
    EXPECT_EQ(context.reminderCount(), 2);
    // Neither the key nor the store changes on the second run.
    EXPECT_EQ(defaults.values.value(QStringLiteral("RemindersKey")), kept);
    EXPECT_FALSE(context.hasChanges());
}

// Cases: isOn missing, interval as a string or a fraction, time as a string, hour as a string,
// numeric title, title missing, isOn as a number, a bare number, and null.
INSTANTIATE_TEST_SUITE_P(Cases, ImportBadEntry,
    ::testing::Values(R"({"title": "a", "description": "b", "time": {}, "repeatEveryNMinutes": 5})",
        R"({"title": "a", "description": "b", "time": {}, "isOn": true, "repeatEveryNMinutes": "5"})",
        R"({"title": "a", "description": "b", "time": {}, "isOn": true, "repeatEveryNMinutes": 5.5})",
        R"({"title": "a", "description": "b", "time": "09:00", "isOn": true, "repeatEveryNMinutes": 5})",
        R"({"title": "a", "description": "b", "time": {"hour": "9"}, "isOn": true, "repeatEveryNMinutes": 5})",
        R"({"title": 1, "description": "b", "time": {}, "isOn": true, "repeatEveryNMinutes": 5})",
        R"({"description": "b", "time": {}, "isOn": true, "repeatEveryNMinutes": 5})",
        R"({"title": "a", "description": "b", "time": {}, "isOn": 1, "repeatEveryNMinutes": 5})", "7",
        "null"));

TEST_F(ImportFixture, MissingKeyAndEmptyList)
{
    // With no key at all, the run makes no change to the store.
    LegacyReminderImport::run(context, defaults, importTime);
    EXPECT_EQ(context.reminderCount(), 0);
    EXPECT_FALSE(context.hasChanges());

    runWith("[]");
    EXPECT_EQ(context.reminderCount(), 0);
    // An empty list counts as fully imported, so the key goes.
    EXPECT_FALSE(defaults.values.contains(QStringLiteral("RemindersKey")));
}

// A list far longer than anyone keeps by hand (12,003 entries, 2.4 MB) is
// brought over whole, in order, before the key goes: nothing is left out.
TEST_F(ImportFixture, HugeListImportsEveryEntryInOrder)
{
    // Each entry carries a 150-character description; the size assertion checks that the list
    // really exceeds 2 MB.
    QByteArray json = "[";
    for (int i = 0; i < 12003; ++i) {
        if (i > 0)
            json += ',';
        json += R"({"title": "R)" + QByteArray::number(i) + R"(", "description": ")" + QByteArray(150, 'd')
            + R"(", "time": {"hour": 9, "minute": 0}, "isOn": true, "repeatEveryNMinutes": 30})";
    }
    json += "]";
    ASSERT_GT(json.size(), 2'000'000);
    runWith(json);

    // Reads the store file over a separate connection, so only committed rows are counted.
    RawConnection raw(folder.storeFile());
    EXPECT_EQ(raw.text("SELECT count(*) FROM reminders"), QStringLiteral("12003"));
    // In list order, each created after the one before.
    EXPECT_EQ(
        raw.text(
            "SELECT count(*) FROM reminders WHERE title = 'R' || (id - (SELECT min(id) FROM reminders))"),
        QStringLiteral("12003"));
    // Pairs each row with the next id; zero pairs with a later-or-equal createdAt means creation
    // times strictly increase.
    EXPECT_EQ(raw.text("SELECT count(*) FROM reminders a JOIN reminders b ON b.id = a.id + 1 "
                       "WHERE b.createdAt <= a.createdAt"),
        QStringLiteral("0"));
    EXPECT_FALSE(defaults.values.contains(QStringLiteral("RemindersKey")));
}

TEST_F(ImportFixture, HugeIntervalIsBoundedAndSchedulesWithoutOverflow)
{
    // 9000000000000000000 still fits a signed 64-bit integer but is capped to
    // Reminder::maxIntervalMinutes.
    runWith(R"([{"title": "Rarely", "description": "", "time": {"hour": 7, "minute": 15},
                 "isOn": true, "repeatEveryNMinutes": 9000000000000000000}])");
    const QList<Reminder *> reminders = context.fetchReminders();
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_EQ(reminders[0]->intervalMinutes(), Reminder::maxIntervalMinutes);
    const Calendar calendar = Calendar::forZone(QStringLiteral("UTC"));
    const ReminderSchedule schedule { reminders[0]->start(), reminders[0]->intervalMinutes() };
    // The capped interval must still give a valid next fire date after the import time.
    const QDateTime next = schedule.nextFireDate(importTime, calendar);
    EXPECT_TRUE(next.isValid());
    EXPECT_GT(next, importTime);
}

// Whole numbers beyond 64 bits are capped like any huge interval, and the
// rest of the list imports with them; the key goes.
TEST_F(ImportFixture, IntervalBeyondSixtyFourBitsIsCappedAndTheListImports)
{
    // These are the signed 64-bit maximum, 1e30 above it, -1e30 below, and a plain 20. The first
    // two cap, the negative one is raised to 1, and 20 is kept.
    runWith(R"([
        {"title": "Max", "description": "", "time": {}, "isOn": true,
         "repeatEveryNMinutes": 9223372036854775807},
        {"title": "Huge", "description": "", "time": {}, "isOn": true, "repeatEveryNMinutes": 1e30},
        {"title": "Below", "description": "", "time": {}, "isOn": true, "repeatEveryNMinutes": -1e30},
        {"title": "Plain", "description": "", "time": {}, "isOn": true, "repeatEveryNMinutes": 20}
    ])");
    EXPECT_FALSE(defaults.values.contains(QStringLiteral("RemindersKey")));
    const QList<Reminder *> reminders = context.fetchReminders();
    ASSERT_EQ(reminders.size(), 4);
    EXPECT_EQ(reminders[0]->intervalMinutes(), Reminder::maxIntervalMinutes);
    EXPECT_EQ(reminders[1]->intervalMinutes(), Reminder::maxIntervalMinutes);
    EXPECT_EQ(reminders[2]->intervalMinutes(), 1);
    EXPECT_EQ(reminders[3]->intervalMinutes(), 20);
}

// name becomes the generated test's suffix; time is the raw JSON spliced in as the time member.
struct ClockCase
{
    const char *name;
    const char *time;
    TimeOfDay expected;
};

class ImportClock : public ImportFixture, public ::testing::WithParamInterface<ClockCase>
{
};

// An hour or minute off the clock would never fire, or fire days late: it
// reads as missing (9 o'clock, minute 0), the other part stays.
TEST_P(ImportClock, HourAndMinuteOffTheClockReadAsMissing)
{
    runWith(QByteArray(R"([{"title": "t", "description": "", "time": )") + GetParam().time
        + R"(, "isOn": true, "repeatEveryNMinutes": 30}])");
    const QList<Reminder *> reminders = context.fetchReminders();
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_EQ(reminders[0]->start(), GetParam().expected);
}

// 23:59 and midnight are kept. Hours -2147483648 and 24 become 9 with the minute kept. Minutes
// 1244096 and 60 become 0 with the hour kept. When both are off, the result is 9:00.
INSTANTIATE_TEST_SUITE_P(Cases, ImportClock,
    ::testing::Values(ClockCase { "Edges", R"({"hour": 23, "minute": 59})", { 23, 59 } },
        ClockCase { "Midnight", R"({"hour": 0, "minute": 0})", { 0, 0 } },
        ClockCase { "LowestHour", R"({"hour": -2147483648, "minute": 30})", { 9, 30 } },
        ClockCase { "HourTwentyFour", R"({"hour": 24, "minute": 30})", { 9, 30 } },
        ClockCase { "HugeMinute", R"({"hour": 14, "minute": 1244096})", { 14, 0 } },
        ClockCase { "MinuteSixty", R"({"hour": 14, "minute": 60})", { 14, 0 } },
        ClockCase { "BothOff", R"({"hour": 9223372036854775807, "minute": -1})", { 9, 0 } }),
    [](const ::testing::TestParamInfo<ClockCase> &info) { return std::string(info.param.name); });

TEST_F(ImportFixture, FailedSaveRollsBackAndKeepsTheKey)
{
    // A reminder saved beforehand shows that the rollback removes only the import's own insert.
    context.insert(makeReminder(QStringLiteral("Already here")));
    ASSERT_TRUE(context.save());
    // A constraint checked only at commit makes the import's save fail.
    RawConnection(folder.storeFile())
        .exec("CREATE TABLE trap (reminder INTEGER REFERENCES reminders(id) DEFERRABLE INITIALLY DEFERRED);"
              "CREATE TRIGGER spring AFTER INSERT ON reminders BEGIN INSERT INTO trap VALUES (-1); END;");
    const QByteArray json
        = R"([{"title": "New", "description": "", "time": {}, "isOn": true, "repeatEveryNMinutes": 20}])";

    runWith(json);

    // The failed save leaves the key byte for byte as it was.
    EXPECT_EQ(defaults.values.value(QStringLiteral("RemindersKey")), json);
    const QList<Reminder *> reminders = context.fetchReminders();
    // Only the reminder saved earlier remains, and the context holds no leftover unsaved insert.
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_EQ(reminders[0]->title(), QStringLiteral("Already here"));
    EXPECT_FALSE(context.hasChanges());
}

} // namespace

namespace {

// A nullopt in keptOnceWritable means the key is expected to be gone.
struct UnwritableCase
{
    const char *name;
    QByteArray list;
    // What stays under the key once the settings can be written again.
    std::optional<QByteArray> keptOnceWritable;
};

// Uses no fixture, because each launch opens its own container through Persistence::start.
class ImportUnwritableSettings : public ::testing::TestWithParam<UnwritableCase>
{
};

// Two readable entries without brackets, so cases can wrap them or append an unreadable entry.
const QByteArray twoReminders = R"({"title": "Stretch", "description": "", "time": {}, "isOn": true,
    "repeatEveryNMinutes": 20}, {"title": "Walk", "description": "", "time": {}, "isOn": true,
    "repeatEveryNMinutes": 40})";

// Settings that cannot be written (a read-only folder) keep the list under
// its key launch after launch: the store's own mark of the list it took in
// keeps every later launch from importing it again, and once the settings
// can be written the key changes as after any import.
TEST_P(ImportUnwritableSettings, ListIsImportedOnceOverManyLaunches)
{
    StoreFolder folder;
    FakeDefaults defaults;
    defaults.values.insert(LegacyReminderImport::key, GetParam().list);
    defaults.refusesWrites = true;
    // Simulates an app start on the given day. It returns the reminder count, or -1 with the fatal
    // message reported if no container opened.
    const auto launch = [&](int day) {
        Persistence::Opening opening
            = Persistence::start(folder.path(), importTime.addDays(day), &defaults, { 0 });
        EXPECT_TRUE(opening.container) << opening.fatalMessage.toStdString();
        return opening.container ? opening.container->mainContext().reminderCount() : -1;
    };
    // Three launches with writes refused: each sees exactly 2 reminders and the key keeps its
    // original bytes.
    for (int day = 0; day < 3; ++day) {
        EXPECT_EQ(launch(day), 2) << "launch " << day + 1;
        EXPECT_EQ(defaults.values.value(LegacyReminderImport::key), GetParam().list);
    }
    // Once writes succeed, the next launch sets the key to the case's expected value, and a
    // further launch still finds only 2 reminders.
    defaults.refusesWrites = false;
    EXPECT_EQ(launch(3), 2);
    EXPECT_EQ(defaults.data(LegacyReminderImport::key), GetParam().keptOnceWritable);
    EXPECT_EQ(launch(4), 2);
}

// The whole list leaves no key behind. The list with an unreadable entry keeps only that entry,
// compared byte for byte in compact form.
INSTANTIATE_TEST_SUITE_P(Cases, ImportUnwritableSettings,
    ::testing::Values(UnwritableCase { "WholeList", "[" + twoReminders + "]", std::nullopt },
        UnwritableCase { "WithAnUnreadableEntry", "[" + twoReminders + R"(, {"title": 1}])",
            QByteArray(R"([{"title":1}])") }),
    [](const ::testing::TestParamInfo<UnwritableCase> &info) { return std::string(info.param.name); });

} // namespace
