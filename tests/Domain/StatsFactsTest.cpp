#include "Domain/StatsFacts.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(StatsFacts, PromptLines)
{
    StatsFacts facts { "the last 7 days", "all reminders", 7, 3, 2, 4, {}, {} };
    EXPECT_EQ(facts.prompt(),
        "Range: the last 7 days (all reminders).\n"
        "Done 7 of 10 alerts (70%).\n"
        "Streak: 2 days in a row; best 4.");

    facts = { "today", "Work reminders", 1, 7, 0, 3, "Drink water (100%)",
        u"Stretch (0%), mostly missed 22:00\u201300:00"_s };
    EXPECT_EQ(facts.prompt(),
        u"Range: today (Work reminders).\n"
        "Done 1 of 8 alerts (13%).\n"
        "Streak: none yet; best 3.\n"
        "Most kept: Drink water (100%).\n"
        "Least kept: Stretch (0%), mostly missed 22:00\u201300:00."_s);

    facts.streak = 1;
    facts.mostKept.reset();
    EXPECT_TRUE(facts.prompt().contains("\nStreak: 1 days in a row; best 3.\nLeast kept: "));
}

TEST(StatsFacts, PercentRoundsHalvesUp)
{
    EXPECT_EQ(StatsFacts::percent(2, 3), "67%");
    EXPECT_EQ(StatsFacts::percent(1, 8), "13%");
    EXPECT_EQ(StatsFacts::percent(1, 3), "33%");
    EXPECT_EQ(StatsFacts::percent(0, 0), "0%");
    EXPECT_EQ(StatsFacts::percent(5, 5), "100%");
}

TEST(StatsFacts, EqualFactsAreOneKey)
{
    const StatsFacts a { "today", "all reminders", 1, 1, 0, 0, "A (50%)", {} };
    StatsFacts b = a;
    EXPECT_EQ(QSet<StatsFacts>({ a, b }).size(), 1);
    // An absent text and an empty one are different facts.
    b.leastKept = QString();
    EXPECT_NE(a, b);
    EXPECT_EQ(QSet<StatsFacts>({ a, b }).size(), 2);
}

} // namespace

namespace {

StatsHabit habit(
    std::optional<qint64> id, const QString &title, StatsTally tally, std::optional<int> hour = {})
{
    StatsHabit::Key key
        = id ? StatsHabit::Key::reminder(*id) : StatsHabit::Key::deleted(title, ReminderKind::Work);
    return { key, title, ReminderKind::Work, tally, hour };
}

StatsSummary summaryOf(QList<StatsHabit> habits)
{
    StatsSummary summary;
    for (const StatsHabit &h : habits) {
        summary.tally.done += h.tally.done;
        summary.tally.missed += h.tally.missed;
    }
    summary.habits = std::move(habits);
    return summary;
}

TEST(StatsFactsMake, NothingWithoutDoneOrMissed)
{
    StatsSummary summary;
    summary.tally.snoozed = 4;
    EXPECT_FALSE(StatsFacts::make(summary, {}, StatsRange::Week, StatsFilter::All));
}

TEST(StatsFactsMake, PicksMostAndLeastKept)
{
    const auto facts = StatsFacts::make(summaryOf({
                                            habit(1, u"Stretch"_s, { 1, 3, 0 }, 22),
                                            habit(std::nullopt, u"Old"_s, { 0, 9, 0 }),
                                            habit(2, u"Water"_s, { 2, 0, 0 }),
                                            habit(3, u"Walk"_s, { 5, 0, 0 }),
                                            habit(4, u"Once"_s, { 1, 0, 0 }),
                                        }),
        { 2, 5 }, StatsRange::Week, StatsFilter::Work);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->rangeText, u"the last 7 days"_s);
    EXPECT_EQ(facts->scope, u"Work reminders"_s);
    EXPECT_EQ(facts->done, 9);
    EXPECT_EQ(facts->missed, 12);
    EXPECT_EQ(facts->streak, 2);
    EXPECT_EQ(facts->bestStreak, 5);
    EXPECT_EQ(facts->mostKept, u"Walk (100%)"_s); // equal rates: more alerts wins
    EXPECT_EQ(facts->leastKept, u"Stretch (25%), mostly missed 22:00\u201300:00"_s);
}

TEST(StatsFactsMake, TheOnlyHabitWithAMissIsNotAlsoLeastKept)
{
    const auto facts = StatsFacts::make(
        summaryOf({ habit(1, u"Stretch"_s, { 1, 1, 0 }) }), {}, StatsRange::Today, StatsFilter::All);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->mostKept, u"Stretch (50%)"_s);
    EXPECT_FALSE(facts->leastKept);

    const auto missedOnly = StatsFacts::make(
        summaryOf({ habit(1, u"Stretch"_s, { 0, 3, 0 }) }), {}, StatsRange::Today, StatsFilter::All);
    ASSERT_TRUE(missedOnly);
    EXPECT_FALSE(missedOnly->mostKept);
    EXPECT_EQ(missedOnly->leastKept, u"Stretch (0%)"_s);
}

} // namespace
