/*
 * Tests DayTimelinePresentation, which turns one day's span, dots and hatched ranges into x
 * positions, hour labels, marks, stripe bands and texts for a strip of a given width. The fixture
 * fixes the locale to US English, the calendar to UTC and the width to 800 points, so every
 * expected text and number follows from the span each test sets through span(). Each test replaces
 * the day, or the width, now or highlighted reminder, and reads back what the presentation worked
 * out. Some tests also check which signal a change emits, and that marks are rebuilt only when
 * their inputs change.
 */
#include "Features/Reminders/DayTimelinePresentation.h"
#include "Support/TestTime.h"

#include <QLocale>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// UTC, so wall times map to instants with no offset or daylight shift that could move a dot or a
// label.
const Calendar utcCalendar = Calendar::forZone(QStringLiteral("UTC"));

// Every time in these tests falls on this one day, so only the hour, minute and second vary
// between cases.
QDateTime at(int hour, int minute = 0, int second = 0)
{
    return wall(utcCalendar, 2026, 6, 15, hour, minute, second);
}

// One reminder's entry in a dot: its id, title and state at that time.
TodayAlerts::Member member(qint64 id, const char *title, TodayAlerts::State state)
{
    return { id, QString::fromUtf8(title), state };
}

class DayTimeline : public testing::Test
{
protected:
    // The locale is set before anything is formatted, because texts such as "1:00 PM" depend on
    // it. A width of 800 over a 9:00 to 17:00 span gives 100 points an hour.
    DayTimeline()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        timeline.setCalendar(utcCalendar);
        timeline.setWidth(800);
    }
    // Puts back the C locale, so later tests in the same process do not inherit US English.
    ~DayTimeline() override { QLocale::setDefault(QLocale::c()); }

    // Replaces the whole day, so any dots or hatched ranges left out are cleared, not kept from an
    // earlier call.
    void span(const QDateTime &start, const QDateTime &end, QList<TodayAlerts::Dot> dots = {},
        QList<TodayAlerts::Interval> hatched = {})
    {
        TodayAlerts::Day day;
        day.span = TodayAlerts::Interval { start, end };
        day.dots = dots;
        day.hatched = hatched;
        timeline.setDay(day);
    }

    // Only the "text" entry of each label map, in the order hourLabels gives them.
    QStringList labelTexts() const
    {
        QStringList texts;
        for (const QVariant &label : timeline.hourLabels())
            texts << label.toMap().value(QStringLiteral("text")).toString();
        return texts;
    }

    DayTimelinePresentation timeline;
};

// Both an empty Day and a span whose start equals its end count as no span, and nothing is drawn
// for either.
TEST_F(DayTimeline, NoSpanOrAnEmptyOneDrawsNothing)
{
    timeline.setDay({});
    EXPECT_FALSE(timeline.hasSpan());
    span(at(9), at(9));
    EXPECT_FALSE(timeline.hasSpan());
    EXPECT_TRUE(timeline.hourLabels().isEmpty());
    EXPECT_TRUE(timeline.marks().isEmpty());
    EXPECT_TRUE(timeline.bands().isEmpty());
    EXPECT_FALSE(timeline.showsNowMarker());
}

// The span maps linearly onto the width. 13:00 is 4 of 8 hours in, so it is at 400. 8:00 is one
// eighth before the start, so it is at -100.
TEST_F(DayTimeline, PositionsScaleTheSpanToTheWidth)
{
    span(at(9), at(17));
    EXPECT_DOUBLE_EQ(timeline.x(at(9)), 0);
    EXPECT_DOUBLE_EQ(timeline.x(at(13)), 400);
    EXPECT_DOUBLE_EQ(timeline.x(at(17)), 800);
    EXPECT_DOUBLE_EQ(timeline.x(at(8)), -100); // outside the span: not clamped
}

