#include "Features/Focus/FocusMotion.h"

#include "Shared/SpringCurve.h"

namespace {

constexpr Spring controlsSpring { 0.25, 1.0 };
constexpr Spring tileSpring { 0.2, 1.0 };

} // namespace

QEasingCurve FocusMotion::controlsEasing()
{
    return SpringCurve::easing<controlsSpring>();
}

int FocusMotion::controlsDuration()
{
    return SpringCurve::durationMs(controlsSpring);
}

QEasingCurve FocusMotion::tileEasing()
{
    return SpringCurve::easing<tileSpring>();
}

int FocusMotion::tileDuration()
{
    return SpringCurve::durationMs(tileSpring);
}

QEasingCurve FocusMotion::hoverEasing()
{
    return SpringCurve::easeOut();
}
