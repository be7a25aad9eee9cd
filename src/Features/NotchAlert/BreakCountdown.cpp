#include "Features/NotchAlert/BreakCountdown.h"

#include "Features/NotchAlert/AlertViewRules.h"
#include "Platform/Clock.h"
#include "Platform/TimerService.h"

#include <algorithm>

BreakCountdown::BreakCountdown(const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_tick(std::make_unique<TimerSlot>(timers))
{
    refresh();
}

BreakCountdown::~BreakCountdown() = default;

void BreakCountdown::setBreak(const Break &value)
{
    if (value == m_break)
        return;
    const bool wasRunning = running();
    const bool hadEnd = hasEnd();
    m_break = value;
    if (wasRunning != running() || hadEnd != hasEnd())
        emit breakChanged();
    refresh();
    schedule();
}

void BreakCountdown::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Shown again, it reads the time at once, not at the first tick.
    refresh();
    schedule();
}

void BreakCountdown::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    schedule();
}

bool BreakCountdown::isTicking() const
{
    return m_tick->isActive();
}

void BreakCountdown::refresh()
{
    QString clockText;
    QString stripClockText;
    qint64 secondsLeft = 0;
    QString caption = m_break.detail;
    double progress = 0;
    if (hasEnd()) {
        const QDateTime now = m_clock.now();
        const QDateTime &endsAt = *m_break.endsAt;
        secondsLeft = AlertViewRules::secondsLeftRoundedUp(endsAt, now);
        clockText = AlertViewRules::minutesSeconds(secondsLeft);
        stripClockText = AlertViewRules::minutesSeconds(AlertViewRules::secondsLeftTruncated(endsAt, now));
        if (running()) {
            const int duration = *m_break.durationSeconds;
            caption = AlertViewRules::breakCaption(m_break.animation, m_break.detail, endsAt, duration, now);
            // An extended break can end later than its length from now: the
            // ring and the bar stay full rather than overrun.
            progress = std::min(1.0, AlertViewRules::breakFraction(endsAt, duration, now));
        }
    }
    const QString secondsLeftLabel = AlertViewRules::secondsLeftLabel(secondsLeft);
    if (clockText != m_clockText || stripClockText != m_stripClockText
        || secondsLeftLabel != m_secondsLeftLabel || caption != m_caption) {
        m_clockText = clockText;
        m_stripClockText = stripClockText;
        m_secondsLeftLabel = secondsLeftLabel;
        m_caption = caption;
        emit textsChanged();
    }
    if (progress != m_progress) {
        m_progress = progress;
        emit progressChanged();
    }
}

void BreakCountdown::schedule()
{
    const qint64 leftMs = hasEnd() ? m_clock.now().msecsTo(*m_break.endsAt) : 0;
    if (!m_shown || leftMs <= 0) {
        m_tick->cancel();
        return;
    }
    std::chrono::milliseconds delay = frameInterval;
    if (!running() || m_reduceMotion) {
        // Just past the next whole second left, where both clocks change.
        delay = std::chrono::milliseconds(leftMs % 1000 + 1);
    }
    m_tick->start(delay, [this] {
        refresh();
        schedule();
    });
}
