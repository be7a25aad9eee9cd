/*
 * Pins NotchAlertGeometry::outline, the width, height and top and bottom corner radii of the alert
 * in each phase, for screens with a notch (notched) and without one (flat, which sets only the
 * menu bar height). It also checks that NotchShape::path draws such an outline, with flares at the
 * top corners and rounded bottom corners, each radius cut to fit the rectangle. The outline table
 * runs as a parameterized suite whose cases are named through CaseName.
 */
#include "Features/NotchAlert/NotchAlertGeometry.h"
#include "Features/NotchAlert/NotchShape.h"
#include "Support/CaseName.h"

#include <gtest/gtest.h>

// Lets gtest print a failing outline as (width, height, top, bottom) rather than as raw bytes; the
// declaration comes before the definition.
void PrintTo(const NotchOutline &o, std::ostream *os);
void PrintTo(const NotchOutline &o, std::ostream *os)
{
    *os << "(" << o.width << ", " << o.height << ", " << o.topRadius << ", " << o.bottomRadius << ")";
}

namespace {

using Phase = NotchAlertPhase;

// Defaults to a 185 by 32 notch; the menu bar height stays at its default.
NotchAlertGeometry notched(double width = 185, double height = 32)
{
    NotchAlertGeometry geometry;
    geometry.notchSize = QSizeF(width, height);
    return geometry;
}

// Leaves notchSize unset, so the geometry describes a screen without a notch.
NotchAlertGeometry flat(double menuBar = 30)
{
    NotchAlertGeometry geometry;
    geometry.menuBarHeight = menuBar;
    return geometry;
}

struct OutlineCase
{
    const char *name;
    NotchAlertGeometry geometry;
    Phase phase;
    NotchOutline expected;
};

} // namespace

class OutlineTable : public testing::TestWithParam<OutlineCase>
{
};

TEST_P(OutlineTable, MatchesThePhase)
{
    const OutlineCase &c = GetParam();
    EXPECT_EQ(c.geometry.outline(c.phase), c.expected) << c.name;
}

static NotchAlertGeometry withResting(NotchAlertGeometry g, double width)
{
    g.restingWidth = width;
    return g;
}
static NotchAlertGeometry compact(NotchAlertGeometry g)
{
    g.style = AlertStyle::Compact;
    return g;
}

// Worked numbers from the table: peek is 36 wider and 6 taller than what it grows from (185 gives
// 221, a 240 pill gives 276). The expanded height follows the top inset (172 under a 32 notch, 170
// under a 30 bar). Done is 90 wider than the notch but at least 280 (185 gives 280, 200 gives
// 290).
INSTANTIATE_TEST_SUITE_P(NotchAlertGeometry, OutlineTable,
    testing::Values(OutlineCase { "hidden is the notch", notched(), Phase::Hidden, { 185, 32, 0, 9 } },
        OutlineCase {
            "hidden in a resting pill", withResting(notched(), 240), Phase::Hidden, { 240, 32, 6, 12 } },
        OutlineCase { "hidden without a notch", flat(), Phase::Hidden, { 0, 0, 0, 0 } },
        OutlineCase { "hidden without a notch ignores the pill", withResting(flat(), 240), Phase::Hidden,
            { 0, 0, 0, 0 } },
        OutlineCase { "peek bulges out of the notch", notched(), Phase::Peek, { 221, 38, 6, 14 } },
        OutlineCase {
            "peek out of a resting pill", withResting(notched(), 240), Phase::Peek, { 276, 38, 6, 14 } },
        OutlineCase { "peek drops from the top edge", flat(50), Phase::Peek, { 44, 34, 5, 17 } },
        OutlineCase { "full card under a notch", notched(), Phase::Expanded, { 388, 172, 14, 28 } },
        OutlineCase { "full card under a panel", flat(), Phase::Expanded, { 388, 170, 14, 28 } },
        OutlineCase { "strip under a notch", compact(notched()), Phase::Expanded, { 360, 72, 10, 16 } },
        OutlineCase { "strip under a panel", compact(flat()), Phase::Expanded, { 360, 70, 10, 16 } },
        OutlineCase { "done keeps 280 for a narrow notch", notched(185), Phase::Done, { 280, 90, 10, 22 } },
        OutlineCase { "done widens with the notch", notched(200), Phase::Done, { 290, 90, 10, 22 } },
        OutlineCase { "done ignores the resting pill", withResting(notched(200), 400), Phase::Done,
            { 290, 90, 10, 22 } },
        OutlineCase { "done without a notch", flat(), Phase::Done, { 280, 88, 10, 22 } }),
    CaseName());

TEST(NotchAlertGeometry, ReducedMotionOutlineIsTheExpandedOne)
{
    // Under a 24 bar the compact strip is 64 tall, 6 less than under a 30 bar.
    EXPECT_EQ(notched().expandedOutline(), (NotchOutline { 388, 172, 14, 28 }));
    EXPECT_EQ(compact(flat(24)).expandedOutline(), (NotchOutline { 360, 64, 10, 16 }));
}

TEST(NotchShape, PathFollowsTheFlaresAndCorners)
{
    // With a top radius of 14, the point at x 5, y 100 lies in the left flare's cut-out and the
    // point at x 15 lies in the body.
    const QPainterPath path = NotchShape::path(QRectF(0, 0, 388, 172), 14, 28);
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 388, 172));
    // The top edge spans the whole width, the body between the flares less.
    EXPECT_TRUE(path.contains(QPointF(194, 1)));
    EXPECT_TRUE(path.contains(QPointF(15, 100)));
    EXPECT_FALSE(path.contains(QPointF(5, 100)));
    EXPECT_FALSE(path.contains(QPointF(383, 100)));
    // Rounded bottom corners leave their outer corner out.
    EXPECT_FALSE(path.contains(QPointF(15, 171)));
    EXPECT_TRUE(path.contains(QPointF(194, 171)));
    // The path starts at the rectangle's top-left corner.
    const QPointF start = path.elementAt(0);
    EXPECT_EQ(start, QPointF(0, 0));
}

TEST(NotchShape, RadiiAreCutToTheRectangle)
{
    // Narrow: flares of a quarter of the width.
    const QPainterPath narrow = NotchShape::path(QRectF(0, 0, 40, 100), 20, 0);
    // Element 3 is where the first flare ends; a radius of 20 on a width of 40 is cut to 10.
    EXPECT_EQ(QPointF(narrow.elementAt(3)), QPointF(10, 10));
    // Low: flares of half the height.
    const QPainterPath low = NotchShape::path(QRectF(0, 0, 400, 10), 20, 0);
    EXPECT_EQ(QPointF(low.elementAt(3)), QPointF(5, 5));
    // Negative radii give sharp corners: the body is the rectangle.
    const QPainterPath sharp = NotchShape::path(QRectF(0, 0, 100, 50), -3, -3);
    // A point half a pixel from the bottom-left corner lies inside only if that corner is square.
    EXPECT_TRUE(sharp.contains(QPointF(0.5, 49.5)));
    // A zero-sized rectangle collapses to one point.
    const QPainterPath point = NotchShape::path(QRectF(7, 9, 0, 0), 14, 28);
    EXPECT_EQ(point.boundingRect(), QRectF(7, 9, 0, 0));
}

TEST(NotchShape, BottomRadiusIsCutToTheBody)
{
    // Body between the flares is 100 - 2*10 = 80 wide; a bottom radius of 60 becomes 40.
    const QPainterPath path = NotchShape::path(QRectF(0, 0, 100, 200), 10, 60);
    EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(10, 160)); // line down to maxY - b
}
