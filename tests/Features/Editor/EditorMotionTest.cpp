/*
 * Checks the editor's easing curves and durations by sampling each curve: the overlay spring may
 * overshoot slightly and still end at 1, the card spring must never overshoot or fall back, and
 * the deletion curve must start fast and end slowly.
 */
#include "Features/Editor/EditorMotion.h"

#include <gtest/gtest.h>

namespace {

// lowest starts above highest so that the first sample replaces both; rises stays true only if no
// sample falls below the one before it.
struct Shape
{
    double lowest = 1;
    double highest = 0;
    bool rises = true;
};

Shape shapeOf(const QEasingCurve &curve)
{
    Shape shape;
    double previous = 0;
    // Takes 1001 samples from progress 0 to 1; the 1e-9 tolerance keeps rounding noise from
    // counting as a fall, and previous starting at 0 makes a first value below 0 count as one.
    for (int i = 0; i <= 1000; ++i) {
        const double value = curve.valueForProgress(i / 1000.0);
        shape.lowest = std::min(shape.lowest, value);
        shape.highest = std::max(shape.highest, value);
        if (value < previous - 1e-9)
            shape.rises = false;
        previous = value;
    }
    return shape;
}

TEST(EditorMotionTest, OverlaySpringOvershootsSlightlyAndRestsAtItsTarget)
{
    const QEasingCurve curve = EditorMotion::overlayEasing();
    EXPECT_EQ(curve.valueForProgress(0), 0);
    EXPECT_EQ(curve.valueForProgress(1), 1);
    const Shape shape = shapeOf(curve);
    // Damping 0.85 overshoots by about 0.6 % before it settles.
    EXPECT_GT(shape.highest, 1.003);
    EXPECT_LT(shape.highest, 1.01);
    // A 0.35 s spring is most of the way there at a third of a second and
    // within 0.1 % well before a second.
    EXPECT_GT(EditorMotion::overlayDuration(), 350);
    EXPECT_LT(EditorMotion::overlayDuration(), 800);
    // 300 ms into the overlay animation, taken as a fraction of its duration, the curve must
    // already be past 0.95.
    EXPECT_GT(curve.valueForProgress(300.0 / EditorMotion::overlayDuration()), 0.95);
}

TEST(EditorMotionTest, CardSpringNeverOvershootsAndDeletionEasesOutInAFifth)
{
    const Shape card = shapeOf(EditorMotion::cardEasing());
    EXPECT_TRUE(card.rises);
    EXPECT_LE(card.highest, 1.0);
    EXPECT_LT(EditorMotion::cardDuration(), EditorMotion::overlayDuration());

    const QEasingCurve deletion = EditorMotion::deletionEasing();
    EXPECT_EQ(EditorMotion::deletionDuration(), 200);
    EXPECT_TRUE(shapeOf(deletion).rises);
    EXPECT_GT(deletion.valueForProgress(0.5), 0.6) << "fast start, slow end";
}

} // namespace
