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
