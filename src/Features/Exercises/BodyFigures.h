#pragma once

#include "Domain/ExerciseAnimation.h"
#include "Features/Exercises/FigureKit.h"

// Draws the six whole-body exercises (wristStretch, sideStretch,
// standUpStretch, shortWalk, calfRaises, squats) on the 48-unit grid, one frame
// from the pose alone. Any other animation draws nothing.
namespace BodyFigures {

void draw(ExerciseAnimation animation, const ExercisePose &pose, const FigurePen &pen);

// The stick figures are drawn through this: scaled about the middle of their
// ground line, so that the highest reach (heels raised, hands overhead) stays
// inside the grid with the strokes' full width.
const QTransform &standingFit();

// A stick figure of nine joints in grid units. Left and right are names only:
// the drawing treats both sides alike.
struct Stick
{
    QPointF head, neck, hip, leftHand, rightHand, leftKnee, rightKnee, leftFoot, rightFoot;

    // Every joint a + (b - a) × t; t is not clamped.
    static Stick mix(const Stick &a, const Stick &b, double t);
    // Every joint moved up by `by`.
    Stick raised(double by) const;
    void draw(const FigurePen &pen) const;

    static const Stick &standing();
    static const Stick &squat();
};

} // namespace BodyFigures
