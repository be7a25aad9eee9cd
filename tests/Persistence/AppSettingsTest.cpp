/*
 * Tests how AppSettings reads, writes and saves its values through a DefaultsStore kept as a JSON
 * file in a temporary folder. Each test seeds raw values into a store on that path with set, wraps
 * the store in AppSettings, and checks the typed getters, the Qt properties and their signals. It
 * then checks what the store, or a fresh store opened on the same file, holds afterwards.
 * Table-driven cases cover how each key falls back on wrong types, out-of-range or undecodable
 * values, and that every writable property is stored, notifies only on change and reaches disk.
 * Further tests cover a restart, older sound keys giving way to the mix keys, an unreadable file
 * kept aside, and a full disk where a refused save is reported until a later one succeeds.
 */
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Support/SmallDisk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using Value = DefaultsStore::Value;
using Keys = AppSettings::Keys;

// Wraps text as QByteArray so a case stores data, the byte alternative of Value, rather than a
// QString of the same text; several cases show that text stored where data is expected falls back
// to the default.
QByteArray json(const char *text)
{
    return QByteArray(text);
}

// Builds a SoundMix with the listed sounds switched on and the given per-sound levels; a sound
// missing from levels has no level entry at all, which is what the expected mixes compare against.
SoundMix mixOf(std::initializer_list<FocusSound> on, QMap<FocusSound, double> levels = {})
{
    SoundMix mix;
    for (FocusSound sound : on)
        mix.on.insert(sound);
    mix.levels = levels;
    return mix;
}

// The goal text is "Ship it", set at midnight UTC of that day; the JSON cases store the same day
// as the seconds value given below, so decoded and built goals compare equal.
DailyGoal goalOn2026_06_16(bool done = false)
{
    // 2026-06-16 00:00 UTC is 803260800 s after 2001-01-01.
    return { QStringLiteral("Ship it"), QDateTime(QDate(2026, 6, 16), QTime(0, 0), Qt::UTC), done };
}

// Each test gets its own temporary folder, removed with the fixture; the defaults file inside it
// does not exist until a store writes it.
class AppSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("defaults.json")); }
};

TEST_F(AppSettingsTest, EmptyDefaultsGiveEveryDefault)
{
    // The file is absent here, so every getter must produce its built-in default.
    DefaultsStore store(path());
    const AppSettings settings(store);
    EXPECT_EQ(settings.workingHours(), WorkingHours::standard());
    EXPECT_FALSE(settings.showsMenuBarCountdown());
    EXPECT_EQ(settings.alertAutoHide(), AlertAutoHide::After30Seconds);
    EXPECT_EQ(settings.alertStyle(), AlertStyle::Full);
    EXPECT_EQ(settings.snoozeMinutes(), 5);
    EXPECT_EQ(settings.dailyGoal(), std::nullopt);
    EXPECT_EQ(settings.focusPlan(), (FocusPlan { 30, 5, std::nullopt }));
    EXPECT_TRUE(settings.showsFocusInNotch());
    EXPECT_TRUE(settings.showsPausesInNotch());
    EXPECT_FALSE(settings.hidesLivePillInFullScreen());
    EXPECT_TRUE(settings.playsBreakEndSound());
    EXPECT_TRUE(settings.countsAwayAsBreak());
    EXPECT_EQ(settings.idleMinutes(), 5);
    EXPECT_TRUE(settings.holdsAlertsWhenBusy());
    EXPECT_FALSE(settings.hasCompletedSetup());
    EXPECT_EQ(settings.settingsPane(), SettingsPane::WorkingHours);
    EXPECT_EQ(settings.statsRange(), StatsRange::Week);
    EXPECT_EQ(settings.statsFilter(), StatsFilter::All);
    EXPECT_EQ(settings.soundVolume(), 0.5);
    // The default focus mix has Brown on with no levels, while the default break mix below is
    // empty.
    EXPECT_EQ(settings.focusMix(), mixOf({ FocusSound::Brown }));
    EXPECT_TRUE(settings.sharesUsage());
    EXPECT_EQ(settings.breakMix(), SoundMix::empty());
    // Reading wrote nothing.
    EXPECT_FALSE(QFile::exists(path()));
}

// One read check: the key/value pairs are set in order into a fresh store, the named Qt property
// is read from AppSettings, and the result must match the expected QVariant in both meta type and
// value.
struct ReadCase
{
    const char *name;
    QList<std::pair<QString, Value>> stored;
    const char *property;
    QVariant expected;
};

