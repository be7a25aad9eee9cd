/*
 * Probes the exercise figures' pixels on the 48-unit grid. Each PoseCase names grid points that
 * one pose must leave inked, empty, faint or in the cover colour. Body-kit points are first mapped
 * through BodyFigures::standingFit, then read from a FigureProbe rendering. Further tests check
 * that every animation draws at rest and that each kit's drawer draws only its own animations.
 * They also check that the gradient spans the grid rather than the shape, and that Stick::mix
 * extrapolates past 1.
 */
#include "Features/Exercises/BodyFigures.h"
#include "Features/Exercises/BreathFigures.h"
#include "Features/Exercises/ExerciseDrawing.h"
#include "Features/Exercises/EyeFigures.h"
#include "Features/Exercises/NeckFigures.h"
#include "FigureProbe.h"
#include "Support/CaseName.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using A = ExerciseAnimation;

// Coordinates are in grid units. The probe reads them at ten pixels per unit and truncates, so
// 14.05 and 14.09 hit the same pixel.
struct Point
{
    double x, y;
};

// One pose of one animation and what must (and must not) be drawn at grid
// points the pose determines.
struct PoseCase
{
    const char *name;
    ExerciseAnimation animation;
    ExercisePose pose;
    std::vector<Point> ink;
    std::vector<Point> empty;
    // Faint and cover default to empty, so most cases list only ink and empty. A case that needs
    // covers still passes {} for faint to keep the field order.
    std::vector<Point> faint = {};
    std::vector<Point> cover = {};
};

// Lets gtest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const PoseCase &c, std::ostream *os)
{
    *os << c.name;
}

// Points on a hand's axis, which turns clockwise by `angle` about the wrist.
Point onHand(double along, double angle)
{
    // The wrist sits at (22, 30) and the angle is in radians. Since y grows downwards, a positive
    // angle turns the hand clockwise on screen: onHand(17, 0) is (39, 30).
    return { 22 + along * std::cos(angle), 30 + along * std::sin(angle) };
}

