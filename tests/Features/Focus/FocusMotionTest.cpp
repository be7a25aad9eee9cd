#include "Features/Focus/FocusMotion.h"

#include <gtest/gtest.h>

namespace {

struct Shape
{
    double highest = 0;
    bool rises = true;
};

Shape shapeOf(const QEasingCurve &curve)
{
    Shape shape;
    double previous = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double value = curve.valueForProgress(i / 1000.0);
        shape.highest = std::max(shape.highest, value);
        if (value < previous - 1e-9)
            shape.rises = false;
        previous = value;
    }
    return shape;
}

TEST(FocusMotionTest, SpringsRiseWithoutOvershootAndTheTileOneIsQuicker)
{
    for (const QEasingCurve &curve : { FocusMotion::controlsEasing(), FocusMotion::tileEasing() }) {
        EXPECT_EQ(curve.valueForProgress(0), 0);
        EXPECT_EQ(curve.valueForProgress(1), 1);
        const Shape shape = shapeOf(curve);
        EXPECT_TRUE(shape.rises) << "critically damped: no bounce back";
        EXPECT_LE(shape.highest, 1.0);
    }
    // A critically damped spring of response r settles within 0.1 % after
    // about 1.5 r; the two responses are 0.25 s and 0.2 s.
    EXPECT_GT(FocusMotion::controlsDuration(), 250);
    EXPECT_LT(FocusMotion::controlsDuration(), 600);
    EXPECT_LT(FocusMotion::tileDuration(), FocusMotion::controlsDuration());
    EXPECT_NEAR(double(FocusMotion::tileDuration()) / FocusMotion::controlsDuration(), 0.2 / 0.25, 0.02);
}

TEST(FocusMotionTest, HoverEasesOutInAFraction)
{
    const QEasingCurve hover = FocusMotion::hoverEasing();
    EXPECT_EQ(FocusMotion::hoverDuration(), 150);
    EXPECT_TRUE(shapeOf(hover).rises);
    // Ease-out: ahead of a steady pace all the way, well ahead half way.
    for (int i = 1; i < 10; ++i)
        EXPECT_GE(hover.valueForProgress(i / 10.0), i / 10.0);
    EXPECT_GT(hover.valueForProgress(0.5), 0.65);
    EXPECT_NEAR(hover.valueForProgress(1), 1, 1e-9);
}

} // namespace