// What each key reads as when it holds good, wrongly typed, out-of-range or
// undecodable values (missing values are the test above).
std::vector<ReadCase> readCases()
{
    // Volume cases use these: a finite value is clamped into 0 to 1 (1.7 reads as 1.0, -0.2 as
    // 0.0), but NaN and both infinities read as the default 0.5.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Working hours used for the good case: start 7:30, end 15:00, workdays 2, 3 and 4; stored as
    // data they read back unchanged, but the same bytes stored as text read as the standard hours.
    const WorkingHours early { { 7, 30 }, { 15, 0 }, { 2, 3, 4 } };
    // Workday numbers outside 1 to 7 are dropped one by one, while any hour or minute off the
    // clock rejects the whole value. Enumerations take only exact lower-case names and ignore
    // integers; auto-hide takes only certain integer second counts, so 45 or a real 10 read as 30
    // seconds. Snooze accepts 10 and 15 but 20, -5, reals and text read 5; idle accepts 3 and 15
    // but 4 reads 5. Focus and break lengths are clamped to 5..120 and 1..30, yet a missing or
    // text focus length gives the standard plan. A goal lacking isDone reads as none.
    return {
        { "working hours", { { Keys::workingHours, early.toJsonBytes() } }, "workingHours",
            QVariant::fromValue(early) },
        { "working hours broken", { { Keys::workingHours, json("{\"start\":{}}") } }, "workingHours",
            QVariant::fromValue(WorkingHours::standard()) },
        { "working hours as text", { { Keys::workingHours, QString::fromLatin1(early.toJsonBytes()) } },
            "workingHours", QVariant::fromValue(WorkingHours::standard()) },
        { "working hours days off the week",
            { { Keys::workingHours,
                json(
                    R"({"start":{"hour":7,"minute":30},"end":{"hour":15,"minute":0},"workdays":[99,-1,0,8]})") } },
            "workingHours", QVariant::fromValue(WorkingHours { { 7, 30 }, { 15, 0 }, {} }) },
        { "working hours some days off the week",
            { { Keys::workingHours,
                json(
                    R"({"start":{"hour":7,"minute":30},"end":{"hour":15,"minute":0},"workdays":[1,7,99]})") } },
            "workingHours", QVariant::fromValue(WorkingHours { { 7, 30 }, { 15, 0 }, { 1, 7 } }) },
        { "working hours hour off the clock",
            { { Keys::workingHours,
                json(
                    R"({"start":{"hour":2147483647,"minute":0},"end":{"hour":17,"minute":0},"workdays":[3]})") } },
            "workingHours", QVariant::fromValue(WorkingHours::standard()) },
        { "working hours minute off the clock",
            { { Keys::workingHours,
                json(R"({"start":{"hour":9,"minute":0},"end":{"hour":17,"minute":60},"workdays":[3]})") } },
            "workingHours", QVariant::fromValue(WorkingHours::standard()) },
        { "working hours negative hour",
            { { Keys::workingHours,
                json(R"({"start":{"hour":-1,"minute":0},"end":{"hour":17,"minute":0},"workdays":[3]})") } },
            "workingHours", QVariant::fromValue(WorkingHours::standard()) },

        { "countdown true", { { Keys::showsMenuBarCountdown, true } }, "showsMenuBarCountdown", true },
        { "countdown integer 1", { { Keys::showsMenuBarCountdown, qint64(1) } }, "showsMenuBarCountdown",
            true },
        { "countdown text no", { { Keys::showsMenuBarCountdown, QStringLiteral("no") } },
            "showsMenuBarCountdown", false },

        { "auto-hide 10", { { Keys::alertAutoHide, qint64(10) } }, "alertAutoHide",
            QVariant::fromValue(AlertAutoHide::After10Seconds) },
        { "auto-hide 60", { { Keys::alertAutoHide, qint64(60) } }, "alertAutoHide",
            QVariant::fromValue(AlertAutoHide::After1Minute) },
        { "auto-hide 0", { { Keys::alertAutoHide, qint64(0) } }, "alertAutoHide",
            QVariant::fromValue(AlertAutoHide::Never) },
        { "auto-hide 45", { { Keys::alertAutoHide, qint64(45) } }, "alertAutoHide",
            QVariant::fromValue(AlertAutoHide::After30Seconds) },
        { "auto-hide real 10", { { Keys::alertAutoHide, 10.0 } }, "alertAutoHide",
            QVariant::fromValue(AlertAutoHide::After30Seconds) },

        { "style compact", { { Keys::alertStyle, QStringLiteral("compact") } }, "alertStyle",
            QVariant::fromValue(AlertStyle::Compact) },
        { "style Compact", { { Keys::alertStyle, QStringLiteral("Compact") } }, "alertStyle",
            QVariant::fromValue(AlertStyle::Full) },
        { "style integer", { { Keys::alertStyle, qint64(1) } }, "alertStyle",
            QVariant::fromValue(AlertStyle::Full) },

        { "snooze 10", { { Keys::snoozeMinutes, qint64(10) } }, "snoozeMinutes", 10 },
        { "snooze 15", { { Keys::snoozeMinutes, qint64(15) } }, "snoozeMinutes", 15 },
        { "snooze 20", { { Keys::snoozeMinutes, qint64(20) } }, "snoozeMinutes", 5 },
        { "snooze -5", { { Keys::snoozeMinutes, qint64(-5) } }, "snoozeMinutes", 5 },
        { "snooze real 10", { { Keys::snoozeMinutes, 10.0 } }, "snoozeMinutes", 5 },
        { "snooze text", { { Keys::snoozeMinutes, QStringLiteral("10") } }, "snoozeMinutes", 5 },

        { "goal", { { Keys::dailyGoal, json(R"({"text":"Ship it","day":803260800,"isDone":true,"x":1})") } },
            "dailyGoal", QVariant::fromValue(std::optional(goalOn2026_06_16(true))) },
        { "goal without isDone", { { Keys::dailyGoal, json(R"({"text":"Ship it","day":803260800})") } },
            "dailyGoal", QVariant::fromValue(std::optional<DailyGoal>()) },

        { "plan", { { Keys::focusPlan, json(R"({"focusMinutes":25,"breakMinutes":5,"longBreakEvery":4})") } },
            "focusPlan", QVariant::fromValue(FocusPlan { 25, 5, 4 }) },
        { "plan null long break",
            { { Keys::focusPlan, json(R"({"focusMinutes":25,"breakMinutes":5,"longBreakEvery":null})") } },
            "focusPlan", QVariant::fromValue(FocusPlan { 25, 5, std::nullopt }) },
        { "plan without focus", { { Keys::focusPlan, json(R"({"breakMinutes":5})") } }, "focusPlan",
            QVariant::fromValue(FocusPlan::standard()) },
        { "plan text minutes", { { Keys::focusPlan, json(R"({"focusMinutes":"25","breakMinutes":5})") } },
            "focusPlan", QVariant::fromValue(FocusPlan::standard()) },
        // One length out of range: it alone is brought into the range a
        // session runs on; the other length and the long breaks stay.
        { "plan zero focus", { { Keys::focusPlan, json(R"({"focusMinutes":0,"breakMinutes":5})") } },
            "focusPlan", QVariant::fromValue(FocusPlan { 5, 5, std::nullopt }) },
        { "plan zero break",
            { { Keys::focusPlan, json(R"({"focusMinutes":25,"breakMinutes":0,"longBreakEvery":4})") } },
            "focusPlan", QVariant::fromValue(FocusPlan { 25, 1, 4 }) },
        { "plan negative break", { { Keys::focusPlan, json(R"({"focusMinutes":25,"breakMinutes":-5})") } },
            "focusPlan", QVariant::fromValue(FocusPlan { 25, 1, std::nullopt }) },
        { "plan of two billion minutes",
            { { Keys::focusPlan,
                json(R"({"focusMinutes":2000000000,"breakMinutes":5,"longBreakEvery":2})") } },
            "focusPlan", QVariant::fromValue(FocusPlan { 120, 5, 2 }) },
        { "plan of a day", { { Keys::focusPlan, json(R"({"focusMinutes":1440,"breakMinutes":1440})") } },
            "focusPlan", QVariant::fromValue(FocusPlan { 120, 30, std::nullopt }) },
        { "plan at the range ends", { { Keys::focusPlan, json(R"({"focusMinutes":5,"breakMinutes":30})") } },
            "focusPlan", QVariant::fromValue(FocusPlan { 5, 30, std::nullopt }) },
        { "plan as text", { { Keys::focusPlan, QStringLiteral(R"({"focusMinutes":25,"breakMinutes":5})") } },
            "focusPlan", QVariant::fromValue(FocusPlan::standard()) },

        { "focus in notch false", { { Keys::showsFocusInNotch, false } }, "showsFocusInNotch", false },
        { "focus in notch integer 0", { { Keys::showsFocusInNotch, qint64(0) } }, "showsFocusInNotch", true },
        { "pauses in notch false", { { Keys::showsPausesInNotch, false } }, "showsPausesInNotch", false },
        { "pauses in notch text", { { Keys::showsPausesInNotch, QStringLiteral("false") } },
            "showsPausesInNotch", true },
        { "hides pill true", { { Keys::hidesLivePillInFullScreen, true } }, "hidesLivePillInFullScreen",
            true },
        { "hides pill text yes", { { Keys::hidesLivePillInFullScreen, QStringLiteral("yes") } },
            "hidesLivePillInFullScreen", true },
        { "break-end sound false", { { Keys::playsBreakEndSound, false } }, "playsBreakEndSound", false },
        { "break-end sound real 0", { { Keys::playsBreakEndSound, 0.0 } }, "playsBreakEndSound", true },
        { "away as break false", { { Keys::countsAwayAsBreak, false } }, "countsAwayAsBreak", false },
        { "away as break data", { { Keys::countsAwayAsBreak, QByteArray() } }, "countsAwayAsBreak", true },

        { "idle 3", { { Keys::idleMinutes, qint64(3) } }, "idleMinutes", 3 },
        { "idle 15", { { Keys::idleMinutes, qint64(15) } }, "idleMinutes", 15 },
        { "idle 4", { { Keys::idleMinutes, qint64(4) } }, "idleMinutes", 5 },
        { "idle text", { { Keys::idleMinutes, QStringLiteral("3") } }, "idleMinutes", 5 },

        { "holds when busy false", { { Keys::holdsAlertsWhenBusy, false } }, "holdsAlertsWhenBusy", false },
        { "holds when busy integer", { { Keys::holdsAlertsWhenBusy, qint64(0) } }, "holdsAlertsWhenBusy",
            true },
        { "setup done", { { Keys::hasCompletedSetup, true } }, "hasCompletedSetup", true },
        { "setup integer 5", { { Keys::hasCompletedSetup, qint64(5) } }, "hasCompletedSetup", true },

        { "pane about", { { Keys::settingsPane, QStringLiteral("about") } }, "settingsPane",
            QVariant::fromValue(SettingsPane::About) },
        { "pane menuBarAndNotch", { { Keys::settingsPane, QStringLiteral("menuBarAndNotch") } },
            "settingsPane", QVariant::fromValue(SettingsPane::MenuBarAndNotch) },
        { "pane About", { { Keys::settingsPane, QStringLiteral("About") } }, "settingsPane",
            QVariant::fromValue(SettingsPane::WorkingHours) },
        { "range today", { { Keys::statsRange, QStringLiteral("today") } }, "statsRange",
            QVariant::fromValue(StatsRange::Today) },
        { "range month", { { Keys::statsRange, QStringLiteral("month") } }, "statsRange",
            QVariant::fromValue(StatsRange::Month) },
        { "range year", { { Keys::statsRange, QStringLiteral("year") } }, "statsRange",
            QVariant::fromValue(StatsRange::Week) },
        { "filter private", { { Keys::statsFilter, QStringLiteral("private") } }, "statsFilter",
            QVariant::fromValue(StatsFilter::Private) },
        { "filter integer", { { Keys::statsFilter, qint64(2) } }, "statsFilter",
            QVariant::fromValue(StatsFilter::All) },

        { "volume 0.25", { { Keys::soundVolume, 0.25 } }, "soundVolume", 0.25 },
        { "volume 1.7", { { Keys::soundVolume, 1.7 } }, "soundVolume", 1.0 },
        { "volume -0.2", { { Keys::soundVolume, -0.2 } }, "soundVolume", 0.0 },
        { "volume integer 1", { { Keys::soundVolume, qint64(1) } }, "soundVolume", 1.0 },
        { "volume text", { { Keys::soundVolume, QStringLiteral("0.3") } }, "soundVolume", 0.5 },
        { "volume nan", { { Keys::soundVolume, nan } }, "soundVolume", 0.5 },
        { "volume infinity", { { Keys::soundVolume, inf } }, "soundVolume", 0.5 },
        { "volume minus infinity", { { Keys::soundVolume, -inf } }, "soundVolume", 0.5 },

        { "focus mix", { { Keys::focusMix, json(R"({"levels":{"rain":0.4},"on":["rain","thunder"]})") } },
            "focusMix", QVariant::fromValue(mixOf({ FocusSound::Rain }, { { FocusSound::Rain, 0.4 } })) },
        { "focusSound off", { { Keys::focusSound, QStringLiteral("off") } }, "focusMix",
            QVariant::fromValue(SoundMix::empty()) },
        { "focusSound rain", { { Keys::focusSound, QStringLiteral("rain") } }, "focusMix",
            QVariant::fromValue(mixOf({ FocusSound::Rain })) },
        { "focusSound Rain", { { Keys::focusSound, QStringLiteral("Rain") } }, "focusMix",
            QVariant::fromValue(mixOf({ FocusSound::Brown })) },
        { "focusSound thunder", { { Keys::focusSound, QStringLiteral("thunder") } }, "focusMix",
            QVariant::fromValue(mixOf({ FocusSound::Brown })) },
        { "focusSound as integer", { { Keys::focusSound, qint64(1) } }, "focusMix",
            QVariant::fromValue(mixOf({ FocusSound::Brown })) },
        { "broken focusMix hides focusSound",
            { { Keys::focusMix, json("[1]") }, { Keys::focusSound, QStringLiteral("rain") } }, "focusMix",
            QVariant::fromValue(mixOf({ FocusSound::Brown })) },
        { "focusMix wins over focusSound",
            { { Keys::focusMix, json(R"({"on":["fan"]})") }, { Keys::focusSound, QStringLiteral("rain") } },
            "focusMix", QVariant::fromValue(mixOf({ FocusSound::Fan })) },
        { "focusMix as text falls back to focusSound",
            { { Keys::focusMix, QStringLiteral(R"({"on":["fan"]})") },
                { Keys::focusSound, QStringLiteral("rain") } },
            "focusMix", QVariant::fromValue(mixOf({ FocusSound::Rain })) },

        { "break mix", { { Keys::breakMix, json(R"({"on":["ocean"]})") } }, "breakMix",
            QVariant::fromValue(mixOf({ FocusSound::Ocean })) },
        { "breakSound ocean", { { Keys::breakSound, QStringLiteral("ocean") } }, "breakMix",
            QVariant::fromValue(mixOf({ FocusSound::Ocean })) },
        { "breakSound off", { { Keys::breakSound, QStringLiteral("off") } }, "breakMix",
            QVariant::fromValue(SoundMix::empty()) },
        { "broken breakMix",
            { { Keys::breakMix, json(R"({"levels":[]})") }, { Keys::breakSound, QStringLiteral("ocean") } },
            "breakMix", QVariant::fromValue(SoundMix::empty()) },

        { "shares usage false", { { Keys::sharesUsage, false } }, "sharesUsage", false },
        { "shares usage text", { { Keys::sharesUsage, QStringLiteral("false") } }, "sharesUsage", true },
    };
}

