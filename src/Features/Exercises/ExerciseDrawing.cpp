#include "Features/Exercises/ExerciseDrawing.h"

#include "Features/Exercises/BodyFigures.h"
#include "Features/Exercises/BreathFigures.h"
#include "Features/Exercises/EyeFigures.h"
#include "Features/Exercises/NeckFigures.h"

namespace ExerciseDrawing {

void draw(QPainter &painter, const QRectF &bounds, ExerciseAnimation animation, const ExercisePose &pose,
    const FigureColors &colors)
{
    FigureCanvas::draw(
        painter, bounds, colors, [&](const FigurePen &pen) { drawOnGrid(animation, pose, pen); });
}

void drawOnGrid(ExerciseAnimation animation, const ExercisePose &pose, const FigurePen &pen)
{
    // The drawer follows from the animation's position in the case order;
    // anything unexpected goes to the breathing drawer, which then draws
    // nothing.
    const int position = static_cast<int>(animation);
    if (position >= 3 && position <= 6)
        EyeFigures::draw(animation, pose, pen);
    else if (position >= 7 && position <= 10)
        NeckFigures::draw(animation, pose, pen);
    else if (position >= 11 && position <= 16)
        BodyFigures::draw(animation, pose, pen);
    else
        BreathFigures::draw(animation, pose, pen);
}

} // namespace ExerciseDrawing
