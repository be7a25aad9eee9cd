#include "Features/Editor/EditorMotion.h"

#include "Features/NotchAlert/NotchAlertMotion.h"

#include <QPointF>

#include <cmath>

namespace {

struct Spring
{
    double response;
    double damping;
};

constexpr Spring overlaySpring { 0.35, 0.85 };
constexpr Spring cardSpring { 0.25, 1.0 };

// The last moment the spring is more than 0.1 % away from its target; the
// decaying envelope bounds the error, so a scan of a few seconds is enough.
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

QEasingCurve EditorMotion::overlayEasing()
{
    return custom(&springEasing<overlaySpring>);
}

int EditorMotion::overlayDuration()
{
    return int(std::lround(settleSeconds(overlaySpring) * 1000));
}

QEasingCurve EditorMotion::deletionEasing()
{
    // The usual ease-out: control points (0, 0) and (0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QEasingCurve EditorMotion::cardEasing()
{
    return custom(&springEasing<cardSpring>);
}

int EditorMotion::cardDuration()
{
    return int(std::lround(settleSeconds(cardSpring) * 1000));
}