// A sound listed as "thunder" is dropped from a stored mix and rejected as a focusSound. When
// focusMix is absent focusSound is read; focusMix stored as text is ignored, but undecodable
// focusMix data hides focusSound and yields the default mix.
TEST_F(AppSettingsTest, ReadingEveryKey)
{
    for (const ReadCase &c : readCases()) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's folder, so the file is removed first to keep values from
        // one case out of the next.
        QFile::remove(path());
        DefaultsStore store(path());
        for (const auto &[key, value] : c.stored)
            store.set(key, value);
        const AppSettings settings(store);
        const QVariant read = settings.property(c.property);
        // ASSERT here stops the whole test, not just this case, so a case whose expected QVariant
        // has the wrong type (an int where an enum or optional is read) fails loudly instead of
        // comparing unequal through conversion.
        ASSERT_EQ(read.metaType(), c.expected.metaType()) << c.property;
        EXPECT_TRUE(read == c.expected) << c.property;
    }
}

// Reading clamps or falls back only in memory: the out-of-range snooze and volume stay on disk as
// set, and focusSound is not copied into a focusMix key.
TEST_F(AppSettingsTest, ReadingWritesNothingBack)
{
    DefaultsStore store(path());
    store.set(Keys::snoozeMinutes, qint64(7));
    store.set(Keys::soundVolume, 2.0);
    store.set(Keys::focusSound, QStringLiteral("rain"));
    const AppSettings settings(store);
    EXPECT_EQ(settings.snoozeMinutes(), 5);
    // A fresh store reads the file, so these lines check what set wrote and construction left
    // untouched.
    EXPECT_EQ(DefaultsStore(path()).integer(Keys::snoozeMinutes), 7);
    EXPECT_EQ(DefaultsStore(path()).real(Keys::soundVolume), 2.0);
    EXPECT_FALSE(DefaultsStore(path()).contains(Keys::focusMix));
    EXPECT_TRUE(DefaultsStore(path()).contains(Keys::focusSound));
}

