#pragma once

#include <QEasingCurve>

// A spring as the motions name it: how long one swing takes (response, in
// seconds) and how fast it calms down (damping; 1 and above never overshoot).
struct Spring
{
    double response;
    double damping;
};

// A spring played as an easing curve: the curve is the spring's own step
// response, and its duration is the time until the spring stays within 0.1 %
// of its target, where the curve ends at exactly 1.
namespace SpringCurve {

// Where the spring stands `t` seconds after it starts: 0 then, 1 at rest.
double value(Spring spring, double t);
// Seconds until the spring stays within 0.1 % of its target.
double settleSeconds(Spring spring);
// settleSeconds in whole milliseconds, as the views' animations take it.
int durationMs(Spring spring);

// QEasingCurve takes a plain function, so each spring gets one of its own.
template<const Spring &spring> qreal progressAt(qreal progress)
{
    static const double total = settleSeconds(spring);
    if (progress >= 1)
        return 1;
    return value(spring, progress * total);
}

template<const Spring &spring> QEasingCurve easing()
{
    QEasingCurve curve;
    curve.setCustomType(&progressAt<spring>);
    return curve;
}

// The usual ease-out: control points (0, 0) and (0.58, 1).
QEasingCurve easeOut();

} // namespace SpringCurve
