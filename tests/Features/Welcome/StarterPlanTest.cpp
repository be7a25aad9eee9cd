/*
 * Tests StarterPlan. items() turns starter templates into work items, optionally followed by
 * private copies, each starting at an offset from the working-hours start and leaving out any
 * title and kind pair already stored. keys() builds those pairs from reminders, and insert()
 * stores the items through the context, reporting whether it saved, the error and the created
 * reminders. describe() renders each item as "kind id H:MM" so a whole plan compares in one
 * expectation. The insert tests use the WelcomeStore fixture, where a raw connection holding an
 * exclusive lock makes the save fail.
 */
#include "Features/Welcome/StarterPlan.h"

#include "Domain/ExerciseAnimation.h"
#include "Features/Welcome/WelcomeStoreFixture.h"
#include "Support/CaseName.h"

#include <gtest/gtest.h>

namespace {

const QDateTime now = utc("2026-06-15T07:00:00Z");

// Finds a starter by id; an unknown id yields a default-constructed template.
ReminderTemplate starter(const QString &id)
{
    for (const ReminderTemplate &t : ReminderTemplate::starters())
        if (t.id == id)
            return t;
    return {};
}

// The three starters the welcome flow ticks by default.
QList<ReminderTemplate> suggested()
{
    return { starter(QStringLiteral("look-away")), starter(QStringLiteral("stand-up-stretch")),
        starter(QStringLiteral("drink-water")) };
}

QStringList describe(const QList<StarterPlan::Item> &items)
{
    QStringList lines;
    // The hour is left unpadded and the minute padded to two digits, so 9:00 renders as "9:00".
    for (const StarterPlan::Item &item : items)
        lines << rawValue(item.kind) + u' ' + item.reminderTemplate.id + u' '
                + QStringLiteral("%1:%2")
                      .arg(item.start.hour)
                      .arg(item.start.minute, 2, 10, QLatin1Char('0'));
    return lines;
}

TEST(StarterPlanItems, SuggestedStartersLaidOutFromTheStartOfTheWorkingDay)
{
    // Each starter keeps its own offset from the 09:00 start: 0, 50 and 30 minutes. Items stay in
    // input order rather than time order.
    EXPECT_EQ(describe(StarterPlan::items(suggested(), false, WorkingHours::standard(), {})),
        (QStringList { "work look-away 9:00", "work stand-up-stretch 9:50", "work drink-water 9:30" }));
}

TEST(StarterPlanItems, PrivateCopiesFollowAllWorkItemsAtTheSameTimes)
{
    // All private copies follow all work items and keep the same start times.
    EXPECT_EQ(describe(StarterPlan::items(suggested(), true, WorkingHours::standard(), {})),
        (QStringList { "work look-away 9:00", "work stand-up-stretch 9:50", "work drink-water 9:30",
            "private look-away 9:00", "private stand-up-stretch 9:50", "private drink-water 9:30" }));
}

TEST(StarterPlanItems, OffsetPastMidnightWrapsIntoTheDay)
{
    WorkingHours late;
    late.start = { 23, 30 };
    late.end = { 23, 45 };
    // 23:30 plus the 50-minute offset wraps to 00:20; the 23:45 end does not cut the item off.
    const auto items = StarterPlan::items({ starter(QStringLiteral("stand-up-stretch")) }, false, late, {});
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().start, (TimeOfDay { 0, 20 }));
}

// name labels the instance; existing holds the stored title and kind pairs; expected is the
// described plan.
struct ExistingCase
{
    const char *name;
    QSet<StarterPlanKey> existing;
    QStringList expected;
};

class StarterPlanExisting : public testing::TestWithParam<ExistingCase>
{
};

