#include "Features/NotchAlert/NotchAlertMotion.h"

#include "Shared/SpringCurve.h"

using Name = NotchAlertMotion::Name;
using Curve = NotchAlertMotion::Curve;

NotchAlertMotion::Parameters NotchAlertMotion::parameters(Name name)
{
    switch (name) {
    case Name::None:
        return { Curve::EaseInOut, 0, 0, 1 };
    case Name::Bulge:
        return { Curve::EaseIn, 0.3, 0, 1 };
    case Name::Drop:
        return { Curve::Spring, 0, 0.24, 0.85 };
    case Name::Expand:
        return { Curve::Spring, 0, 0.5, 0.7 };
    case Name::ContentIn:
        return { Curve::EaseOut, 0.28, 0, 1 };
    case Name::ContentOut:
        return { Curve::EaseOut, 0.24, 0, 1 };
    case Name::Collapse:
        return { Curve::Spring, 0, 0.42, 1.0 };
    case Name::CollapseToDrop:
        return { Curve::Spring, 0, 0.38, 1.0 };
    case Name::DropOut:
        return { Curve::EaseIn, 0.2, 0, 1 };
    case Name::Swap:
        return { Curve::Spring, 0, 0.35, 1.0 };
    case Name::Completion:
        return { Curve::Spring, 0, 0.35, 0.7 };
    case Name::Reduced:
        return { Curve::EaseInOut, 0.25, 0, 1 };
    case Name::CompactGrow:
        return { Curve::EaseOut, 0.2, 0, 1 };
    case Name::CompactShrink:
        return { Curve::EaseIn, 0.18, 0, 1 };
    }
    return {};
}

double NotchAlertMotion::springValue(double response, double damping, double t)
{
    return SpringCurve::value({ response, damping }, t);
}

namespace {

double settleSeconds(double response, double damping)
{
    return SpringCurve::settleSeconds({ response, damping });
}

template<Name name> qreal springEasing(qreal progress)
{
    static const NotchAlertMotion::Parameters motion = NotchAlertMotion::parameters(name);
    static const double total = settleSeconds(motion.response, motion.damping);
    if (progress >= 1)
        return 1;
    return NotchAlertMotion::springValue(motion.response, motion.damping, progress * total);
}

QEasingCurve::EasingFunction springFunction(Name name)
{
    switch (name) {
    case Name::Drop:
        return &springEasing<Name::Drop>;
    case Name::Expand:
        return &springEasing<Name::Expand>;
    case Name::Collapse:
        return &springEasing<Name::Collapse>;
    case Name::CollapseToDrop:
        return &springEasing<Name::CollapseToDrop>;
    case Name::Swap:
        return &springEasing<Name::Swap>;
    case Name::Completion:
        return &springEasing<Name::Completion>;
    default:
        return nullptr;
    }
}

} // namespace

double NotchAlertMotion::seconds(Name name)
{
    const Parameters s = parameters(name);
    return s.curve == Curve::Spring ? settleSeconds(s.response, s.damping) : s.duration;
}

QEasingCurve NotchAlertMotion::easing(Name name)
{
    switch (parameters(name).curve) {
    case Curve::EaseIn:
        return QEasingCurve(QEasingCurve::InQuad);
    case Curve::EaseOut:
        return QEasingCurve(QEasingCurve::OutQuad);
    case Curve::EaseInOut:
        return QEasingCurve(QEasingCurve::InOutQuad);
    case Curve::Spring:
        break;
    }
    QEasingCurve curve;
    curve.setCustomType(springFunction(name));
    return curve;
}
