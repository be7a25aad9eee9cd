/*
 * Tests StatsChartModel, which turns Stats buckets into chart bars, hover state and tooltip text.
 * Buckets come from Stats::buckets in a Berlin calendar with hand-set tallies, and bars are read
 * back as variant maps. The tests cover the good-day and focus-card rules for week and day ranges,
 * which slot a hover fraction picks in each chart, the tip texts, axis ticks, and focus text.
 */
#include "Features/Statistics/StatsChartModel.h"

#include "Domain/Calendar.h"
#include "Domain/Stats.h"
#include "Support/TestTime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A fixed zone keeps bucket bounds and labels independent of the machine's zone.
const Calendar berlin = Calendar::forZone(u"Europe/Berlin"_s);

QList<StatsBucket> week()
{
    QList<StatsBucket> buckets = Stats::buckets(StatsRange::Week, wall(berlin, 2026, 6, 16, 12), berlin);
    // Tallies read done, missed, snoozed, as the tip rows below show for {1, 1, 0}; 3 done of 5 is
    // 60 %.
    buckets[0].tally = { 3, 2, 0 }; // exactly 60 %: a good day
    buckets[1].tally = { 1, 1, 0 };
    buckets[2].tally = { 0, 0, 4 }; // snoozes only
    buckets[3].focusSeconds = 30;
    return buckets;
}

TEST(StatsChartModel, BarsDotsAndFocusCard)
{
    StatsChartModel model;
    model.setBuckets(week(), StatsRange::Week, berlin);
    ASSERT_EQ(model.bars().size(), 7);
    const auto bar = [&](int i) { return model.bars()[i].toMap(); };
    EXPECT_TRUE(bar(0)[u"goodDay"_s].toBool());
    EXPECT_FALSE(bar(1)[u"goodDay"_s].toBool());
    EXPECT_FALSE(bar(2)[u"goodDay"_s].toBool());
    // 30 focus seconds show as 0 minutes on the bar yet still turn on the focus card.
    EXPECT_EQ(bar(3)[u"focusMinutes"_s].toInt(), 0);
    EXPECT_TRUE(model.showsFocus()); // 30 seconds are enough for the card
    EXPECT_TRUE(model.showsGoodDays());
    EXPECT_FALSE(bar(0)[u"label"_s].toString().isEmpty());

    // The Today range is hourly; 8 labels at every third hour means 24 bars, and it shows no good
    // days or focus card even with 3 done.
    QList<StatsBucket> today = Stats::buckets(StatsRange::Today, wall(berlin, 2026, 6, 16, 12), berlin);
    today[9].tally = { 3, 0, 0 };
    model.setBuckets(today, StatsRange::Today, berlin);
    EXPECT_FALSE(model.showsFocus());
    EXPECT_FALSE(model.showsGoodDays());
    EXPECT_FALSE(model.bars()[9].toMap()[u"goodDay"_s].toBool());
    int labelled = 0;
    for (const QVariant &b : model.bars())
        labelled += b.toMap()[u"label"_s].toString().isEmpty() ? 0 : 1;
    EXPECT_EQ(labelled, 8); // every third hour
}

TEST(StatsChartModel, HoverPicksOneSlotAndTheEarlierOnItsEdge)
{
    StatsChartModel model;
    model.setBuckets(week(), StatsRange::Week, berlin);
    QSignalSpy hover(&model, &StatsChartModel::hoverChanged);

    // With 7 slots, the fraction times 7 gives the slot: 1/7 sits on the edge and takes slot 0,
    // 0.2 gives 1.4, slot 1, 0.35 gives slot 2, and 0.5 gives slot 3. Each of the five hovers
    // moves a slot, so hoverChanged fires five times. Slot 2 has only snoozes and reads No alerts.
    model.hoverAlerts(1.0 / 7.0); // the line between the first two days
    EXPECT_EQ(model.hoveredAlerts(), 0);
    EXPECT_EQ(model.hoveredFocus(), -1); // the other chart stays as it was
    model.hoverAlerts(0.2);
    EXPECT_EQ(model.hoveredAlerts(), 1);
    const QVariantList rows = model.alertsTipRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()[u"text"_s].toString(), u"1 done"_s);
    EXPECT_EQ(rows[1].toMap()[u"text"_s].toString(), u"1 missed"_s);
    EXPECT_FALSE(model.alertsTipTitle().isEmpty());

    model.hoverAlerts(0.35);
    ASSERT_EQ(model.alertsTipRows().size(), 1);
    EXPECT_EQ(model.alertsTipRows()[0].toMap()[u"text"_s].toString(), u"No alerts"_s);

    model.hoverFocus(0.5);
    EXPECT_EQ(model.hoveredFocus(), 3);
    EXPECT_EQ(model.focusTipText(), u"No focus"_s);

    model.hoverAlerts(-1);
    EXPECT_EQ(model.hoveredAlerts(), -1);
    EXPECT_TRUE(model.alertsTipRows().isEmpty());
    EXPECT_EQ(hover.size(), 5);
}

// The step is 1, 2 or 10 so that the top tick reaches the maximum; a maximum of 0 still gives a
// 0-to-1 axis. 90 seconds shows whole minutes only: 1m.
TEST(StatsChartModel, Ticks)
{
    EXPECT_EQ(StatsChartModel::ticks(0), QList<int>({ 0, 1 }));
    EXPECT_EQ(StatsChartModel::ticks(3), QList<int>({ 0, 1, 2, 3 }));
    EXPECT_EQ(StatsChartModel::ticks(7), QList<int>({ 0, 2, 4, 6, 8 }));
    EXPECT_EQ(StatsChartModel::ticks(37), QList<int>({ 0, 10, 20, 30, 40 }));
    EXPECT_EQ(StatsChartModel::focusText(90), u"1m focus"_s);
}

} // namespace
