/*
 * Tests of the statistics screen's presentation over a real store in a temporary directory, with a
 * manual clock and a fake model that records each sentence it is asked for. Each test inserts
 * reminders and their answers, saves with the event loop pumped so the presentation hears of the
 * save, then shows or prepares the presentation and checks its tiles, habit rows, pending timers
 * and sentence requests. The presentation is built only on first use, so a test can change
 * settings, data or availability before it exists. Failed store reads are staged by hiding one
 * table, and standalone tests cover the texts StatsFormats builds.
 */
#include "Features/Statistics/StatsPresentation.h"

#include "Domain/Reminder.h"
#include "Domain/ReminderSymbol.h"
#include "Features/Statistics/StatsFormats.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Support/CaseName.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"
#include "Support/UnreadableStoreTable.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Outcome = ReminderEvent::Outcome;

namespace {

// Every wall time in these tests is read in this zone, and the presentation gets the same calendar
// through its callback, so its days start at Berlin midnight.
const Calendar berlin = Calendar::forZone(u"Europe/Berlin"_s);

class StatsPresentationTest : public testing::Test
{
protected:
    // The availability probe answers at once with a local server, and the fake's factory is handed
    // model so the tests can reach the fake it creates; the event pump lets any queued part of
    // that probe finish before a test begins.
    StatsPresentationTest()
    {
        container = ModelContainer::open(dir.filePath(u"Zorvik"_s), nullptr);
        availability = std::make_unique<IntelligenceAvailability>(
            [](IntelligenceAvailability::Answer answer) {
                answer(LocalModelServer { QUrl(u"http://127.0.0.1:8080/v1"_s), u"small"_s });
            },
            FakeReminderIntelligence::factory(model));
        QCoreApplication::processEvents();
    }

    ModelContext &context() { return container->mainContext(); }

    // Every added reminder is of the Work kind with the same schedule; only the title differs
    // between calls.
    Reminder *addReminder(const QString &title)
    {
        return context().insert(std::make_unique<Reminder>(ReminderKind::Work, title, QString(),
            TimeOfDay { 9, 0 }, 30, std::nullopt, true, wall(berlin, 2026, 6, 1)));
    }

    // Each answer is stamped ten seconds after its due time and stays unsaved until save() is
    // called.
    void addEvent(Reminder *reminder, const QDateTime &due, Outcome outcome)
    {
        ReminderEvent event = ReminderEvent::make(*reminder, due, outcome, due.addSecs(10));
        context().insert(event);
    }

    // ASSERT_TRUE inside a void helper returns only from the helper, so a failed save marks the
    // test failed but lets the rest of the test run.
    void save()
    {
        ASSERT_TRUE(context().save());
        QCoreApplication::processEvents(); // didSave is queued
    }

