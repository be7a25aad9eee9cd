#include "Features/Exercises/BodyFigures.h"

#include <QTransform>

#include <cmath>

using namespace FigureMath;
using namespace FigureShapes;

namespace BodyFigures {

Stick Stick::mix(const Stick &a, const Stick &b, double t)
{
    const auto blend = [t](QPointF from, QPointF to) { return from + (to - from) * t; };
    return { blend(a.head, b.head), blend(a.neck, b.neck), blend(a.hip, b.hip), blend(a.leftHand, b.leftHand),
        blend(a.rightHand, b.rightHand), blend(a.leftKnee, b.leftKnee), blend(a.rightKnee, b.rightKnee),
        blend(a.leftFoot, b.leftFoot), blend(a.rightFoot, b.rightFoot) };
}

Stick Stick::raised(double by) const
{
    Stick s = *this;
    for (QPointF *joint : { &s.head, &s.neck, &s.hip, &s.leftHand, &s.rightHand, &s.leftKnee, &s.rightKnee,
             &s.leftFoot, &s.rightFoot })
        joint->ry() -= by;
    return s;
}

void Stick::draw(const FigurePen &pen) const
{
    const QPointF shoulder = neck + (hip - neck) * 0.15;
    pen.stroke(circle(head, 4), 2.5, 1);
    pen.stroke(line({ neck, hip }), 2.5, 1);
    pen.stroke(line({ shoulder, leftHand }), 2.5, 1);
    pen.stroke(line({ shoulder, rightHand }), 2.5, 1);
    pen.stroke(line({ hip, leftKnee, leftFoot }), 2.5, 1);
    pen.stroke(line({ hip, rightKnee, rightFoot }), 2.5, 1);
}

const Stick &Stick::standing()
{
    static const Stick pose { { 24.5, 7 }, { 24, 12 }, { 24, 28 }, { 25, 27 }, { 25, 27 }, { 25, 36 },
        { 25, 36 }, { 24, 44 }, { 24, 44 } };
    return pose;
}

const Stick &Stick::squat()
{
    static const Stick pose { { 24, 15 }, { 22, 20 }, { 17, 35 }, { 36, 22 }, { 36, 22 }, { 27, 36 },
        { 27, 36 }, { 24, 44 }, { 24, 44 } };
    return pose;
}

} // namespace BodyFigures

