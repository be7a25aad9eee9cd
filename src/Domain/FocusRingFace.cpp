#include "Domain/FocusRingFace.h"

#include "Domain/FocusClock.h"

#include <QCoreApplication>

#include <algorithm>

FocusRingFace FocusRingFace::of(
    const std::optional<FocusSession> &session, const FocusPlan &plan, const QDateTime &at)
{
    FocusRingFace face;
    if (!session) {
        face.label = FocusSession::label(FocusSession::Phase::Focus);
        face.tint = Tint::IdleAccent;
        face.time = FocusClock::text(double(plan.focusMinutes) * 60);
        face.subtitle = QCoreApplication::translate("FocusRingFace", "%1 min focus \u00b7 %2 min break")
                            .arg(plan.focusMinutes)
                            .arg(plan.breakMinutes);
        face.progress = 1;
        return face;
    }
    const FocusSession &s = *session;
    const bool ready = s.phase == FocusSession::Phase::Ready;
    if (s.isPaused()) {
        face.label = QCoreApplication::translate("FocusRingFace", "Paused");
        face.tint = Tint::Paused;
    } else {
        face.label = FocusSession::label(s.phase);
        face.tint = s.phase == FocusSession::Phase::Focus ? Tint::Accent : Tint::Sky;
    }
    const double left = s.remaining(at);
    face.time = ready ? QCoreApplication::translate("FocusRingFace", "Ready") : FocusClock::text(left);
    face.subtitle = ready ? QCoreApplication::translate("FocusRingFace", "Next: round %1").arg(s.round + 1)
                          : QCoreApplication::translate("FocusRingFace", "Round %1").arg(s.round);
    face.progress = s.phaseDuration > 0 ? std::clamp(left / s.phaseDuration, 0.0, 1.0) : 0.0;
    return face;
}