    // The same manual clock fills two of the inputs. If a test has reset availability, get()
    // passes null and the presentation has no model.
    StatsPresentation &presentation()
    {
        if (!m_presentation)
            m_presentation = std::make_unique<StatsPresentation>(StatsPresentation::Inputs {
                context(), settings, clock, clock, availability.get(), &words, [] { return berlin; } });
        return *m_presentation;
    }

    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before defaults takes a path in it,
    // and defaults exists before settings is built over it.
    DefaultsStore defaults { dir.filePath(u"defaults.json"_s) };
    AppSettings settings { defaults };
    std::unique_ptr<ModelContainer> container;
    // The clock starts twenty seconds into a minute, so the first minute tick is 40 s away, as the
    // first test checks.
    ManualClock clock { wall(berlin, 2026, 6, 16, 10, 30, 20) };
    // Stays null until the availability factory makes the fake model.
    FakeReminderIntelligence *model = nullptr;
    std::unique_ptr<IntelligenceAvailability> availability;
    StatsWords words;
    // Declared last, so it is destroyed first, before the context, settings and clock it was
    // given.
    std::unique_ptr<StatsPresentation> m_presentation;
};

TEST_F(StatsPresentationTest, EmptyUntilSomethingIsStoredAndTicksOnlyWhileVisible)
{
    StatsPresentation &stats = presentation();
    // Building the presentation starts no timer; only showing it does.
    EXPECT_EQ(clock.pendingTimers(), 0);
    stats.setVisible(true);
    EXPECT_TRUE(stats.isEmpty());
    EXPECT_EQ(clock.pendingTimers(), 1);
    EXPECT_EQ(clock.nextDeadline(), 40s); // the start of the next minute

    // Only a running focus block: still nothing to show.
    FocusBlock running = FocusBlock::open(wall(berlin, 2026, 6, 16, 10), 25);
    context().insert(running);
    save();
    EXPECT_TRUE(stats.isEmpty());

    // The same block, now closed after 25 minutes with 1500 focused seconds, is the first thing
    // the presentation counts.
    running.end = wall(berlin, 2026, 6, 16, 10, 25);
    running.focusedSeconds = 1500;
    running.finished = true;
    context().update(running);
    save();
    EXPECT_FALSE(stats.isEmpty());
    EXPECT_EQ(stats.focusText(), StatsFormats::duration(1500));
    EXPECT_EQ(stats.focusBlocksText(), u"1 block"_s);
    EXPECT_EQ(stats.alertCount(), 0);
    // With no alerts there is nothing to divide by, so doneRate reads -1 rather than 0.
    EXPECT_EQ(stats.doneRate(), -1);

    stats.setVisible(false);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// Figures worked out ahead of the screen: nothing ticks and no sentence is
// asked for until it shows; what was saved in between shows with them.
TEST_F(StatsPresentationTest, PreparedWhileHiddenShowsWhatWasSavedSince)
{
    Reminder *water = addReminder(u"Drink water"_s);
    addEvent(water, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    save();
    settings.setStatsRange(StatsRange::Week);
    StatsPresentation &stats = presentation();
    QSignalSpy content(&stats, &StatsPresentation::contentChanged);
    // prepare() works the figures out once, emitting contentChanged a single time, but starts no
    // timer and asks the model for nothing while hidden.
    stats.prepare();
    EXPECT_TRUE(stats.isLoaded());
    EXPECT_EQ(stats.alertCount(), 1);
    EXPECT_EQ(content.size(), 1);
    ASSERT_EQ(stats.habits()->rowCount(), 1);
    EXPECT_EQ(clock.pendingTimers(), 0);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->describedFacts().isEmpty());

    Reminder *stretch = addReminder(u"Stretch"_s);
    addEvent(stretch, wall(berlin, 2026, 6, 16, 8, 30), Outcome::Skipped);
    water->setTitle(u"Water"_s);
    save();
    EXPECT_EQ(stats.alertCount(), 1); // nothing is read while hidden
    stats.setVisible(true);
    EXPECT_EQ(stats.alertCount(), 2);
    EXPECT_EQ(stats.doneCount(), 1);
    ASSERT_EQ(stats.habits()->rowCount(), 2);
    // Stretch, with one skip against none, sorts before Water, and the new title shows because
    // becoming visible reads everything saved while hidden.
    EXPECT_EQ(stats.habits()->rows()[0].title, u"Stretch"_s);
    EXPECT_EQ(stats.habits()->rows()[1].title, u"Water"_s);
    EXPECT_EQ(clock.pendingTimers(), 1);
    EXPECT_EQ(model->describedFacts().size(), 1);

    // Shown, it prepares nothing more.
    stats.prepare();
    EXPECT_EQ(model->describedFacts().size(), 1);
    EXPECT_EQ(clock.pendingTimers(), 1);
}

TEST_F(StatsPresentationTest, TilesHabitsAndChoices)
{
    Reminder *water = addReminder(u"Drink water"_s);
    Reminder *stretch = addReminder(u"Stretch"_s);
    addEvent(water, wall(berlin, 2026, 6, 15, 9), Outcome::Done);
    addEvent(water, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    addEvent(stretch, wall(berlin, 2026, 6, 16, 9), Outcome::Skipped);
    addEvent(stretch, wall(berlin, 2026, 6, 16, 9, 30), Outcome::Expired);
    addEvent(stretch, wall(berlin, 2026, 6, 16, 10), Outcome::Skipped);
    addEvent(stretch, wall(berlin, 2026, 6, 16, 10, 10), Outcome::Done);
    save();
    settings.setStatsRange(StatsRange::Week);

    StatsPresentation &stats = presentation();
    stats.setVisible(true);
    EXPECT_EQ(stats.doneCount(), 3);
    // Six answers fall in the week: water's two done, and Stretch's skipped, expired, skipped and
    // done; 3 of them are done, a rate of one half.
    EXPECT_EQ(stats.alertCount(), 6);
    EXPECT_EQ(stats.doneCountsText(), u"3 of 6"_s);
    EXPECT_EQ(stats.doneRateText(), StatsFormats::percent(1, 2));
    EXPECT_EQ(stats.streakText(), u"1 day"_s); // yesterday good; today (3 of 6) not yet
    EXPECT_EQ(stats.bestStreakText(), u"Best: 1 day"_s);
    ASSERT_EQ(stats.habits()->rowCount(), 2);
    const StatsHabitsModel::Row &first = stats.habits()->rows()[0];
    EXPECT_EQ(first.title, u"Stretch"_s);
    // Stretch misses twice in the 9 o'clock hour (9:00 skipped, 9:30 expired) and once at 10:00,
    // so its missed window names hour 9.
    EXPECT_EQ(first.missedText, StatsPresentation::missedWindowText(9));
    EXPECT_EQ(first.countsText, u"1 done \u00B7 3 missed"_s);
    // Stretch has 1 done against 3 missed, so its rate is 1 / 4 = 0.25.
    EXPECT_DOUBLE_EQ(first.rate, 0.25);

    QSignalSpy choice(&stats, &StatsPresentation::choiceChanged);
    // Index 0 is the Today range; choosing it writes the setting and emits choiceChanged once.
    stats.setRangeIndex(0);
    EXPECT_EQ(settings.statsRange(), StatsRange::Today);
    EXPECT_EQ(choice.size(), 1);
    EXPECT_EQ(stats.subtitle(), u"Today"_s);
    // Today leaves out water's answer from the day before, so 6 - 1 = 5 alerts remain, and the
    // chart gives one bar to each of the 24 hours.
    EXPECT_EQ(stats.alertCount(), 5);
    EXPECT_EQ(stats.charts()->bars().size(), 24);
}

// The rows the screen lists, by the role names its delegates read: a living
// reminder with its kind and suggested symbol, and a deleted one merged under
// its copied title.
// Counts past a thousand read as the chart's axis reads its figures: with the
// locale's group separators, in the Done tile as in the habit rows.
TEST_F(StatsPresentationTest, LargeCountsCarryTheLocaleGroupSeparators)
{
    // The default locale is saved here and set back after the presentation is shown, so the texts
    // checked below were built while the US English locale was in force.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Reminder *water = addReminder(u"Drink water"_s);
    QDateTime due = wall(berlin, 2026, 6, 12);
    // 1234 answers five minutes apart take 6170 minutes, about 4 days 7 hours, so the last one is
    // due before the clock's time and all fall in the week; the first 1000 are done and the last
    // 234 skipped.
    for (int i = 0; i < 1234; ++i, due = due.addSecs(5 * 60))
        addEvent(water, due, i < 1000 ? Outcome::Done : Outcome::Skipped);
    save();
    settings.setStatsRange(StatsRange::Week);

    StatsPresentation &stats = presentation();
    stats.setVisible(true);
    QLocale::setDefault(before);
    EXPECT_EQ(stats.alertCount(), 1234);
    EXPECT_EQ(stats.doneCountsText(), u"1,000 of 1,234"_s);
    ASSERT_EQ(stats.habits()->rowCount(), 1);
    EXPECT_EQ(stats.habits()->rows()[0].countsText, u"1,000 done \u00B7 234 missed"_s);
}

TEST_F(StatsPresentationTest, HabitRowsGiveEveryRoleByName)
{
    Reminder *water = addReminder(u"Drink water"_s);
    // A Private reminder that is deleted after its answer is saved, so its row is built from the
    // copied title.
    Reminder *call = context().insert(std::make_unique<Reminder>(ReminderKind::Private, u"Call mum"_s,
        QString(), TimeOfDay { 9, 0 }, 30, std::nullopt, true, wall(berlin, 2026, 6, 1)));
    addEvent(water, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    addEvent(water, wall(berlin, 2026, 6, 16, 9, 30), Outcome::Skipped);
    addEvent(call, wall(berlin, 2026, 6, 16, 8), Outcome::Done);
    save();
    context().remove(call);
    save();

    StatsPresentation &stats = presentation();
    stats.setVisible(true);
    const StatsHabitsModel &habits = *stats.habits();
    ASSERT_EQ(habits.rowCount(), 2);
    const QHash<int, QByteArray> names = habits.roleNames();
    const auto at = [&](int row, const QByteArray &name) {
        // An unknown role name maps to -1, whose data is an invalid QVariant rather than a crash.
        return habits.data(habits.index(row), names.key(name, -1));
    };
    // Rows are not assumed to come in a fixed order here, so the water row is found by its title.
    int waterRow = at(0, "title").toString() == u"Drink water"_s ? 0 : 1;
    int callRow = 1 - waterRow;

    EXPECT_EQ(at(waterRow, "title").toString(), u"Drink water"_s);
    EXPECT_EQ(at(waterRow, "badge").toString(), u"Work"_s);
    EXPECT_EQ(at(waterRow, "deleted").toBool(), false);
    EXPECT_EQ(at(waterRow, "symbol").toString(),
        ReminderSymbol::suggested(u"Drink water"_s, ReminderTemplate::library()));
    EXPECT_EQ(at(waterRow, "countsText").toString(), u"1 done \u00B7 1 missed"_s);
    EXPECT_EQ(at(waterRow, "missedText").toString(), QString());
    EXPECT_DOUBLE_EQ(at(waterRow, "rate").toDouble(), 0.5);
    EXPECT_EQ(at(waterRow, "percentText").toString(), StatsFormats::percent(1, 2));

    EXPECT_EQ(at(callRow, "title").toString(), u"Call mum"_s);
    EXPECT_EQ(at(callRow, "badge").toString(), u"Deleted"_s);
    EXPECT_EQ(at(callRow, "deleted").toBool(), true);
    EXPECT_DOUBLE_EQ(at(callRow, "rate").toDouble(), 1.0);
    // Row 2 is past the end of the two rows, so its data is invalid.
    EXPECT_FALSE(at(2, "title").isValid());
}

// A save that moves one habit's figures changes that row in place: the view
// keeps every other row it made. Another set of habits starts the list over.
TEST_F(StatsPresentationTest, SaveChangesTheMovedRowInPlace)
{
    Reminder *water = addReminder(u"Drink water"_s);
    Reminder *stretch = addReminder(u"Stretch"_s);
    addEvent(water, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    addEvent(stretch, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    save();
    StatsPresentation &stats = presentation();
    stats.setVisible(true);
    StatsHabitsModel &habits = *stats.habits();
    ASSERT_EQ(habits.rowCount(), 2);
    // Equal misses: by title.
    ASSERT_EQ(habits.rows()[1].title, u"Stretch"_s);
    const QString countsBefore = habits.rows()[1].countsText;

    QSignalSpy changed(&habits, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&habits, &QAbstractItemModel::modelReset);
    QSignalSpy count(&habits, &StatsHabitsModel::countChanged);
    // A third done answer for Stretch changes only Stretch's figures.
    addEvent(stretch, wall(berlin, 2026, 6, 16, 10), Outcome::Done);
    save();
    ASSERT_EQ(changed.size(), 1);
    // The dataChanged range starts and ends at row 1, the Stretch row, so the view keeps row 0 as
    // it was.
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 1);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_NE(habits.rows()[1].countsText, countsBefore);

    // A save that moves nothing shown changes no row.
    FocusBlock running = FocusBlock::open(wall(berlin, 2026, 6, 16, 10), 25);
    context().insert(running);
    save();
    EXPECT_EQ(changed.size(), 1);

    // A third habit changes the set of rows, so the model resets and emits countChanged instead of
    // changing rows in place.
    Reminder *walk = addReminder(u"Walk"_s);
    addEvent(walk, wall(berlin, 2026, 6, 16, 10, 15), Outcome::Done);
    save();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(count.size(), 1);
    EXPECT_EQ(habits.rowCount(), 3);

    // Today has none of them: no rows.
    stats.setRangeIndex(0);
    // On the next day Today holds none of the answers, so the rows drop to zero and countChanged
    // fires a second time.
    clock.advanceTo(wall(berlin, 2026, 6, 17, 9));
    EXPECT_EQ(habits.rowCount(), 0);
    EXPECT_EQ(count.size(), 2);
}

TEST_F(StatsPresentationTest, SentenceIsAskedOncePerKeyAndCancelledWhenHidden)
{
    Reminder *water = addReminder(u"Drink water"_s);
    addEvent(water, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    save();
    settings.setStatsRange(StatsRange::Week);
    ASSERT_TRUE(model);

    StatsPresentation &stats = presentation();
    stats.setVisible(true);
    // Showing the presentation asks the model at once and reads as thinking until an answer comes.
    EXPECT_TRUE(stats.isThinking());
    ASSERT_EQ(model->describedFacts().size(), 1);

    // Hiding cancels; coming back asks again.
    stats.setVisible(false);
    EXPECT_FALSE(stats.isThinking());
    stats.setVisible(true);
    // Hiding dropped the pending request, so showing again asks a second time.
    ASSERT_EQ(model->describedFacts().size(), 2);
    // The fake answers the pending request, which ends the thinking state and sets the sentence.
    ASSERT_TRUE(model->answerDescribe(u"Well done."_s));
    EXPECT_FALSE(stats.isThinking());
    EXPECT_EQ(stats.sentence(), u"Well done."_s);

    // Another range is another key; coming back shows the kept sentence.
    stats.setRangeIndex(0);
    // Today is a new key, so a third request goes out and no sentence shows yet.
    EXPECT_EQ(model->describedFacts().size(), 3);
    EXPECT_EQ(stats.sentence(), QString());
    stats.setRangeIndex(1);
    // Back on the week range, the kept answer shows without a new request.
    EXPECT_EQ(stats.sentence(), u"Well done."_s);
    EXPECT_EQ(model->describedFacts().size(), 3);

    // The minute ticks keep the key; midnight makes a new one.
    clock.advanceTo(wall(berlin, 2026, 6, 16, 23, 59));
    EXPECT_EQ(model->describedFacts().size(), 3);
    clock.advanceTo(wall(berlin, 2026, 6, 17, 0, 0, 30));
    EXPECT_EQ(model->describedFacts().size(), 4);
}

TEST_F(StatsPresentationTest, WithoutAModelNoSentenceIsAsked)
{
    // With availability gone the presentation is given a null pointer, yet a words key is still
    // worked out.
    availability.reset();
    Reminder *water = addReminder(u"Drink water"_s);
    addEvent(water, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    save();
    StatsPresentation &stats = presentation();
    stats.setVisible(true);
    EXPECT_FALSE(stats.isThinking());
    EXPECT_TRUE(stats.wordsKey().has_value());
}

// A read of the store that fails is not an empty history: the last good
// figures stay, and the store is read again at the next redraw.
TEST_F(StatsPresentationTest, FailedReadKeepsTheLastGoodFiguresAndReadsAgain)
{
    Reminder *water = addReminder(u"Drink water"_s);
    addEvent(water, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    save();
    StatsPresentation &stats = presentation();
    stats.setVisible(true);
    ASSERT_TRUE(stats.isLoaded());
    ASSERT_EQ(stats.alertCount(), 1);

    // Hiding the events table makes every read of the store fail until restore().
    UnreadableStoreTable unreadable(container->storeFilePath(), "reminder_events");
    ASSERT_TRUE(unreadable.isHidden());
    FocusBlock block = FocusBlock::open(wall(berlin, 2026, 6, 16, 9, 30), 25);
    block.end = block.start.addSecs(1500);
    block.focusedSeconds = 1500;
    block.finished = true;
    context().insert(block);
    save(); // the save asks for a redraw, whose read fails
    EXPECT_TRUE(stats.isLoaded());
    EXPECT_FALSE(stats.isEmpty());
    EXPECT_EQ(stats.alertCount(), 1);
    EXPECT_EQ(stats.doneCount(), 1);
    EXPECT_TRUE(stats.focusEmpty()); // the block is not shown without its events
    // Forty seconds reach the next minute's redraw, whose read still fails, so the figures stay as
    // they were.
    clock.advance(40s);
    EXPECT_EQ(stats.alertCount(), 1);

    unreadable.restore();
    clock.advance(60s); // the next minute's redraw reads again
    EXPECT_EQ(stats.alertCount(), 1);
    // The restored read picks up the focus block saved while reads were failing.
    EXPECT_FALSE(stats.focusEmpty());
}

// Before any good read there is nothing to show: neither the empty state
// nor zeros.
TEST_F(StatsPresentationTest, FirstReadFailingClaimsNothingUntilAReadSucceeds)
{
    Reminder *water = addReminder(u"Drink water"_s);
    addEvent(water, wall(berlin, 2026, 6, 16, 9), Outcome::Done);
    save();
    // Only the focus blocks table is hidden, yet the first read fails as a whole.
    UnreadableStoreTable unreadable(container->storeFilePath(), "focus_blocks");
    ASSERT_TRUE(unreadable.isHidden());
    StatsPresentation &stats = presentation();
    QSignalSpy content(&stats, &StatsPresentation::contentChanged);
    stats.setVisible(true);
    EXPECT_FALSE(stats.isLoaded());
    // Not loaded and not empty either: the screen claims neither the empty state nor zeros, and no
    // contentChanged fires.
    EXPECT_FALSE(stats.isEmpty());
    EXPECT_EQ(content.size(), 0);
    EXPECT_EQ(clock.pendingTimers(), 1); // the minute still ticks to read again

    unreadable.restore();
    // Forty seconds from 10:30:20 reach the minute tick, whose read now succeeds and emits
    // contentChanged once.
    clock.advance(40s);
    EXPECT_TRUE(stats.isLoaded());
    EXPECT_FALSE(stats.isEmpty());
    EXPECT_EQ(stats.alertCount(), 1);
    EXPECT_EQ(content.size(), 1);
}

TEST(StatsFormats, HourTextNamesTheHourOnAnyDay)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The hour text matches the locale's short time format for that hour on the hour.
    EXPECT_EQ(
        StatsFormats::hourText(2, english), QLocale(english).toString(QTime(2, 0), QLocale::ShortFormat));
    EXPECT_TRUE(StatsFormats::hourText(2, english).startsWith(u"2:00"_s));
    EXPECT_TRUE(StatsFormats::hourText(23, QLocale(QLocale::German)).startsWith(u"23:00"_s));
    EXPECT_EQ(StatsFormats::hourText(18, QLocale::c()), u"18:00"_s);
    // 1 of 8 is 12.5%, shown as 13%.
    EXPECT_EQ(StatsFormats::percent(1, 8, english), u"13%"_s);
    // 90 seconds show as 1m, so leftover seconds are dropped; 7200 shows as 2h with no 0m part,
    // while 5400 shows both parts.
    EXPECT_EQ(StatsFormats::duration(90, english), u"1m"_s);
    EXPECT_EQ(StatsFormats::duration(7200, english), u"2h"_s);
    EXPECT_EQ(StatsFormats::duration(5400, english), u"1h 30m"_s);
}

struct TimeCase
{
    const char *name;
    QLocale locale;
    QString expected;
};

class StatsTime : public ::testing::TestWithParam<TimeCase>
{
};

// A tip's title names the hour and the minute only, whatever the locale's
// short format holds.
TEST_P(StatsTime, HourAndMinuteWithoutSeconds)
{
    EXPECT_EQ(StatsFormats::time(QTime(18, 5, 42), GetParam().locale), GetParam().expected);
}

// The US English case shows that seconds are left out even where the short format adds a
// day-period marker.
const TimeCase times[] = {
    { "C", QLocale::c(), u"18:05"_s },
    { "English", QLocale(QLocale::English, QLocale::UnitedStates), u"6:05 PM"_s },
    { "German", QLocale(QLocale::German, QLocale::Germany), u"18:05"_s },
};
INSTANTIATE_TEST_SUITE_P(Locales, StatsTime, ::testing::ValuesIn(times), CaseName());

} // namespace
