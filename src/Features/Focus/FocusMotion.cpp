#include "Features/Focus/FocusMotion.h"

#include "Features/NotchAlert/NotchAlertMotion.h"

#include <QPointF>

#include <cmath>

namespace {

struct Spring
{
    double response;
    double damping;
};

constexpr Spring controlsSpring { 0.25, 1.0 };
constexpr Spring tileSpring { 0.2, 1.0 };

// The last moment the spring is more than 0.1 % away from its target.
double settleSeconds(Spring spring)
{
    const double step = 0.001;
    double last = 0;
    for (double t = step; t < 5; t += step) {
        if (std::abs(1 - NotchAlertMotion::springValue(spring.response, spring.damping, t)) > 0.001)
            last = t;
    }
    return last + step;
}

template<const Spring &spring> qreal springEasing(qreal progress)
{
    static const double total = settleSeconds(spring);
    if (progress >= 1)
        return 1;
    return NotchAlertMotion::springValue(spring.response, spring.damping, progress * total);
}

QEasingCurve custom(QEasingCurve::EasingFunction function)
{
    QEasingCurve curve;
    curve.setCustomType(function);
    return curve;
}

} // namespace

QEasingCurve FocusMotion::controlsEasing()
{
    return custom(&springEasing<controlsSpring>);
}

int FocusMotion::controlsDuration()
{
    return int(std::lround(settleSeconds(controlsSpring) * 1000));
}

QEasingCurve FocusMotion::tileEasing()
{
    return custom(&springEasing<tileSpring>);
}

int FocusMotion::tileDuration()
{
    return int(std::lround(settleSeconds(tileSpring) * 1000));
}

QEasingCurve FocusMotion::hoverEasing()
{
    // The usual ease-out: control points (0, 0) and (0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