// The label step grows with the span's length, and the labels begin at the first whole hour at or
// after the start. An 8-hour span gets every 2 hours. At exactly 10 hours the step is still 2, but
// one second more gives 4. A span starting at 9:30 begins its labels at 10:00.
TEST_F(DayTimeline, HourMarks)
{
    struct Case
    {
        QDateTime start;
        QDateTime end;
        QStringList labels;
    };
    const Case cases[] = {
        { at(9), at(17), { "9:00 AM", "11:00 AM", "1:00 PM", "3:00 PM", "5:00 PM" } },
        { at(9, 30), at(17), { "10:00 AM", "12:00 PM", "2:00 PM", "4:00 PM" } },
        { at(8), at(18), { "8:00 AM", "10:00 AM", "12:00 PM", "2:00 PM", "4:00 PM", "6:00 PM" } },
        { at(8), at(18, 0, 1), { "8:00 AM", "12:00 PM", "4:00 PM" } }, // one second over 10 hours
        { at(7), at(23), { "7:00 AM", "11:00 AM", "3:00 PM", "7:00 PM", "11:00 PM" } },
    };
    for (const Case &c : cases) {
        span(c.start, c.end);
        // The start time names the failing case.
        EXPECT_EQ(labelTexts(), c.labels) << c.start.toString(Qt::ISODate).toStdString();
    }
}

// The expected numbers fit labels clamped into [16, width - 16]. The 9:00 label at x 0 moves to
// 16, and the 17:00 label at 800 moves to 784. At width 20 the upper bound of 4 wins for every
// label.
TEST_F(DayTimeline, LabelsStayWholeNearTheEdges)
{
    span(at(9), at(17));
    const QVariantList labels = timeline.hourLabels();
    EXPECT_DOUBLE_EQ(labels.first().toMap().value("x").toDouble(), 16);
    EXPECT_DOUBLE_EQ(labels.last().toMap().value("x").toDouble(), 784);
    timeline.setWidth(20);
    for (const QVariant &label : timeline.hourLabels())
        EXPECT_DOUBLE_EQ(label.toMap().value("x").toDouble(), 4);
}

