#include "Domain/PlanValidator.h"

#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

RawPlanItem templateItem(const QString &id, const QString &words = {}, ReminderKind kind = ReminderKind::Work)
{
    return { words, id, {}, 30, kind };
}

RawPlanItem customItem(
    const QString &title, int interval, const QString &words = {}, ReminderKind kind = ReminderKind::Work)
{
    return { words, std::nullopt, title, interval, kind };
}

QList<PlannedReminder> validate(const QList<RawPlanItem> &items, const QString &userText = {},
    std::optional<ReminderKind> kind = std::nullopt, const QSet<StarterPlanKey> &existing = {})
{
    return PlanValidator::validate(items, userText, kind, ReminderTemplate::library(), existing);
}

TEST(PlanValidator, ResolvesOneItem)
{
    const struct
    {
        const char *name;
        RawPlanItem item;
        QString request;
        std::optional<QString> title; // none: dropped
        int interval;
        bool custom;
    } cases[] = {
        { "interval from the whole request", templateItem("drink-water"),
            "remind me to drink water every 45 minutes", "Drink water", 45, false },
        { "more often halves", templateItem("drink-water"), "drink water more often", "Drink water", 30,
            false },
        { "less often doubles", templateItem("look-away"), "less often", "Look away", 40, false },
        { "more often, short template", templateItem("look-away"), "more often", "Look away", 10, false },
        { "less often is capped", templateItem("plan-the-day"), "LESS OFTEN", "Plan the day", 480, false },
        { "less frequently is less often", templateItem("look-away"), "less frequently", "Look away", 40,
            false },
        { "not too often is less often", templateItem("look-away"), "not too often", "Look away", 40, false },
        { "often alone is as listed", templateItem("look-away"), "often", "Look away", 20, false },
        { "whole words only", templateItem("look-away"), "infrequently", "Look away", 20, false },
        { "stated interval clamped up", templateItem("look-away"), "every 2 minutes", "Look away", 5, false },
        { "stated interval clamped down", templateItem("look-away"), "every 10 hours", "Look away", 480,
            false },
        { "huge stated interval", templateItem("look-away"), "every 99999999999999999999 minutes",
            "Look away", 480, false },
        { "stated interval beats the wish", templateItem("look-away"), "more often, every 25 min",
            "Look away", 25, false },
        { "id in the wrong case", templateItem("Drink-Water"), "", std::nullopt, 0, false },
        { "unknown id", templateItem("hydrate"), "", std::nullopt, 0, false },
        { "unknown id beside a title", { {}, "hydrate", "Drink water", 30, ReminderKind::Work }, "",
            std::nullopt, 0, false },
        { "empty id means none", { {}, "", "Drink water", 30, ReminderKind::Work }, "", "Drink water", 60,
            false },
        { "title recognised", customItem("  drink WATER \n", 30), "", "Drink water", 60, false },
        { "accented title recognised", customItem("Lóok awáy", 30), "", "Look away", 20, false },
        { "tags are not matched", customItem("water", 30), "", "water", 30, true },
        { "custom interval clamped up", customItem("water", 1), "", "water", 5, true },
        { "custom interval clamped down", customItem("water", 600), "", "water", 480, true },
        { "custom stated interval", customItem(" water ", 600), "every 40 min", "water", 40, true },
        { "custom ignores the wish", customItem("water", 90), "more often", "water", 90, true },
        { "empty title", customItem("", 30), "", std::nullopt, 0, false },
        { "blank title", customItem(" \n ", 30), "", std::nullopt, 0, false },
    };
    for (const auto &c : cases) {
        const QList<PlannedReminder> plan = validate({ c.item }, c.request);
        if (!c.title) {
            EXPECT_TRUE(plan.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(plan.size(), 1) << c.name;
        EXPECT_EQ(plan[0].title, *c.title) << c.name;
        EXPECT_EQ(plan[0].intervalMinutes, c.interval) << c.name;
        EXPECT_EQ(plan[0].isCustom(), c.custom) << c.name;
    }
}

TEST(PlanValidator, TemplateFieldsAndKind)
{
    const auto plan = validate(
        { templateItem("look-away", "  eyes  ", ReminderKind::Private) }, "my eyes", ReminderKind::Work);
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(plan[0].kind, ReminderKind::Work); // the override wins
    EXPECT_EQ(plan[0].durationSeconds, 20);
    EXPECT_EQ(plan[0].userWords, "eyes");
    EXPECT_EQ(plan[0].reminderTemplate->id, "look-away");
    EXPECT_EQ(plan[0].id(), "work:Look away");

    const auto custom = validate({ customItem("Water the plants", 60, "", ReminderKind::Private) });
    ASSERT_EQ(custom.size(), 1);
    EXPECT_EQ(custom[0].kind, ReminderKind::Private); // the item's own kind
    EXPECT_EQ(custom[0].durationSeconds, std::nullopt);
    EXPECT_EQ(custom[0].id(), "private:Water the plants");
}

TEST(PlanValidator, SeveralItemsUseTheirOwnWords)
{
    const auto plan = validate({ templateItem("look-away", "look away every 30 minutes"),
                                   templateItem("drink-water", "water more often") },
        "look away every 30 minutes and water more often every 10 minutes");
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[0].intervalMinutes, 30);
    EXPECT_EQ(plan[1].intervalMinutes, 30); // 60 / 2, not the request's 10
}

TEST(PlanValidator, DropsDuplicatesAndExistingKeys)
{
    const QSet<StarterPlanKey> stored
        = { { "Drink water", ReminderKind::Work }, { "look away", ReminderKind::Work } };
    const struct
    {
        const char *name;
        QList<RawPlanItem> items;
        QSet<StarterPlanKey> existing;
        QStringList expected;
    } cases[] = {
        { "same title and kind twice",
            { templateItem("drink-water"), customItem("drink water", 30), templateItem("look-away") }, {},
            { "work:Drink water", "work:Look away" } },
        { "same title, other kind",
            { templateItem("drink-water"), templateItem("drink-water", {}, ReminderKind::Private) }, {},
            { "work:Drink water", "private:Drink water" } },
        { "already stored, even alone", { templateItem("drink-water") }, stored, {} },
        // Stored keys compare as exact strings: "look away" is not "Look away".
        { "stored keys are exact", { templateItem("drink-water"), templateItem("look-away") }, stored,
            { "work:Look away" } },
        { "custom twice", { customItem("Stretch legs", 30), customItem("Stretch legs", 60) }, {},
            { "work:Stretch legs" } },
    };
    for (const auto &c : cases) {
        QStringList ids;
        for (const PlannedReminder &planned : validate(c.items, {}, std::nullopt, c.existing))
            ids.append(planned.id());
        EXPECT_EQ(ids, c.expected) << c.name;
    }
}

TEST(PlanValidator, KeepsAtMostSix)
{
    QList<RawPlanItem> items;
    const QStringList ids = { "hydrate", "look-away", "blink-break", "rest-your-eyes", "near-and-far",
        "look-away", "neck-rolls", "shoulder-rolls", "chin-tucks", "squats" };
    for (const QString &id : ids)
        items.append(templateItem(id));
    QStringList titles;
    for (const PlannedReminder &planned : validate(items))
        titles.append(planned.title);
    // Dropped and duplicate items do not count towards the six.
    EXPECT_EQ(titles,
        (QStringList {
            "Look away", "Blink break", "Rest your eyes", "Near and far", "Neck rolls", "Shoulder rolls" }));
}

// A model may repeat one item thousands of times: the first of each key
// wins with its own words, the rest are dropped whatever their words say.
TEST(PlanValidator, ThousandsOfDuplicatesKeepTheFirstOfEachKey)
{
    QList<RawPlanItem> items(10'000, customItem("Stretch legs", 60, "every 20 minutes"));
    items.prepend(customItem("Stretch legs", 60, "every 45 minutes"));
    items.append(templateItem("look-away", "every 10 minutes"));
    const QList<PlannedReminder> plan = validate(items);
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[0].title, QStringLiteral("Stretch legs"));
    EXPECT_EQ(plan[0].intervalMinutes, 45);
    EXPECT_EQ(plan[0].userWords, QStringLiteral("every 45 minutes"));
    EXPECT_EQ(plan[1].title, QStringLiteral("Look away"));
    EXPECT_EQ(plan[1].intervalMinutes, 10);
}

TEST(PlanValidator, Frequency)
{
    using F = PlanValidator::Frequency;
    const struct
    {
        QString text;
        F frequency;
    } cases[] = {
        { "more often", F::MoreOften },
        { "  MORE FREQUENTLY ", F::MoreOften },
        { "I sit all the time", F::MoreOften },
        { "less frequently", F::LessOften },
        { "not too often, but more often than now", F::LessOften }, // the less list is searched first
        { "rarely", F::LessOften },
        { "Occasionally", F::LessOften },
        { "often", F::AsListed },
        { "moreoften", F::AsListed },
        { "", F::AsListed },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlanValidator::frequency(c.text), c.frequency) << c.text.toStdString();
}

TEST(PlanValidator, PrivateCopies)
{
    const auto plan = validate({ templateItem("look-away"), templateItem("drink-water") });
    const QSet<StarterPlanKey> stored = { { "Drink water", ReminderKind::Private } };
    QStringList ids;
    for (const PlannedReminder &planned : PlanValidator::withPrivateCopies(plan, stored))
        ids.append(planned.id());
    EXPECT_EQ(ids, (QStringList { "work:Look away", "work:Drink water", "private:Look away" }));

    const auto copies = PlanValidator::withPrivateCopies(plan, {});
    ASSERT_EQ(copies.size(), 4);
    PlannedReminder expected = plan[1];
    expected.kind = ReminderKind::Private;
    EXPECT_EQ(copies[3], expected); // every other field unchanged
}

} // namespace
