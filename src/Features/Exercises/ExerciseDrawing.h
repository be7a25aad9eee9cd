#pragma once

#include "Domain/ExerciseAnimation.h"
#include "Features/Exercises/FigureKit.h"

class QPainter;

// One pose of one animation, drawn into `bounds` (the grid centred in it as
// large as fits) by the one drawer of the animation's kit.
namespace ExerciseDrawing {

void draw(QPainter &painter, const QRectF &bounds, ExerciseAnimation animation, const ExercisePose &pose,
    const FigureColors &colors = {});

// The same pose with `pen` straight on the grid, nothing clipped.
void drawOnGrid(ExerciseAnimation animation, const ExercisePose &pose, const FigurePen &pen);

} // namespace ExerciseDrawing