TEST_F(DayTimeline, DotsInsideTheSpanWithStateEmphasisAndTooltip)
{
    using S = TodayAlerts::State;
    using E = DayTimelinePresentation::Emphasis;
    // The 8:00 dot lies before the 9:00 start, and the 17:00 dot falls on the span's end.
    const TodayAlerts::Dot early { at(8), { member(1, "Blink", S::Coming) } };
    // This dot holds one Done member and one Missed member, and its mark takes the state Missed.
    const TodayAlerts::Dot shared { at(10),
        { member(1, "Drink water", S::Done), member(2, "Stretch", S::Missed) } };
    const TodayAlerts::Dot later { at(17), { member(2, "Stretch", S::Coming) } };
    // 10:00 on this span is at x 100 and 17:00 at 800, as the marks below expect.
    span(at(9), at(17), { early, shared, later });
    const QList<DayTimelinePresentation::Mark> &marks = timeline.marks();
    ASSERT_EQ(marks.size(), 2); // the 8:00 dot lies before the span; the end is included
    EXPECT_EQ(timeline.dotCount(), 2);
    EXPECT_EQ(marks.at(0),
        (DayTimelinePresentation::Mark { at(10).toMSecsSinceEpoch(), 100, S::Missed, E::Normal }));
    EXPECT_EQ(marks.at(1),
        (DayTimelinePresentation::Mark { at(17).toMSecsSinceEpoch(), 800, S::Coming, E::Normal }));
    // timeAt, tooltipAt and membersAt take a mark's index, not a dot's index. Index 0 is the 10:00
    // dot, because the 8:00 dot made no mark.
    EXPECT_EQ(timeline.timeAt(0), QStringLiteral("10:00 AM"));
    EXPECT_EQ(timeline.tooltipAt(0),
        QStringLiteral("Drink water \u00B7 10:00 AM \u00B7 Done\nStretch \u00B7 10:00 AM \u00B7 Missed"));
    const QVariantList members = timeline.membersAt(0);
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members.at(1).toMap(),
        (QVariantMap { { "title", "Stretch" }, { "state", "missed" }, { "word", "Missed" } }));
    EXPECT_EQ(timeline.tooltipAt(1), QStringLiteral("Stretch \u00B7 5:00 PM \u00B7 Coming"));
    // Indexes before the first mark or past the last give empty results rather than failing.
    for (int outside : { -1, 2 }) {
        EXPECT_TRUE(timeline.timeAt(outside).isEmpty());
        EXPECT_TRUE(timeline.tooltipAt(outside).isEmpty());
        EXPECT_TRUE(timeline.membersAt(outside).isEmpty());
    }
    // indexOf finds a mark by its time in milliseconds since the epoch. A dot outside the span has
    // no mark, so it gives -1.
    EXPECT_EQ(timeline.indexOf(at(17).toMSecsSinceEpoch()), 1);
    EXPECT_EQ(timeline.indexOf(at(8).toMSecsSinceEpoch()), -1);

    // Reminder 1 is a member only of the 10:00 dot, so that mark turns Strong and the other one
    // fades.
    timeline.setHighlighted(1);
    EXPECT_EQ(timeline.marks().at(0).emphasis, E::Strong);
    EXPECT_EQ(timeline.marks().at(1).emphasis, E::Faded);
    // 99 matches no member, so no mark turns Strong and every mark fades. The reset to 0 in a
    // later test returns a mark to Normal instead.
    timeline.setHighlighted(99); // no dot today: everything fades
    for (const DayTimelinePresentation::Mark &mark : timeline.marks())
        EXPECT_EQ(mark.emphasis, E::Faded);

    // The dot outside the span still counts as still to come.
    EXPECT_EQ(timeline.accessibilityText(), QStringLiteral("Today: 1 of 2 done, 2 still to come"));
}

// The marks are worked out when the day, the width or the highlighted
// reminder changes, not at each read: the host passes a new day once a
// minute, and a busy day has hundreds of dots.
TEST_F(DayTimeline, MarksAreWorkedOutOncePerChange)
{
    using S = TodayAlerts::State;
    // The mark list's data pointer stays the same across reads and after setNow. That shows reads
    // and now do not rebuild the marks.
    span(at(9), at(17), { { at(10), { member(1, "Blink", S::Coming) } } });
    const auto *made = timeline.marks().constData();
    EXPECT_EQ(timeline.marks().constData(), made);
    EXPECT_EQ(timeline.markAt({ 100, 30 }), 0);
    EXPECT_EQ(timeline.tooltipAt(0), QStringLiteral("Blink \u00B7 10:00 AM \u00B7 Coming"));
    // The ticking now value moves no dot, so it must not cost a rebuild.
    timeline.setNow(at(11));
    EXPECT_EQ(timeline.marks().constData(), made) << "now moves no dot";

    timeline.setHighlighted(1);
    EXPECT_EQ(timeline.marks().first().emphasis, DayTimelinePresentation::Emphasis::Strong);
    // At width 400 the scale is 50 points an hour, so 10:00 on the 9:00 span is at 50.
    timeline.setWidth(400);
    EXPECT_DOUBLE_EQ(timeline.marks().first().x, 50);
    span(at(9), at(17), { { at(10), { member(1, "Blink", S::Done) } } });
    EXPECT_EQ(timeline.marks().first().state, S::Done);
    EXPECT_EQ(timeline.tooltipAt(0), QStringLiteral("Blink \u00B7 10:00 AM \u00B7 Done"));
    // Another span places the same dot anew.
    span(at(8), at(16), { { at(10), { member(1, "Blink", S::Done) } } });
    // On an 8:00 to 16:00 span at width 400, 10:00 is 2 of 8 hours in: 0.25 × 400 = 100.
    EXPECT_DOUBLE_EQ(timeline.marks().first().x, 100);
    span(at(11), at(16), { { at(10), { member(1, "Blink", S::Done) } } });
    EXPECT_TRUE(timeline.marks().isEmpty()) << "the dot is before the span";
}

