#include "Features/Exercises/BodyFigures.h"
#include "Features/Exercises/BreathFigures.h"
#include "Features/Exercises/ExerciseDrawing.h"
#include "Features/Exercises/EyeFigures.h"
#include "Features/Exercises/FigureKit.h"
#include "Features/Exercises/NeckFigures.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

TEST(FigureCanvas, MapsTheGridOntoTheLargestCentredSquare)
{
    const struct
    {
        QRectF bounds;
        double scale;
        QPointF offset;
    } cases[] = {
        { { 0, 0, 48, 48 }, 1.0, { 0, 0 } },
        { { 0, 0, 100, 50 }, 50.0 / 48, { 25, 0 } },
        { { 0, 0, 50, 100 }, 50.0 / 48, { 0, 25 } },
        { { 10, 20, 96, 96 }, 2.0, { 10, 20 } },
        { { 0, 0, 0, 30 }, 0.0, { 0, 15 } },
    };
    for (const auto &c : cases) {
        const FigureCanvas::Mapping m = FigureCanvas::mapping(c.bounds);
        EXPECT_DOUBLE_EQ(m.scale, c.scale);
        EXPECT_DOUBLE_EQ(m.offset.x(), c.offset.x());
        EXPECT_DOUBLE_EQ(m.offset.y(), c.offset.y());
    }
}

TEST(FigureCanvas, DrawsTheFigureInTheCentredSquareOfAWideCanvas)
{
    // The rest circle of deep breaths (centre 24, 24, radius 9) on a 100 by 50
    // canvas: scale 50/48, moved 25 to the right.
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ExerciseDrawing::draw(painter, image.rect(), ExerciseAnimation::DeepBreaths, {});
    painter.end();
    const double k = 50.0 / 48;
    EXPECT_GT(image.pixelColor(int(25 + 33 * k), int(24 * k)).alpha(), 200);
    EXPECT_GT(image.pixelColor(int(25 + 15 * k), int(24 * k)).alpha(), 200);
    for (int x = 0; x < 25; ++x)
        ASSERT_EQ(image.pixelColor(x, 25).alpha(), 0) << x;
}

TEST(FigureCanvas, NothingShowsOutsideTheCanvas)
{
    // The palms of rest-your-eyes rise from below the grid: drawn into the top
    // half of an image, none of them reaches the bottom half.
    QImage image(96, 192, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ExerciseDrawing::draw(painter, QRectF(0, 0, 96, 96), ExerciseAnimation::RestYourEyes, { 0, 0.2 });
    painter.end();
    for (int y = 96; y < 192; ++y) {
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
    }
}

TEST(FigureCanvas, NoPoseReachesOverTheTopOrTheSides)
{
    // Drawn unclipped on a larger canvas at three pixels a unit, every pose of
    // every animation leaves the grid's top and sides bare; only the bottom
    // edge may crop, where hands and shoulders rise from below the frame.
    constexpr int unit = 3;
    constexpr int margin = 12;
    // The first inked point outside the top and the sides, if any.
    const auto overflow = [](const QImage &image) -> std::optional<QPointF> {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPointF grid((x + 0.5) / unit - margin, (y + 0.5) / unit - margin);
                const bool outside = grid.y() < 0 || grid.x() < 0 || grid.x() > FigureCanvas::gridSize;
                if (outside && qAlpha(image.pixel(x, y)) > 8)
                    return grid;
            }
        }
        return std::nullopt;
    };
    for (ExerciseAnimation animation : ExerciseAnimations::all()) {
        const int steps = std::max<int>(1, ExerciseAnimations::steps(animation).size());
        for (int step = 0; step < steps; ++step) {
            for (int i = 0; i <= 10; ++i) {
                const ExercisePose pose { step, i / 10.0 };
                QImage image((48 + 2 * margin) * unit, (48 + 2 * margin) * unit, QImage::Format_ARGB32);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.scale(unit, unit);
                painter.translate(margin, margin);
                ExerciseDrawing::drawOnGrid(animation, pose, FigurePen(painter, FigureColors {}));
                painter.end();
                const std::optional<QPointF> reach = overflow(image);
                EXPECT_FALSE(reach) << ExerciseAnimations::rawValue(animation).toStdString() << " step "
                                    << step << " at " << pose.progress << " reaches " << reach->x() << ","
                                    << reach->y();
            }
        }
    }
}

TEST(FigureMath, ClampsAndEases)
{
    const struct
    {
        double x, clamped, eased;
    } cases[] = {
        { -1, 0, 0 },
        { 0, 0, 0 },
        { 0.25, 0.25, 0.15625 },
        { 0.5, 0.5, 0.5 },
        { 1, 1, 1 },
        { 3, 1, 1 },
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(FigureMath::clamp01(c.x), c.clamped) << c.x;
        EXPECT_DOUBLE_EQ(FigureMath::ease(c.x), c.eased) << c.x;
    }
}

} // namespace

namespace {

// Every drawer, straight through a painter mapped to grid units (the path a
// rotated or non-raster painter takes); each draws only its own animations.
QImage drawnDirectly(ExerciseAnimation animation, const ExercisePose &pose, const FigureColors &colors)
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(image.rect());
    painter.scale(2, 2);
    const FigurePen pen(painter, colors);
    BreathFigures::draw(animation, pose, pen);
    EyeFigures::draw(animation, pose, pen);
    NeckFigures::draw(animation, pose, pen);
    BodyFigures::draw(animation, pose, pen);
    return image;
}

QImage drawnInLayers(ExerciseAnimation animation, const ExercisePose &pose, const FigureColors &colors)
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ExerciseDrawing::draw(painter, image.rect(), animation, pose, colors);
    return image;
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

TEST(FigureCanvas, LayeredDrawingMatchesDrawingEachShapeInItsColour)
{
    // The fast layered path must give the picture of stroking and filling
    // every shape with the gradient at its opacity, covers included.
    FigureColors colors;
    colors.cover = QColor(0, 0, 255);
    for (ExerciseAnimation animation : ExerciseAnimations::all()) {
        for (double fraction : { 0.0, 0.2, 0.55 }) {
            const ExercisePose pose
                = ExerciseAnimations::pose(animation, fraction * ExerciseAnimations::loopSeconds(animation));
            EXPECT_LE(largestDifference(
                          drawnDirectly(animation, pose, colors), drawnInLayers(animation, pose, colors)),
                16)
                << ExerciseAnimations::rawValue(animation).toStdString() << " at " << fraction;
        }
    }
}

TEST(FigureCanvas, RotatedPainterStillDrawsTheFigure)
{
    // A half turn about the centre puts the box's first dot, at the bottom
    // left, at the top right.
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(48, 48);
    painter.rotate(180);
    painter.translate(-48, -48);
    ExerciseDrawing::draw(painter, QRectF(0, 0, 96, 96), ExerciseAnimation::BoxBreathing, {});
    painter.end();
    EXPECT_GT(image.pixelColor(96 - 18, 96 - 78).alpha(), 200);
    EXPECT_EQ(image.pixelColor(18, 78).alpha(), 0);
}

} // namespace
