#include "Features/Editor/EditorMotion.h"

#include "Shared/SpringCurve.h"

namespace {

constexpr Spring overlaySpring { 0.35, 0.85 };
constexpr Spring cardSpring { 0.25, 1.0 };

} // namespace

QEasingCurve EditorMotion::overlayEasing()
{
    return SpringCurve::easing<overlaySpring>();
}

int EditorMotion::overlayDuration()
{
    return SpringCurve::durationMs(overlaySpring);
}

QEasingCurve EditorMotion::deletionEasing()
{
    return SpringCurve::easeOut();
}

QEasingCurve EditorMotion::cardEasing()
{
    return SpringCurve::easing<cardSpring>();
}

int EditorMotion::cardDuration()
{
    return SpringCurve::durationMs(cardSpring);
}
