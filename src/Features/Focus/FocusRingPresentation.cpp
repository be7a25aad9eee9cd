/*
 * Turns the session, plan and clock into a FocusRingFace and schedules its own next redraw. Each
 * setter stores its input and calls redraw. Redraw computes the face for now, cancels any pending
 * tick and, while visible, starts a tick for the next moment the schedule names. faceChanged fires
 * only when the face really differs.
 */
#include "Features/Focus/FocusRingPresentation.h"

#include <chrono>

FocusRingPresentation::FocusRingPresentation(const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_tick(timers)
{
    m_face = FocusRingFace::of(m_session, m_plan, m_clock.now());
}

void FocusRingPresentation::setSession(const std::optional<FocusSession> &session)
{
    if (m_session == session)
        return;
    m_session = session;
    redraw();
}

void FocusRingPresentation::setPlan(const FocusPlan &plan)
{
    if (m_plan == plan)
        return;
    m_plan = plan;
    redraw();
}

void FocusRingPresentation::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
    redraw();
}

CountdownSchedule FocusRingPresentation::schedule() const
{
    // With no session or a paused one, the schedule is default-built with no end time.
    if (!m_session || m_session->isPaused())
        return {};
    return { m_session->endsAt };
}

void FocusRingPresentation::redraw()
{
    const QDateTime now = m_clock.now();
    const FocusRingFace face = FocusRingFace::of(m_session, m_plan, now);
    // The tick is cancelled first, so at most one tick waits and a hidden ring keeps none.
    m_tick.cancel();
    if (m_visible) {
        if (const auto next = schedule().next(now))
            m_tick.start(std::chrono::milliseconds(now.msecsTo(*next)), [this] { redraw(); });
    }
    if (face == m_face)
        return;
    m_face = face;
    emit faceChanged();
}