const std::vector<PoseCase> &poseCases()
{
    // Static, so the list is built once and stays alive for ValuesIn and every test instance.
    // Circle radii show in the points: rest ink at x 33 is 24 + 9, and full ink at x 43 is 24 +
    // 19.
    static const std::vector<PoseCase> cases = {
        // Breathing: the circle grows from radius 9 to 19 and back.
        { "deepBreathsRest", A::DeepBreaths, { 0, 0 }, { { 33, 24 }, { 15, 24 }, { 24, 15 } }, { { 43, 24 } },
            { { 24, 24 } } },
        { "deepBreathsFull", A::DeepBreaths, { 0, 1 }, { { 43, 24 }, { 24, 5 } }, {}, { { 33, 24 } } },
        { "deepBreathsOut", A::DeepBreaths, { 1, 1 }, { { 33, 24 } }, { { 43, 24 } } },
        { "boxStart", A::BoxBreathing, { 0, 0 }, { { 9, 39 } }, { { 29, 24 } }, { { 24, 24 }, { 9, 24 } } },
        { "boxHold", A::BoxBreathing, { 1, 0.5 }, { { 24, 9 } }, {}, { { 32, 24 } } },
        { "boxLastHold", A::BoxBreathing, { 3, 0.5 }, { { 24, 39 } }, { { 30, 24 } }, { { 24, 24 } } },
        { "quietRest", A::QuietMinute, { 0, 0 }, { { 35, 24 } }, {}, { { 40, 24 }, { 24, 24 } } },
        { "quietSwollen", A::QuietMinute, { 0, 0.5 }, { { 38, 24 } }, { { 45, 24 } }, { { 24, 24 } } },
        // Eyes: lids, pupils, palms and thumb.
        { "lookAwayStart", A::LookAway, { 0, 0 }, { { 14, 24 }, { 34, 24 } }, { { 19, 24 } } },
        { "lookAwayShifted", A::LookAway, { 0, 0.5 }, { { 19, 24 }, { 39, 24 }, { 14, 19.5 } },
            { { 14, 24 } } },
        { "lookAwayBlink", A::LookAway, { 0, 0.6 }, { { 14, 26 }, { 34, 26 } }, { { 14, 21 }, { 34, 21 } } },
        { "blinkOpen", A::BlinkBreak, { 1, 1.0 / 3 }, { { 14, 24 }, { 14, 19.5 } }, {} },
        { "blinkClosed", A::BlinkBreak, { 1, 2.0 / 3 }, { { 14, 26 } }, { { 14, 22 }, { 14, 19.5 } } },
        { "restEyesOpen", A::RestYourEyes, { 0, 0 }, { { 14, 24 }, { 34, 24 } }, { { 14, 46 }, { 34, 46 } } },
        { "restEyesCovered", A::RestYourEyes, { 0, 0.5 }, { { 11.65, 16.8 }, { 36.35, 16.8 } }, {}, {},
            { { 14, 27 }, { 34, 27 } } },
        { "nearAndFarRest", A::NearAndFar, { 0, 0 }, { { 14, 18 }, { 34, 18 } }, { { 24, 44 }, { 24, 47 } } },
        { "nearAndFarThumb", A::NearAndFar, { 0, 0.5 }, { { 17, 18 }, { 31, 18 }, { 21.5, 36 } },
            { { 13, 18 } }, {}, { { 24, 36 } } },
        // Neck: the head circles, the shoulders rise, the head slides back.
        { "neckRollsRest", A::NeckRolls, { 0, 0 }, { { 24, 14.5 }, { 16, 22.5 }, { 32, 22.5 } },
            { { 24, 22.5 } } },
        { "neckRollsLeft", A::NeckRolls, { 0, 0.25 }, { { 12, 20 }, { 20, 12 } }, { { 36, 20 } } },
        { "neckRollsRight", A::NeckRolls, { 1, 0.25 }, { { 36, 20 }, { 28, 12 } }, { { 12, 20 } } },
        { "chinTucksRest", A::ChinTucks, { 0, 0 }, { { 15.5, 14 } }, { { 11.5, 14 } } },
        { "chinTucksHoldEarly", A::ChinTucks, { 1, 0.1 }, { { 11.5, 14 }, { 19, 6.5 } }, { { 15.5, 14 } } },
        { "chinTucksHoldLate", A::ChinTucks, { 1, 0.9 }, { { 11.5, 14 }, { 19, 6.5 } }, { { 15.5, 14 } } },
        { "shoulderRollsRest", A::ShoulderRolls, { 0, 0 }, { { 24, 37 }, { 24, 12 } },
            { { 24, 32 }, { 8.6, 47.5 } } },
        { "shoulderRollsUp", A::ShoulderRolls, { 0, 0.5 }, { { 24, 32 }, { 24, 10.5 }, { 8.6, 47.5 } },
            { { 24, 37 } } },
        { "upperBackRest", A::UpperBackStretch, { 0, 0 }, { { 23.86, 44 }, { 13.75, 37 } },
            { { 43, 30 }, { 10.25, 37 } } },
        { "upperBackReach", A::UpperBackStretch, { 0, 0.5 }, { { 43, 30.05 }, { 10.25, 37 }, { 17.5, 17 } },
            { { 24, 44 } } },
        { "upperBackRelaxed", A::UpperBackStretch, { 1, 0.5 }, { { 23.86, 44 } }, { { 43, 30 } } },
        // Body: wrist, stick figures, ground.
        { "wristBack", A::WristStretch, { 0, 0 }, { onHand(17, 0.65) }, { onHand(17, -0.95) } },
        { "wristForward", A::WristStretch, { 0, 0.5 }, { onHand(17, -0.95) }, { onHand(17, 0.65) } },
        { "wristCircleShort", A::WristStretch, { 2, 0.25 }, { onHand(12, -0.15) }, { onHand(15.5, -0.15) },
            {}, { onHand(6, -0.15) } },
        { "sideStretchUpright", A::SideStretch, { 0, 0.25 }, { { 24, 3 }, { 20, 7 }, { 17, 27 }, { 31, 27 } },
            { { 33, 0.3 }, { 15, 0.3 } } },
        { "sideStretchRight", A::SideStretch, { 0, 0 }, { { 32, 4 }, { 33, 0.3 }, { 31, 27 } },
            { { 17, 27 } } },
        { "sideStretchLeft", A::SideStretch, { 0, 0.5 }, { { 16, 4 }, { 15, 0.3 }, { 17, 27 } },
            { { 31, 27 } } },
        { "standUpRest", A::StandUpStretch, { 0, 0 }, { { 17, 27 }, { 31, 27 } }, { { 19, 1 }, { 29, 1 } } },
        { "standUpReach", A::StandUpStretch, { 0, 0.5 }, { { 19, 0.3 }, { 29, 0.3 } },
            { { 17, 27 }, { 31, 27 } } },
        { "walkFeetTogether", A::ShortWalk, { 0, 0 }, { { 24, 45 }, { 24.5, 1.3 } },
            { { 32, 44 }, { 16, 44 } }, { { 10, 46 } } },
        { "walkStride", A::ShortWalk, { 0, 0.25 }, { { 31.7, 44.1 }, { 16.5, 44.1 } }, { { 24.5, 1.3 } },
            { { 10, 46 } } },
        { "calfRest", A::CalfRaises, { 0, 0 }, { { 20.5, 7 }, { 26.5, 44.5 } }, { { 20.5, 2 }, { 26.5, 42 } },
            { { 10, 46 } } },
        { "calfRaised", A::CalfRaises, { 0, 0.5 }, { { 20.5, 2 }, { 26.5, 42 } }, { { 20.5, 7 } } },
        { "squatDown", A::Squats, { 0, 0.5 }, { { 17, 35 }, { 36, 22 }, { 24, 11 } }, { { 24.5, 3 } } },
        { "squatUp", A::Squats, { 1, 0.5 }, { { 24.5, 3 } }, { { 36, 22 } } },
    };
    return cases;
}

