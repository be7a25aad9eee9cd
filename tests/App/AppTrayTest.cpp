#include "App/AppTray.h"
#include "Support/CaseName.h"

#include <QRect>

#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char *name;
    std::optional<QPoint> at;
    QPoint expected;
};

class PanelPosition : public ::testing::TestWithParam<PlacementCase>
{
};

// A 1920 x 1080 screen with a 300 x 400 panel.
TEST_P(PanelPosition, StaysOnTheScreenBesideTheItem)
{
    const QRect screen(0, 0, 1920, 1080);
    EXPECT_EQ(AppTray::panelPosition(GetParam().at, QSize(300, 400), screen), GetParam().expected);
}

const PlacementCase placements[] = {
    { "top panel, middle", QPoint(1000, 12), QPoint(850, 18) },
    { "top panel, right corner", QPoint(1910, 12), QPoint(1620, 18) },
    { "bottom panel, left corner", QPoint(10, 1070), QPoint(0, 664) },
    { "no position from the host", std::nullopt, QPoint(1614, 6) },
};
INSTANTIATE_TEST_SUITE_P(Table, PanelPosition, ::testing::ValuesIn(placements), CaseName());

} // namespace
