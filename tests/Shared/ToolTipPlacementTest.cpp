#include "Shared/ToolTipPlacement.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *name;
    QRectF anchor;
    QSizeF tip;
    QPointF expected;
};

// A window of 400 x 300: the tooltip keeps 6 from its edges and 4 from the
// item it explains.
const QSizeF window(400, 300);

class ToolTipPlacementTest : public testing::TestWithParam<Case>
{
};

TEST_P(ToolTipPlacementTest, LeavesTheItemInSight)
{
    const Case &c = GetParam();
    const QPointF at = ToolTipPlacement::place(c.anchor, c.tip, window);
    EXPECT_EQ(at, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Places, ToolTipPlacementTest,
    testing::Values(
        // Room below: centred under the item.
        Case { "below", QRectF(100, 100, 80, 20), QSizeF(120, 30), QPointF(80, 124) },
        // Centred, it would leave the window: moved in to the margin.
        Case { "belowAtTheLeftEdge", QRectF(0, 100, 20, 20), QSizeF(120, 30), QPointF(6, 124) },
        Case { "belowAtTheRightEdge", QRectF(380, 100, 20, 20), QSizeF(120, 30), QPointF(274, 124) },
        // Exactly fits above the bottom margin.
        Case { "belowJustFits", QRectF(100, 240, 80, 20), QSizeF(120, 30), QPointF(80, 264) },
        // One more and it goes above.
        Case { "above", QRectF(100, 241, 80, 20), QSizeF(120, 30), QPointF(80, 207) },
        // Neither below nor above: beside, after the item, centred on it.
        Case { "after", QRectF(100, 20, 80, 260), QSizeF(120, 30), QPointF(184, 135) },
        // No room after either: before it.
        Case { "before", QRectF(250, 20, 80, 260), QSizeF(120, 30), QPointF(126, 135) },
        // Beside, kept within the window's margins vertically.
        Case { "afterNearTheTop", QRectF(100, 20, 80, 260), QSizeF(120, 290), QPointF(184, 6) },
        // The item fills the window: the tooltip must cover it somewhere,
        // on the side with more room.
        Case { "overTheItem", QRectF(0, 0, 400, 280), QSizeF(120, 30), QPointF(140, 264) },
        Case { "overTheItemNearTheTop", QRectF(0, 20, 400, 280), QSizeF(120, 30), QPointF(140, 6) }),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(ToolTipPlacementTest, WithoutAnItemStaysAtTheOrigin)
{
    EXPECT_EQ(ToolTipPlacement::position(nullptr, 100, 20), QPointF());
}

} // namespace
