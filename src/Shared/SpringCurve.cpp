#include "Shared/SpringCurve.h"

#include <QPointF>

#include <cmath>
#include <numbers>

double SpringCurve::value(Spring spring, double t)
{
    if (t <= 0)
        return 0;
    const double omega = 2 * std::numbers::pi / spring.response;
    if (spring.damping >= 1.0)
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double decay = spring.damping * omega;
    const double omegaD = omega * std::sqrt(1 - spring.damping * spring.damping);
    return 1 - std::exp(-decay * t) * (std::cos(omegaD * t) + decay / omegaD * std::sin(omegaD * t));
}

double SpringCurve::settleSeconds(Spring spring)
{
    // The decaying envelope bounds the error, so a scan of a few seconds
    // finds the last moment the spring is still off by more than 0.1 %.
    const double step = 0.001;
    double last = 0;
    for (double t = step; t < 10; t += step) {
        if (std::abs(1 - value(spring, t)) > 0.001)
            last = t;
    }
    return last + step;
}

int SpringCurve::durationMs(Spring spring)
{
    return int(std::lround(settleSeconds(spring) * 1000));
}

QEasingCurve SpringCurve::easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