// The highlighted reminder follows the card under the pointer, which moves
// at every step of a scroll: it tells only that the dots' emphasis moved,
// not that the labels, the span or the texts did.
TEST_F(DayTimeline, HighlightingTellsOnlyTheEmphasis)
{
    using S = TodayAlerts::State;
    // Spies are attached after the day is set, so only the calls below are counted.
    span(at(9), at(17), { { at(10), { member(1, "Blink", S::Coming) } } });
    QSignalSpy changed(&timeline, &DayTimelinePresentation::changed);
    QSignalSpy emphasis(&timeline, &DayTimelinePresentation::emphasisChanged);
    // Highlighting emits only emphasisChanged. Setting the same id again emits nothing. setNow, by
    // contrast, emits changed without emphasisChanged.
    timeline.setHighlighted(1);
    EXPECT_EQ(emphasis.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(timeline.marks().first().emphasis, DayTimelinePresentation::Emphasis::Strong);
    timeline.setHighlighted(1);
    EXPECT_EQ(emphasis.count(), 1) << "the same reminder again";
    timeline.setHighlighted(0);
    EXPECT_EQ(emphasis.count(), 2);
    EXPECT_EQ(timeline.marks().first().emphasis, DayTimelinePresentation::Emphasis::Normal);
    timeline.setNow(at(11));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(emphasis.count(), 2);
}

TEST_F(DayTimeline, MarkUnderAPointIsTheNearestWithinItsCircle)
{
    using S = TodayAlerts::State;
    // 9:00 to 17:00 on 800 points: 100 points an hour. Dots at 0 (the start),
    // 100, 105 (overlapping circles) and 300.
    span(at(9), at(17),
        { { at(9), { member(1, "A", S::Done) } }, { at(10), { member(1, "A", S::Missed) } },
            { at(10, 3), { member(2, "B", S::Coming) } }, { at(12), { member(1, "A", S::Coming) } } });
    struct Case
    {
        const char *what;
        QPointF point;
        int mark;
    };
    const Case cases[] = {
        { "the centre", { 300, 30 }, 3 },
        { "on the circle's edge, left", { 292, 30 }, 3 },
        { "on the circle's edge, below", { 300, 38 }, 3 },
        { "just outside the circle", { 308.01, 30 }, -1 },
        { "inside the square, outside the circle", { 306, 36 }, -1 },
        { "above the strip's dots", { 300, 21.5 }, -1 },
        { "between dots, far from both", { 200, 30 }, -1 },
        { "nearer the first of two overlapping", { 102, 30 }, 1 },
        { "nearer the second of two overlapping", { 103, 30 }, 2 },
        { "halfway between: the later, drawn on top", { 102.5, 30 }, 2 },
        { "left of the start, within the first dot", { -6, 30 }, 0 },
        { "left of the start, beyond the first dot", { -8.5, 30 }, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timeline.markAt(c.point), c.mark) << c.what;

    // With the span gone there are no marks, so even the old start point hits nothing.
    timeline.setDay({});
    EXPECT_EQ(timeline.markAt({ 0, 30 }), -1) << "no span, no dots";
}

// At 13:00 the now marker is at 400, and the elapsed width matches it. From 18:00, outside the
// span, the marker is hidden and the elapsed width drops to 0. setShowsNow(false) hides the marker
// even inside the span.
TEST_F(DayTimeline, NowMarkerOnlyInsideTheSpanAndWhenAsked)
{
    span(at(9), at(17));
    timeline.setNow(at(13));
    EXPECT_TRUE(timeline.showsNowMarker());
    EXPECT_DOUBLE_EQ(timeline.nowX(), 400);
    EXPECT_DOUBLE_EQ(timeline.elapsedWidth(), 400);
    EXPECT_EQ(timeline.nowText(), QStringLiteral("1:00 PM"));
    timeline.setNow(at(17));
    EXPECT_TRUE(timeline.showsNowMarker()); // the end is included
    timeline.setNow(at(18));
    EXPECT_FALSE(timeline.showsNowMarker());
    EXPECT_DOUBLE_EQ(timeline.elapsedWidth(), 0);
    timeline.setNow(at(12));
    timeline.setShowsNow(false);
    EXPECT_FALSE(timeline.showsNowMarker());
}

// Stripes run from x0 - 14 in steps of 6 while they start before the range's end. With x0 = 0 and
// the end at 100, they start at -14, -8, … 94, which makes 19. Each stripe rises 14 points across
// 14 points, from (x, 37) to (x + 14, 23).
TEST_F(DayTimeline, StripesFollowTheRangesPhase)
{
    // The second span() call below replaces this day whole.
    span(at(9), at(17));
    // 9:00 to 10:00 is 0 to 100 points: stripes from -14 every 6 up to 100.
    span(at(9), at(17), {}, { { at(9), at(10) }, { at(11), at(11) } });
    const QList<DayTimelinePresentation::Band> bands = timeline.bands();
    // The 11:00 to 11:00 range has no width, so only the 9:00 to 10:00 range makes a band.
    ASSERT_EQ(bands.size(), 1); // a range of no width draws nothing
    const QList<QLineF> &stripes = bands.first().stripes;
    ASSERT_FALSE(stripes.isEmpty());
    EXPECT_DOUBLE_EQ(stripes.first().x1(), -14);
    EXPECT_DOUBLE_EQ(stripes.first().y1(), 37);
    EXPECT_DOUBLE_EQ(stripes.first().x2(), 0);
    EXPECT_DOUBLE_EQ(stripes.first().y2(), 23);
    EXPECT_LT(stripes.last().x1(), 100);
    EXPECT_GE(stripes.last().x1() + 6, 100);
    EXPECT_EQ(stripes.size(), 19);
}

// The range starts 12 hours before a one-hour span, so at width 600 it starts at x0 = -7200.
// Making every stripe from there would give about 1200 stripes, not the roughly 100 that cross 0
// to 600.
TEST_F(DayTimeline, LongRangeOnAShortSpanMakesOnlyTheVisibleStripes)
{
    // A whole day shaded on a one-hour span is 24 widths long; only the
    // stripes crossing the visible width are made.
    timeline.setWidth(600);
    span(at(12), at(13), {}, { { at(0), at(23, 59) } });
    const QList<DayTimelinePresentation::Band> bands = timeline.bands();
    ASSERT_EQ(bands.size(), 1);
    const QList<QLineF> &stripes = bands.first().stripes;
    // 600 / 6 = 100 stripes cover the width, plus a few for the partial ones at either edge.
    EXPECT_LE(stripes.size(), 600 / 6 + 4);
    for (const QLineF &stripe : stripes) {
        EXPECT_GE(stripe.x2(), 0);
        EXPECT_LT(stripe.x1(), 600);
    }
    // The visible width is covered from edge to edge.
    EXPECT_LE(stripes.first().x1(), 0);
    EXPECT_GE(stripes.last().x2(), 600 - 6);
    // Stripes keep the phase of the range's own start: x0 - 14 + 6k.
    const double x0 = timeline.x(at(0));
    // k counts steps from the range's own first stripe at x0 - 14. A whole k shows the visible
    // stripes were not realigned to the strip's left edge.
    const double k = (stripes.first().x1() - (x0 - 14)) / 6;
    EXPECT_NEAR(k, std::round(k), 1e-6);
}

} // namespace
