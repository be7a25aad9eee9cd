#include "Shared/EvenGridLayout.h"
#include "Support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct GridCase
{
    const char *name;
    double width;
    int count;
    double minItemWidth;
    double spacing;
    int columns;
    double itemWidth;
};

class EvenGridLayoutTest : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(EvenGridLayoutTest, ColumnsAndWidth)
{
    const GridCase c = GetParam();
    const EvenGridLayout::Grid grid = EvenGridLayout::grid(c.width, c.count, c.minItemWidth, c.spacing);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_NEAR(grid.itemWidth, c.itemWidth, 0.001);
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Cases, EvenGridLayoutTest,
    ::testing::Values(GridCase { "two", 300, 2, 72, 8, 2, 146 }, GridCase { "four", 300, 4, 72, 8, 2, 146 },
        GridCase { "five", 300, 5, 72, 8, 3, 94.667 }, GridCase { "seven", 300, 7, 72, 8, 3, 94.667 },
        GridCase { "one", 300, 1, 72, 8, 1, 300 }, GridCase { "none", 300, 0, 72, 8, 1, 300 },
        GridCase { "noRoom", 60, 3, 72, 8, 1, 60 },
        // Mended: unusable sizes still give a finite grid.
        GridCase { "zeroStep", 300, 3, 0, 0, 3, 100 }, GridCase { "negativeStep", 300, 3, -10, 2, 3, 98.667 },
        GridCase { "infiniteWidth", inf, 3, 72, 8, 3, 74.667 },
        GridCase { "nanWidth", nan, 3, 72, 8, 3, 74.667 },
        GridCase { "negativeWidth", -5, 3, 72, 8, 3, 74.667 },
        GridCase { "infiniteMinimum", 300, 3, inf, 8, 3, 94.667 },
        GridCase { "hugeWidth", 1e300, 4, 1e-300, 0, 4, 2.5e299 },
        GridCase { "hugeSpacing", 100, 3, 10, 1e6, 1, 100 }),
    CaseName());

TEST(EvenGridNaturalWidth, EveryTileAtItsMinimumInOneRow)
{
    EXPECT_EQ(EvenGridLayout::naturalWidth(3, 72, 8), 240);
    EXPECT_EQ(EvenGridLayout::naturalWidth(0, 72, 8), 0);
    EXPECT_EQ(EvenGridLayout::naturalWidth(3, inf, 8), 24);
    EXPECT_EQ(EvenGridLayout::naturalWidth(3, -72, 8), 0);
}

TEST(EvenGridTotalHeight, RowsWithSpacingBetween)
{
    EXPECT_EQ(EvenGridLayout::totalHeight({}, 8), 0);
    EXPECT_EQ(EvenGridLayout::totalHeight({ 30 }, 8), 30);
    EXPECT_EQ(EvenGridLayout::totalHeight({ 30, 50, 10 }, 8), 106);
}

} // namespace