// Unlike the other keys, the goal is settled when AppSettings is built: a readable goal is stored
// again in its own encoding, and a goal that cannot be read has its key removed.
TEST_F(AppSettingsTest, GoalIsRewrittenOrRemovedAtCreation)
{
    struct Case
    {
        const char *name;
        std::optional<Value> stored;
        bool keyAfter;
    };
    // keyAfter says both whether a goal is read and whether the key remains on disk afterwards.
    const Case cases[] = {
        { "readable goal", json(R"({"text":"Ship it","day":803260800,"isDone":false,"extra":true})"), true },
        { "text", QStringLiteral("Ship it"), false },
        { "broken JSON", json("{\"text\":"), false },
        { "missing", std::nullopt, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        {
            DefaultsStore store(path());
            if (c.stored)
                store.set(Keys::dailyGoal, *c.stored);
            const AppSettings settings(store);
            EXPECT_EQ(settings.dailyGoal().has_value(), c.keyAfter);
        }
        const DefaultsStore after(path());
        EXPECT_EQ(after.contains(Keys::dailyGoal), c.keyAfter);
        // The stored goal has isDone false, which matches the helper's default argument.
        if (c.keyAfter) { // re-encoded: the unknown member is gone
            EXPECT_EQ(DailyGoal::fromJsonBytes(*after.data(Keys::dailyGoal)), goalOn2026_06_16());
            EXPECT_FALSE(after.data(Keys::dailyGoal)->contains("extra"));
        }
    }
}

// One write check: the Qt property name, the store key it writes, a value differing from the
// default, and the stored form of that value.
struct WriteCase
{
    const char *property;
    QString key;
    QVariant other;
    // The stored form of `other`; JSON data is compared as JSON.
    Value storedOther;
};

// Each other value differs from its default, so setting it must emit exactly one notification.
std::vector<WriteCase> writeCases()
{
    const WorkingHours early { { 7, 30 }, { 15, 0 }, { 2, 3, 4 } };
    const FocusPlan plan { 50, 10, 4 };
    const SoundMix mix = mixOf({ FocusSound::Rain, FocusSound::Fan }, { { FocusSound::Rain, 0.25 } });
    // The two mix cases list their sounds in different orders, which is allowed because
    // sameStoredForm compares arrays as sets.
    return {
        { "workingHours", Keys::workingHours, QVariant::fromValue(early), early.toJsonBytes() },
        { "showsMenuBarCountdown", Keys::showsMenuBarCountdown, true, true },
        { "alertAutoHide", Keys::alertAutoHide, QVariant::fromValue(AlertAutoHide::Never), qint64(0) },
        { "alertStyle", Keys::alertStyle, QVariant::fromValue(AlertStyle::Compact),
            QStringLiteral("compact") },
        { "snoozeMinutes", Keys::snoozeMinutes, 7, qint64(7) }, // stored as set, even if it reads back as 5
        { "dailyGoal", Keys::dailyGoal, QVariant::fromValue(std::optional(goalOn2026_06_16())),
            json(R"({"text":"Ship it","day":803260800,"isDone":false})") },
        { "focusPlan", Keys::focusPlan, QVariant::fromValue(plan),
            json(R"({"focusMinutes":50,"breakMinutes":10,"longBreakEvery":4})") },
        { "showsFocusInNotch", Keys::showsFocusInNotch, false, false },
        { "showsPausesInNotch", Keys::showsPausesInNotch, false, false },
        { "hidesLivePillInFullScreen", Keys::hidesLivePillInFullScreen, true, true },
        { "playsBreakEndSound", Keys::playsBreakEndSound, false, false },
        { "countsAwayAsBreak", Keys::countsAwayAsBreak, false, false },
        { "idleMinutes", Keys::idleMinutes, 10, qint64(10) },
        { "holdsAlertsWhenBusy", Keys::holdsAlertsWhenBusy, false, false },
        { "hasCompletedSetup", Keys::hasCompletedSetup, true, true },
        { "settingsPane", Keys::settingsPane, QVariant::fromValue(SettingsPane::SmartBreaks),
            QStringLiteral("smartBreaks") },
        { "statsRange", Keys::statsRange, QVariant::fromValue(StatsRange::Month), QStringLiteral("month") },
        { "statsFilter", Keys::statsFilter, QVariant::fromValue(StatsFilter::Work), QStringLiteral("work") },
        { "soundVolume", Keys::soundVolume, 0.8, 0.8 },
        { "focusMix", Keys::focusMix, QVariant::fromValue(mix),
            json(R"({"levels":{"rain":0.25},"on":["fan","rain"]})") },
        { "sharesUsage", Keys::sharesUsage, false, false },
        { "breakMix", Keys::breakMix, QVariant::fromValue(mix),
            json(R"({"on":["rain","fan"],"levels":{"rain":0.25}})") },
    };
}

// False when nothing is stored or the stored alternative differs from the expected one; data is
// compared as parsed JSON objects after sorting each top-level array as strings, and every other
// alternative is compared with ==.
bool sameStoredForm(const std::optional<Value> &stored, const Value &expected)
{
    if (!stored || stored->index() != expected.index())
        return false;
    if (const QByteArray *bytes = std::get_if<QByteArray>(&expected)) {
        const QJsonDocument a = QJsonDocument::fromJson(std::get<QByteArray>(*stored));
        const QJsonDocument b = QJsonDocument::fromJson(*bytes);
        // Arrays are sets here: compare them sorted.
        auto normal = [](QJsonObject object) {
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it.value().isArray()) {
                    QStringList names;
                    for (const QJsonValue &v : it.value().toArray())
                        names.append(v.toString());
                    names.sort();
                    // Assigning through the iterator replaces the array inside the copied object
                    // that this lambda returns.
                    it.value() = QJsonArray::fromStringList(names);
                }
            }
            return object;
        };
        return normal(a.object()) == normal(b.object());
    }
    return *stored == expected;
}