// Carries no members; it exists only to run the one parameterised test over every PoseCase.
class FigurePoseTest : public ::testing::TestWithParam<PoseCase>
{
};

// The stick figures' points are written in the figure's own units, which the
// drawing fits into the grid.
std::vector<Point> placed(ExerciseAnimation animation, const std::vector<Point> &points)
{
    // Animations outside the body kit, and the wrist stretch, keep their points as written. Only
    // the other body animations go through standingFit.
    if (ExerciseAnimations::kit(animation) != ExerciseAnimations::Kit::Body || animation == A::WristStretch)
        return points;
    std::vector<Point> mapped;
    for (const Point &p : points) {
        const QPointF q = BodyFigures::standingFit().map(QPointF(p.x, p.y));
        mapped.push_back({ q.x(), q.y() });
    }
    return mapped;
}

TEST_P(FigurePoseTest, DrawsEachPartWhereThePosePutsIt)
{
    const PoseCase &given = GetParam();
    // Maps a copy, so the parameter keeps the figure units it was written in.
    PoseCase c = given;
    c.ink = placed(c.animation, given.ink);
    c.empty = placed(c.animation, given.empty);
    c.faint = placed(c.animation, given.faint);
    c.cover = placed(c.animation, given.cover);
    // Renders the pose once, and every check below reads single pixels from that one image.
    const FigureProbe probe = FigureProbe::drawing(c.animation, c.pose);
    // Each failure prints the pixel's ARGB hex, so a miss shows what was found there instead.
    for (const Point &p : c.ink)
        EXPECT_TRUE(probe.inkAt(p.x, p.y)) << "ink expected at " << p.x << "," << p.y << " got "
                                           << probe.at(p.x, p.y).name(QColor::HexArgb).toStdString();
    for (const Point &p : c.empty)
        EXPECT_TRUE(probe.emptyAt(p.x, p.y)) << "nothing expected at " << p.x << "," << p.y << " got "
                                             << probe.at(p.x, p.y).name(QColor::HexArgb).toStdString();
    for (const Point &p : c.faint)
        EXPECT_TRUE(probe.faintAt(p.x, p.y)) << "a faint fill expected at " << p.x << "," << p.y << " got "
                                             << probe.at(p.x, p.y).name(QColor::HexArgb).toStdString();
    for (const Point &p : c.cover)
        EXPECT_TRUE(probe.coverAt(p.x, p.y))
            << "the cover colour expected at " << p.x << "," << p.y << " got "
            << probe.at(p.x, p.y).name(QColor::HexArgb).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Figures, FigurePoseTest, ::testing::ValuesIn(poseCases()), CaseName());

