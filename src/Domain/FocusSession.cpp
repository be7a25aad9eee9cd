#include "Domain/FocusSession.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QDateTime plusMinutes(const QDateTime &at, qint64 minutes)
{
    return at.addSecs(minutes * 60);
}

} // namespace

FocusSession FocusSession::started(const FocusPlan &plan, const QDateTime &at)
{
    FocusSession session;
    session.plan = plan;
    session.startFocus(at);
    return session;
}

double FocusSession::remaining(const QDateTime &at) const
{
    if (pausedRemaining)
        return *pausedRemaining;
    if (endsAt)
        return std::max(0.0, double(at.msecsTo(*endsAt)) / 1000.0);
    return 0;
}

FocusSession::Transition FocusSession::endFocus(const QDateTime &at)
{
    qint64 minutes = plan.breakMinutes;
    bool isLong = false;
    if (minutes <= 10 && plan.longBreakEvery && round % std::max(*plan.longBreakEvery, 1) == 0) {
        isLong = true;
        minutes *= 3;
    }
    phase = isLong ? Phase::LongBreak : Phase::ShortBreak;
    phaseStartedAt = at;
    phaseDuration = double(minutes) * 60;
    endsAt = plusMinutes(at, minutes);
    pausedRemaining.reset();
    return Transition::FocusEnded;
}

void FocusSession::extendFocus(int minutes, const QDateTime &at)
{
    if (!isBreak())
        return;
    phase = Phase::Focus;
    isExtension = true;
    phaseStartedAt = at;
    phaseDuration = double(minutes) * 60;
    endsAt = plusMinutes(at, minutes);
    pausedRemaining.reset();
}

void FocusSession::startFocus(const QDateTime &at)
{
    phase = Phase::Focus;
    isExtension = false;
    phaseStartedAt = at;
    phaseDuration = double(plan.focusMinutes) * 60;
    endsAt = plusMinutes(at, plan.focusMinutes);
    pausedRemaining.reset();
}

QString FocusSession::label(Phase phase)
{
    switch (phase) {
    case Phase::Focus:
        return QCoreApplication::translate("FocusSession", "Focus");
    case Phase::ShortBreak:
        return QCoreApplication::translate("FocusSession", "Break");
    case Phase::LongBreak:
        return QCoreApplication::translate("FocusSession", "Long Break");
    case Phase::Ready:
        return QCoreApplication::translate("FocusSession", "Break's Over");
    }
    return {};
}