TEST_F(AppSettingsTest, EverySetWritesBackAndNotifiesOnlyOnChange)
{
    const auto cases = writeCases();
    // The count of cases must equal the count of writable properties declared by AppSettings
    // itself, so a new writable setting without a write case fails here.
    ASSERT_EQ(int(cases.size()), 22);
    // Every setting: the properties that are written (saveError is only read).
    const QMetaObject &meta = AppSettings::staticMetaObject;
    int writable = 0;
    // propertyOffset skips the properties inherited from QObject, such as objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        writable += meta.property(i).isWritable() ? 1 : 0;
    ASSERT_EQ(writable, 22);
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.property);
        QFile::remove(path());
        DefaultsStore store(path());
        AppSettings settings(store);
        const QMetaObject *meta = settings.metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty(c.property));
        ASSERT_TRUE(property.hasNotifySignal());
        // QSignalSpy needs the string form the SIGNAL macro produces, which is the signature
        // prefixed with "2".
        QSignalSpy spy(&settings, QByteArray("2" + property.notifySignal().methodSignature()).constData());
        ASSERT_TRUE(spy.isValid());

        // The unchanged value: no notification, but written all the same (the
        // absent goal by removing its key).
        const QVariant initial = settings.property(c.property);
        ASSERT_TRUE(settings.setProperty(c.property, initial));
        EXPECT_EQ(spy.count(), 0);
        // Setting the unchanged value still writes the key; for the goal, the unset value is
        // written by removing the key, so contains is false only for dailyGoal.
        EXPECT_EQ(store.contains(c.key), c.key != Keys::dailyGoal);

        ASSERT_TRUE(settings.setProperty(c.property, c.other));
        EXPECT_EQ(spy.count(), 1);
        // The getter returns the value as set: snooze reads 7 here, even though a fresh
        // AppSettings over the same file would read 5.
        EXPECT_TRUE(settings.property(c.property) == c.other);
        EXPECT_TRUE(sameStoredForm(store.value(c.key), c.storedOther));

        // Removing the key behind the settings object's back leaves its in-memory value at other,
        // so setting other again must not notify but must still write the key, which the fresh
        // store confirms reached disk.
        store.remove(c.key);
        ASSERT_TRUE(settings.setProperty(c.property, c.other));
        EXPECT_EQ(spy.count(), 1);
        EXPECT_TRUE(sameStoredForm(DefaultsStore(path()).value(c.key), c.storedOther))
            << "written through to disk";

        // Returning to the initial value is a change, giving the second notification.
        ASSERT_TRUE(settings.setProperty(c.property, initial));
        EXPECT_EQ(spy.count(), 2);
    }
}