// A stored pair removes only the copy of that kind, and titles match with their letter case, so
// "look away" matches nothing.
TEST_P(StarterPlanExisting, StoredTitleAndKindLeaveOutOnlyThatCopy)
{
    const auto items
        = StarterPlan::items({ starter(QStringLiteral("look-away")), starter(QStringLiteral("drink-water")) },
            true, WorkingHours::standard(), GetParam().existing);
    EXPECT_EQ(describe(items), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StarterPlanExisting,
    testing::Values(
        ExistingCase { "work copy stored", { { QStringLiteral("Look away"), ReminderKind::Work } },
            { "work drink-water 9:30", "private look-away 9:00", "private drink-water 9:30" } },
        ExistingCase { "both copies stored",
            { { QStringLiteral("Look away"), ReminderKind::Work },
                { QStringLiteral("Look away"), ReminderKind::Private } },
            { "work drink-water 9:30", "private drink-water 9:30" } },
        ExistingCase { "other letter case is another title",
            { { QStringLiteral("look away"), ReminderKind::Work } },
            { "work look-away 9:00", "work drink-water 9:30", "private look-away 9:00",
                "private drink-water 9:30" } }),
    CaseName());

TEST(StarterPlanKeys, UnknownStoredKindCountsAsWork)
{
    // The stored kind text is replaced below with one no kind maps to.
    Reminder odd(ReminderKind::Work, QStringLiteral("Drink water"), {}, {}, 30, std::nullopt, true, now);
    odd.setKindRaw(QStringLiteral("weekend"));
    Reminder personal(
        ReminderKind::Private, QStringLiteral("Drink water"), {}, {}, 30, std::nullopt, true, now);
    // The unknown kind falls back to Work, and the repeated pointer collapses into one key in the
    // set.
    EXPECT_EQ(StarterPlan::keys({ &odd, &personal, &odd }),
        (QSet<StarterPlanKey> { { QStringLiteral("Drink water"), ReminderKind::Work },
            { QStringLiteral("Drink water"), ReminderKind::Private } }));
}

class StarterPlanInsert : public testing::Test, protected WelcomeStore
{
};

TEST_F(StarterPlanInsert, ItemsBecomeStoredRemindersInPlanOrder)
{
    const auto items = StarterPlan::items(suggested(), true, WorkingHours::standard(), {});
    // Six items, work then private, become six stored reminders in that same order.
    const StarterPlan::Result result = StarterPlan::insert(items, context, now);
    ASSERT_TRUE(result.saved);
    ASSERT_EQ(result.reminders.size(), 6);
    EXPECT_EQ(stored(),
        (QStringList { "work Look away 9:00", "work Stand up and stretch 9:50", "work Drink water 9:30",
            "private Look away 9:00", "private Stand up and stretch 9:50", "private Drink water 9:30" }));

    const Reminder &lookAway = *result.reminders.at(0);
    const ReminderTemplate source = starter(QStringLiteral("look-away"));
    // Fields come from the template; the symbol and animation are set for look-away, while
    // drink-water has neither animation nor duration.
    EXPECT_EQ(lookAway.details(), source.details);
    EXPECT_EQ(lookAway.intervalMinutes(), source.intervalMinutes);
    EXPECT_EQ(lookAway.durationSeconds(), source.durationSeconds);
    EXPECT_EQ(lookAway.symbolName(), QStringLiteral("eye"));
    EXPECT_EQ(lookAway.animationChoice(), QStringLiteral("look-away"));
    EXPECT_EQ(lookAway.isBreakSuggestion(), source.isBreak);
    EXPECT_EQ(lookAway.skipsWhenAwayChoice(), std::nullopt);
    EXPECT_TRUE(lookAway.isOn());
    EXPECT_EQ(result.reminders.at(1)->animationChoice(), QStringLiteral("stand-up-stretch"));
    const Reminder &water = *result.reminders.at(2);
    EXPECT_EQ(water.animationChoice(), std::nullopt);
    EXPECT_EQ(water.durationSeconds(), std::nullopt);
    // Each created reminder is stamped one second after the one before (now, now+1s, now+2s, ...),
    // which keeps the plan order in creation times.
    for (qsizetype i = 0; i < result.reminders.size(); ++i)
        EXPECT_EQ(result.reminders.at(i)->createdAt(), now.addSecs(i));
}

TEST_F(StarterPlanInsert, FailedSaveIsReportedAndStoresNone)
{
    add(QStringLiteral("Kept"), ReminderKind::Work);
    const auto items = StarterPlan::items(suggested(), false, WorkingHours::standard(), {});
    {
        // Holding an exclusive transaction on the store file makes the insert's save fail.
        RawConnection blocker(folder.storeFile());
        ASSERT_TRUE(blocker.exec("BEGIN EXCLUSIVE"));
        const StarterPlan::Result result = StarterPlan::insert(items, context, now);
        EXPECT_FALSE(result.saved);
        EXPECT_FALSE(result.error.isEmpty());
        // On failure no reminders are returned, and after the rollback the context has no pending
        // changes, so only the earlier reminder is left.
        EXPECT_TRUE(result.reminders.isEmpty());
        blocker.exec("ROLLBACK");
    }
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(context.reminderCount(), 1);
    EXPECT_EQ(stored(), QStringList { "work Kept 9:00" });
}

TEST_F(StarterPlanInsert, EmptyPlanSucceedsWithNothingStored)
{
    // An empty plan still counts as saved.
    EXPECT_TRUE(StarterPlan::insert({}, context, now).saved);
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
