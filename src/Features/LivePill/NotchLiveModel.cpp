/*
 * Drives the live pill's shape and content through timed show and hide sequences. Every state
 * change goes through animate, so the motion property names the animation the view should use.
 * show and hide record their target in m_heading and chain their steps on the shared m_transition
 * slot. Each step schedules the next one from inside its own callback.
 */
#include "Features/LivePill/NotchLiveModel.h"

using Motion = NotchAlertMotion::Name;
using namespace std::chrono_literals;

NotchLiveModel::NotchLiveModel(TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_transition(timers)
{ }

NotchLiveModel::~NotchLiveModel() = default;

bool NotchLiveModel::isVisible() const
{
    // A running sequence will end where it heads; only without one does the
    // present state tell.
    if (m_heading)
        return *m_heading == Heading::Shown;
    // Visible needs both the shape out of the notch and the content faded in. A pill whose content
    // is still hidden counts as not visible, so show runs the sequence again.
    return m_phase != NotchLivePhase::Hidden && m_showsContent;
}

void NotchLiveModel::show(const LiveActivity &activity)
{
    // The activity is set before the visibility check, so a call on a shown pill still swaps the
    // activity, with no motion.
    setActivity(activity);
    if (isVisible())
        return;
    // The heading is set at once, so a hide or show later in the same turn sees this call's
    // target.
    m_heading = Heading::Shown;
    // The first change waits for the caller to return, as the hide's does.
    m_transition.start(0ms, [this] {
        animate(Motion::Expand, [this] { setPhase(NotchLivePhase::Pill); });
        // contentDelay counts from the expand step: the content fades in 120 ms after the shape
        // starts growing.
        m_transition.start(contentDelay, [this] {
            // The heading clears just before the last change, so isTransitioning turns false as
            // the content appears.
            m_heading.reset();
            animate(Motion::ContentIn, [this] { setShowsContent(true); });
        });
    });
}

void NotchLiveModel::hide()
{
    // While a sequence runs, only its target counts: a hide during a show still runs, but a second
    // hide does not.
    if (m_heading ? *m_heading == Heading::Hidden : m_phase == NotchLivePhase::Hidden)
        return;
    m_heading = Heading::Hidden;
    m_transition.start(0ms, [this] {
        animate(Motion::ContentOut, [this] { setShowsContent(false); });
        // The steps chain: content out at 0 ms, collapse 80 ms later, and the activity cleared 450
        // ms after that, 530 ms in all.
        m_transition.start(collapseDelay, [this] {
            animate(Motion::Collapse, [this] { setPhase(NotchLivePhase::Hidden); });
            m_transition.start(clearDelay, [this] {
                m_heading.reset();
                setActivity(std::nullopt);
                if (onHidden) {
                    // The handler is copied before the call, so it may replace or clear onHidden
                    // while it runs.
                    const auto hidden = onHidden;
                    hidden();
                }
            });
        });
    });
}

void NotchLiveModel::expand()
{
    // The model's showsContent is still false until the ContentIn step, so expand has no effect
    // for the rest of a show.
    if (m_phase != NotchLivePhase::Pill || !m_showsContent || m_isCovered)
        return;
    animate(Motion::Expand, [this] { setPhase(NotchLivePhase::Card); });
}

void NotchLiveModel::shrink()
{
    if (m_phase != NotchLivePhase::Card)
        return;
    animate(Motion::Collapse, [this] { setPhase(NotchLivePhase::Pill); });
}

void NotchLiveModel::setCovered(bool covered)
{
    if (covered == m_isCovered)
        return;
    // animate runs the changes before it returns, which lets the lambda capture the parameter by
    // reference.
    animate(covered ? Motion::ContentOut : Motion::ContentIn, [&] {
        m_isCovered = covered;
        emit isCoveredChanged();
    });
}

void NotchLiveModel::setReduceMotion(bool value)
{
    if (value == m_reduceMotion)
        return;
    m_reduceMotion = value;
    emit reduceMotionChanged();
}

void NotchLiveModel::animate(Motion motion, const std::function<void()> &changes)
{
    // The motion is set before the changes, so the view already sees it when the property signals
    // arrive; reduced motion replaces every named motion.
    setMotion(m_reduceMotion ? Motion::Reduced : motion);
    changes();
}

void NotchLiveModel::setMotion(Motion value)
{
    if (value == m_motion)
        return;
    m_motion = value;
    emit motionChanged();
}

void NotchLiveModel::setActivity(const std::optional<LiveActivity> &value)
{
    if (value == m_activity)
        return;
    m_activity = value;
    emit activityChanged();
}

void NotchLiveModel::setPhase(NotchLivePhase value)
{
    if (value == m_phase)
        return;
    m_phase = value;
    emit phaseChanged();
}

void NotchLiveModel::setShowsContent(bool value)
{
    if (value == m_showsContent)
        return;
    m_showsContent = value;
    emit showsContentChanged();
}