// The inner scope ends store and settings before a fresh pair reads the file, so every value
// checked below came from disk.
TEST_F(AppSettingsTest, SettingsSurviveARestart)
{
    {
        DefaultsStore store(path());
        AppSettings settings(store);
        settings.setSnoozeMinutes(15);
        settings.setFocusPlan({ 25, 5, 4 });
        settings.setFocusMix(mixOf({ FocusSound::Wind }, { { FocusSound::Wind, 0.3 } }));
        settings.setSoundVolume(0.2);
        settings.setDailyGoal(goalOn2026_06_16(true));
        settings.setStatsFilter(StatsFilter::Private);
    }
    DefaultsStore store(path());
    const AppSettings settings(store);
    EXPECT_EQ(settings.snoozeMinutes(), 15);
    EXPECT_EQ(settings.focusPlan(), (FocusPlan { 25, 5, 4 }));
    EXPECT_EQ(settings.focusMix(), mixOf({ FocusSound::Wind }, { { FocusSound::Wind, 0.3 } }));
    EXPECT_EQ(settings.soundVolume(), 0.2);
    EXPECT_EQ(settings.dailyGoal(), goalOn2026_06_16(true));
    EXPECT_EQ(settings.statsFilter(), StatsFilter::Private);
}

// Setting the break mix stores a breakMix key, which later reads prefer over breakSound even when
// the stored mix is empty.
TEST_F(AppSettingsTest, SetMixWinsOverTheOlderKeyFromThenOn)
{
    {
        DefaultsStore store(path());
        store.set(Keys::breakSound, QStringLiteral("rain"));
        AppSettings settings(store);
        EXPECT_EQ(settings.breakMix(), mixOf({ FocusSound::Rain }));
        settings.setBreakMix(SoundMix::empty());
        EXPECT_TRUE(store.contains(Keys::breakSound)) << "older keys are never removed";
    }
    DefaultsStore store(path());
    EXPECT_EQ(AppSettings(store).breakMix(), SoundMix::empty());
}

