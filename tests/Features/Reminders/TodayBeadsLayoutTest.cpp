/*
 * Checks how TodayBeadsLayout sizes the beads of a strip: full diameter while the count fits in
 * two rows of the standard per-row count, smaller beads past that, and a floor for narrow or
 * crowded strips.
 */
#include "Features/Reminders/TodayBeadsLayout.h"

#include "Support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct BeadsCase
{
    const char *name;
    double width;
    int count;
    double diameter;
    int perRow;
};

class TodayBeadsFit : public testing::TestWithParam<BeadsCase>
{
};

TEST_P(TodayBeadsFit, ShrinksOnlyBeyondTwoFullRows)
{
    const BeadsCase &c = GetParam();
    EXPECT_NEAR(TodayBeadsLayout::diameterFor(c.width, c.count), c.diameter, 1e-4);
    EXPECT_EQ(TodayBeadsLayout::perRowFor(c.width, c.count), c.perRow);
}

// Past two rows of 10, the per-row count grows so two rows hold every bead and the diameter
// follows it, e.g. 21 beads give 11 per row and 0.7·97/11 ≈ 6.17, and 30 beads in 120 give 15 per
// row and 0.7·120/15 = 5.6.
INSTANTIATE_TEST_SUITE_P(Cases, TodayBeadsFit,
    testing::Values(BeadsCase { "OneFullRow", 97, 10, 7, 10 }, BeadsCase { "SecondRowStarts", 97, 11, 7, 10 },
        BeadsCase { "TwoFullRows", 97, 20, 7, 10 },
        BeadsCase { "ShrunkToTwoRows", 97, 21, 0.7 * 97 / 11, 11 },
        BeadsCase { "ShrunkEvenRows", 120, 30, 5.6, 15 }, BeadsCase { "NoWidthFloor", 0, 3, 2, 1 },
        BeadsCase { "ManyInNarrowStripFloor", 200, 1440, 2, 70 }, BeadsCase { "NoBeads", 97, 0, 7, 10 }),
    CaseName());

// The strip's height is exactly two full-diameter rows and the spacing between them.
TEST(TodayBeadsLayout, TwoFullRowsFillTheStripHeight)
{
    const double d = TodayBeadsLayout::fullDiameter;
    EXPECT_DOUBLE_EQ(d + TodayBeadsLayout::spacingFor(d) + d, TodayBeadsLayout::height);
}

} // namespace
