/*
 * Checks AppTray::panelPosition for a 300 x 400 panel against a table of screens, available areas
 * and host-reported points. Each row gives the expected top left corner, and every row must lie
 * wholly inside the available area. The rows cover bars at the top, bottom and left, bars the
 * platform does not subtract from the available area, a second screen to the right, no point at
 * all, and points at the int limits.
 */
#include "App/AppTray.h"
#include "Support/CaseName.h"

#include <QRect>

#include <gtest/gtest.h>

#include <limits>

namespace {

struct PlacementCase
{
    const char *name;
    QRect screen;
    QRect available;
    // Empty when the host reports no point.
    std::optional<QPoint> at;
    QPoint expected;
};

class PanelPosition : public ::testing::TestWithParam<PlacementCase>
{
};

// A 300 x 400 panel; the bars are 28 px at the top, 40 px at the bottom and
// 48 px at the left.
TEST_P(PanelPosition, OpensBesideTheBarInsideTheAvailableArea)
{
    const PlacementCase &c = GetParam();
    const QSize panel(300, 400);
    // The expected values work out as follows. The panel is centred on the point (1000 − 150 =
    // 850) and kept 6 px inside a top or bottom edge (28 + 6 = 34; 1040 − 400 − 6 = 634). Near the
    // right edge it stops flush with the screen: 1910 − 150 = 1760 becomes 1920 − 300 = 1620.
    const QPoint position = AppTray::panelPosition(c.at, panel, c.screen, c.available);
    EXPECT_EQ(position, c.expected);
    // The containment check also covers the rows at the int limits, where the point is far off the
    // screen.
    EXPECT_TRUE(c.available.contains(QRect(position, panel)));
}

const QRect screen(0, 0, 1920, 1080);
const QRect belowTopBar(0, 28, 1920, 1052);
const QRect aboveBottomBar(0, 0, 1920, 1040);
const QRect besideLeftBar(48, 0, 1872, 1080);
const QRect secondScreen(1920, 0, 1280, 1024);
// Points at the extremes of int, standing for any point a host might send.
constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

const PlacementCase placements[] = {
    { "top bar, middle", screen, belowTopBar, QPoint(1000, 14), QPoint(850, 34) },
    { "top bar, right corner", screen, belowTopBar, QPoint(1910, 14), QPoint(1620, 34) },
    { "bottom bar, left corner", screen, aboveBottomBar, QPoint(10, 1060), QPoint(0, 634) },
    { "bottom bar, middle", screen, aboveBottomBar, QPoint(960, 1060), QPoint(810, 634) },
    { "unreported top bar", screen, screen, QPoint(1000, 12), QPoint(850, 30) },
    { "unreported bottom bar", screen, screen, QPoint(960, 1066), QPoint(810, 646) },
    { "left bar", screen, besideLeftBar, QPoint(24, 300), QPoint(48, 338) },
    { "second screen, top right", secondScreen, secondScreen.adjusted(0, 28, 0, 0), QPoint(3190, 14),
        QPoint(2900, 34) },
    { "no position from the host", screen, belowTopBar, std::nullopt, QPoint(1614, 34) },
    // A host may send any point: one off the screen counts at its edge.
    { "far off to the top left", screen, belowTopBar, QPoint(intMin, intMin), QPoint(0, 34) },
    { "far off to the top right", screen, belowTopBar, QPoint(intMax, intMin), QPoint(1620, 34) },
    { "far off to the bottom right", screen, aboveBottomBar, QPoint(intMax, intMax), QPoint(1620, 634) },
};
INSTANTIATE_TEST_SUITE_P(Table, PanelPosition, ::testing::ValuesIn(placements), CaseName());

} // namespace