// The file holds truncated JSON, so the store starts with no values and keeps the unreadable file
// aside; a later save must leave that kept copy byte for byte as it was.
TEST_F(AppSettingsTest, BrokenDefaultsFileStartsFromDefaultsAndKeepsTheFile)
{
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"snoozeMinutes\": {\"integer\": 10},");
    }
    DefaultsStore store(path());
    AppSettings settings(store);
    EXPECT_EQ(settings.snoozeMinutes(), 5);
    EXPECT_FALSE(store.keptAsidePath().isEmpty());
    settings.setSnoozeMinutes(15);
    QFile kept(store.keptAsidePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"snoozeMinutes\": {\"integer\": 10},"));
}

// How the save after a refused one comes about.
struct LaterSaveCase
{
    const char *name;
    std::function<void(AppSettings &, DefaultsStore &)> save;

    friend void PrintTo(const LaterSaveCase &c, std::ostream *out) { *out << c.name; }
};

// Parameterised over LaterSaveCase; it needs no state of its own.
class AppSettingsFullDisk : public ::testing::TestWithParam<LaterSaveCase>
{
};

// A change the full disk refused stays in effect and is told until a later
// save writes it: the next change of any setting, a save of the store made
// elsewhere, or the last try at quit. Meanwhile the file keeps what it held.
// A refused save of a value that is no setting is not told.
TEST_P(AppSettingsFullDisk, ARefusedChangeIsToldAndALaterSaveWritesIt)
{
    // The test is skipped where the small disk cannot be mounted, since the refused save depends
    // on the disk filling up.
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const QString path = disk.storeFolder() + QStringLiteral("/defaults.json");
    {
        DefaultsStore store(path);
        // Seeds snooze 10 on disk while there is still room, giving a known value to compare
        // against after the refused save.
        AppSettings(store).setSnoozeMinutes(10);
    }
    // Reads snooze through a fresh store and settings, so it reports what the file holds rather
    // than what the live settings hold.
    const auto storedSnooze = [&] {
        DefaultsStore store(path);
        return AppSettings(store).snoozeMinutes();
    };
    DefaultsStore store(path);
    AppSettings settings(store);
    QSignalSpy told(&settings, &AppSettings::saveErrorChanged);
    ASSERT_TRUE(told.isValid());
    EXPECT_EQ(settings.saveError().toStdString(), "");

    disk.fill();
    // set returns false when the write is refused; the key belongs to no setting, so saveError
    // stays empty and nothing is told.
    EXPECT_FALSE(store.set(QStringLiteral("lastUpdateCheck"), qint64(0)));
    EXPECT_EQ(told.count(), 0) << "a value no setting holds is no change of the user's";
    settings.setSnoozeMinutes(15);
    EXPECT_EQ(settings.snoozeMinutes(), 15);
    // The reported error is the system message for ENOSPC, and the new value stays in effect in
    // memory.
    EXPECT_EQ(settings.saveError().toStdString(), std::strerror(ENOSPC));
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(storedSnooze(), 10) << "the file is left as it was";

    disk.makeRoom();
    // Whichever way this save comes about, it clears saveError, which is told a second time, and
    // writes the pending snooze 15 along with it.
    GetParam().save(settings, store);
    EXPECT_EQ(settings.saveError().toStdString(), "");
    EXPECT_EQ(told.count(), 2);
    EXPECT_EQ(storedSnooze(), 15);
}

// Three later saves are tried: changing another setting, a set elsewhere in the store, and
// saveUnsaved; the last lambda turns each name into the test's name.
INSTANTIATE_TEST_SUITE_P(Saves, AppSettingsFullDisk,
    ::testing::Values(LaterSaveCase { "AnotherSetting",
                          [](AppSettings &settings, DefaultsStore &) { settings.setIdleMinutes(3); } },
        LaterSaveCase { "ElsewhereInTheStore",
            [](AppSettings &, DefaultsStore &store) {
                // A key that no setting holds; its successful save also writes the pending snooze.
                store.set(QStringLiteral("lastUpdateCheck"), qint64(1));
            } },
        LaterSaveCase { "LastTryAtQuit", [](AppSettings &, DefaultsStore &store) { store.saveUnsaved(); } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