namespace {

using BodyFigures::Stick;

void ground(const FigurePen &pen)
{
    pen.stroke(line({ { 8, 46 }, { 40, 46 } }), 1.5, 0.35);
}

// Steps after the first return to the start over the first half of the step.
double outAndBack(const ExercisePose &pose)
{
    return pose.step == 0 ? ease(2 * pose.progress) : 1 - ease(2 * pose.progress);
}

void standUpStretch(const ExercisePose &pose, const FigurePen &pen)
{
    const double e = outAndBack(pose);
    Stick {
        { 24, 7 }, { 24, 12 }, { 24, 28 }, { 17 + 2 * e, 27 - 27 * e }, { 31 - 2 * e, 27 - 27 * e },
        { 21, 36 }, { 27, 36 }, { 20, 45 }, { 28, 45 }
    }.draw(pen);
}

void sideStretch(const ExercisePose &pose, const FigurePen &pen)
{
    const double p = pose.progress;
    const double l = pose.step == 0 ? 1 - 2 * ease(2 * p) : 2 * ease(2 * p) - 1;
    const double x = 24 + 9 * l;
    Stick stick { { 24 + 8 * l, 7 + std::abs(l) }, { 24 + 5 * l, 12 + 0.5 * std::abs(l) }, { 24, 28 }, {}, {},
        { 21, 36 }, { 27, 36 }, { 20, 45 }, { 28, 45 } };
    if (l >= 0) {
        stick.leftHand = { 17 + l * (x - 17), 27 - 27 * l };
        stick.rightHand = { 31, 27 };
    } else {
        stick.leftHand = { 17, 27 };
        stick.rightHand = { 31 - l * (x - 31), 27 + 27 * l };
    }
    stick.draw(pen);
}

void shortWalk(double p, const FigurePen &pen)
{
    const double s = std::sin(2 * pi * p);
    const double k = 1 - std::abs(s);
    Stick {
        { 24.5, 7 - k }, { 24, 12 - k }, { 24, 28 - k }, { 24 - 6 * s, 26 }, { 24 + 6 * s, 26 },
        { 25 + 4 * s, 36 - k }, { 25 - 4 * s, 36 - k }, { 24 + 8 * s, 45 }, { 24 - 8 * s, 45 }
    }.draw(pen);
    ground(pen);
}

void calfRaises(const ExercisePose &pose, const FigurePen &pen)
{
    const double e = outAndBack(pose);
    const Stick stick = Stick::standing().raised(5 * e);
    stick.draw(pen);
    pen.stroke(line({ stick.leftFoot, { 29, 45 } }), 2.5, 1);
    ground(pen);
}

void squats(const ExercisePose &pose, const FigurePen &pen)
{
    const Stick stick = Stick::mix(Stick::standing(), Stick::squat(), outAndBack(pose));
    stick.draw(pen);
    pen.stroke(line({ stick.leftFoot, { 29, 44.5 } }), 2.5, 1);
    ground(pen);
}

// One forearm and hand from the side, the hand pivoting at the wrist.
void wristStretch(const ExercisePose &pose, const FigurePen &pen)
{
    const double p = pose.progress;
    double angle = 0;
    double length = 17;
    switch (pose.step) {
    case 0:
        angle = 0.8 - 1.6 * ease(p / 0.4);
        break;
    case 1:
        angle = -0.8 + 1.6 * ease(p / 0.4);
        break;
    default:
        angle = 0.8 * std::cos(2 * pi * p);
        length = 17 - 5 * std::abs(std::sin(2 * pi * p));
        break;
    }
    const QPointF wrist(22, 30);

    QTransform forearmPlace;
    forearmPlace.translate(wrist.x(), wrist.y());
    forearmPlace.rotateRadians(-0.15);
    pen.stroke(forearmPlace.map(continuousRoundedRect(QRectF(-20, -4, 21, 8), 4)), 2.5, 1);

    QTransform handPlace;
    handPlace.translate(wrist.x(), wrist.y());
    handPlace.rotateRadians(angle - 0.15);
    const QPainterPath palm = continuousRoundedRect(QRectF(0, -5, length, 10), 5);
    QPainterPath hand = palm;
    hand.moveTo(3, -5);
    hand.quadTo(QPointF(5, -9), QPointF(9, -8));
    pen.fillCover(handPlace.map(palm));
    pen.stroke(handPlace.map(hand), 2.5, 1);
}

} // namespace

namespace BodyFigures {

const QTransform &standingFit()
{
    // Raised heels lift the head's circle to 2 units above the grid's top;
    // a tenth smaller leaves it more than a unit below.
    static const QTransform fit = QTransform().translate(24, 46).scale(0.9, 0.9).translate(-24, -46);
    return fit;
}

void draw(ExerciseAnimation animation, const ExercisePose &pose, const FigurePen &gridPen)
{
    // The wrist is a close-up, not a standing figure.
    const FigurePen pen
        = animation == ExerciseAnimation::WristStretch ? gridPen : gridPen.mapped(standingFit());
    switch (animation) {
    case ExerciseAnimation::WristStretch:
        wristStretch(pose, pen);
        break;
    case ExerciseAnimation::SideStretch:
        sideStretch(pose, pen);
        break;
    case ExerciseAnimation::StandUpStretch:
        standUpStretch(pose, pen);
        break;
    case ExerciseAnimation::ShortWalk:
        shortWalk(pose.progress, pen);
        break;
    case ExerciseAnimation::CalfRaises:
        calfRaises(pose, pen);
        break;
    case ExerciseAnimation::Squats:
        squats(pose, pen);
        break;
    default:
        break;
    }
}

} // namespace BodyFigures