// Uses a value-initialised pose, and prints the animation's raw value on failure.
TEST(ExerciseFigures, EveryAnimationDrawsSomethingAtRest)
{
    for (ExerciseAnimation animation : ExerciseAnimations::all())
        EXPECT_FALSE(FigureProbe::drawing(animation, {}).isBlank())
            << ExerciseAnimations::rawValue(animation).toStdString();
}

// Every drawer meets every animation at {0, 0.5}, mid-movement. The image must be blank exactly
// when the animation belongs to another kit. This catches a drawer that draws a foreign animation
// or skips one of its own.
TEST(ExerciseFigures, EachDrawerDrawsOnlyItsOwnAnimations)
{
    using Drawer = void (*)(ExerciseAnimation, const ExercisePose &, const FigurePen &);
    const struct
    {
        const char *name;
        Drawer draw;
        ExerciseAnimations::Kit kit;
    } drawers[] = {
        { "breath", BreathFigures::draw, ExerciseAnimations::Kit::Breath },
        { "eyes", EyeFigures::draw, ExerciseAnimations::Kit::Eyes },
        { "neck", NeckFigures::draw, ExerciseAnimations::Kit::Neck },
        { "body", BodyFigures::draw, ExerciseAnimations::Kit::Body },
    };
    for (const auto &drawer : drawers) {
        for (ExerciseAnimation animation : ExerciseAnimations::all()) {
            const FigureProbe probe = FigureProbe::drawer([&](const FigurePen &pen) {
                drawer.draw(animation, { 0, 0.5 }, pen);
            });
            const bool own = ExerciseAnimations::kit(animation) == drawer.kit;
            EXPECT_EQ(probe.isBlank(), !own)
                << drawer.name << " with " << ExerciseAnimations::rawValue(animation).toStdString();
        }
    }
}

// 480 pixels make ten per grid unit. A gradient spread over the circle's own box (5 to 43) would
// put the top-left point about 15 % along, not 22 %.
TEST(ExerciseFigures, GradientIsFixedToTheGridNotToTheShape)
{
    // The full deep-breath circle reaches near both corners of the grid: its
    // top left is drawn in the first colour, its bottom right in the last.
    QImage image(480, 480, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    FigureColors colors;
    colors.first = Qt::red;
    colors.last = Qt::blue;
    ExerciseDrawing::draw(painter, image.rect(), A::DeepBreaths, { 0, 1 }, colors);
    painter.end();
    // The two sampled points lie on the full circle at 45°. With d ≈ 13.43, they sit at grid
    // (10.57, 10.57) and (37.43, 37.43), pixels 105 and 374. 10.57 / 48 ≈ 0.22 gives red ≈ 255 ×
    // 0.78 ≈ 199.
    const double d = 19 / std::sqrt(2.0);
    const QColor topLeft = image.pixelColor(int((24 - d) * 10), int((24 - d) * 10));
    const QColor bottomRight = image.pixelColor(int((24 + d) * 10), int((24 + d) * 10));
    // 22 % of the way along the diagonal, and 78 %.
    EXPECT_NEAR(topLeft.red(), 199, 6);
    EXPECT_NEAR(topLeft.blue(), 56, 6);
    EXPECT_NEAR(bottomRight.red(), 56, 6);
    EXPECT_NEAR(bottomRight.blue(), 199, 6);
}

TEST(ExerciseFigures, StickMixBlendsEveryJointWithoutClamping)
{
    using BodyFigures::Stick;
    // The mix is linear per joint. The halfway hip (20.5, 31.5) and the factor-2 hip (10, 42) give
    // a standing hip of (24, 28) and a squat hip of (17, 35). Factor 2 lands past the squat, which
    // proves no clamping.
    const Stick halfway = Stick::mix(Stick::standing(), Stick::squat(), 0.5);
    EXPECT_EQ(halfway.hip, QPointF(20.5, 31.5));
    EXPECT_EQ(halfway.leftHand, QPointF(30.5, 24.5));
    EXPECT_EQ(Stick::mix(Stick::standing(), Stick::squat(), 1).head, Stick::squat().head);
    EXPECT_EQ(Stick::mix(Stick::standing(), Stick::squat(), 2).hip, QPointF(10, 42));
}

} // namespace
