#include "Domain/LiveActivity.h"

#include "Domain/TimeText.h"

#include <algorithm>
#include <cmath>

double LiveActivity::secondsLeft(const QDateTime &now) const
{
    if (pausedRemaining)
        return *pausedRemaining;
    if (!endsAt)
        return 0;
    return std::max(0.0, double(now.msecsTo(*endsAt)) / 1000.0);
}

double LiveActivity::progressLeft(const QDateTime &now) const
{
    if (duration <= 0)
        return 0;
    return secondsLeft(now) / duration;
}

QString LiveActivity::compactTime(const QDateTime &now) const
{
    if (status)
        return *status;
    const double left = secondsLeft(now);
    if (left > 60)
        return QStringLiteral("%1m").arg(qint64(std::ceil(left / 60.0)));
    return clockText(left);
}

QString LiveActivity::fullTime(const QDateTime &now) const
{
    if (status)
        return *status;
    return clockText(secondsLeft(now));
}

QString LiveActivity::clockText(double seconds)
{
    const qint64 total = std::max<qint64>(0, qint64(std::ceil(seconds)));
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 secs = total % 60;
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(secs, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(secs, 2, 10, QLatin1Char('0'));
}

QString LiveActivity::controlTitle(Control control) const
{
    switch (control) {
    case Control::Pause:
        return QStringLiteral("Pause");
    case Control::Resume:
        return QStringLiteral("Resume");
    case Control::Skip:
        return skipTitle;
    case Control::Stop:
        return QStringLiteral("Stop");
    case Control::StartFocus:
        return QStringLiteral("Start Focus");
    case Control::ExtendBreak:
        return QStringLiteral("%1 More Min").arg(5);
    case Control::FinishBreak:
        return QStringLiteral("Done");
    case Control::StopBreak:
        return QStringLiteral("Stop");
    case Control::ResumeReminders:
        return QStringLiteral("Resume Now");
    case Control::Mute:
        return QStringLiteral("Mute");
    case Control::Unmute:
        return QStringLiteral("Unmute");
    }
    return {};
}

QString LiveActivity::symbol(Control control)
{
    switch (control) {
    case Control::Pause:
        return QStringLiteral("pause.fill");
    case Control::Resume:
    case Control::StartFocus:
    case Control::ResumeReminders:
        return QStringLiteral("play.fill");
    case Control::Skip:
        return QStringLiteral("forward.fill");
    case Control::Stop:
        return QStringLiteral("stop.fill");
    case Control::ExtendBreak:
        return QStringLiteral("cup.and.saucer.fill");
    case Control::FinishBreak:
        return QStringLiteral("checkmark");
    case Control::StopBreak:
        return QStringLiteral("xmark");
    case Control::Mute:
        return QStringLiteral("speaker.slash.fill");
    case Control::Unmute:
        return QStringLiteral("speaker.wave.2.fill");
    }
    return {};
}

LiveActivity LiveActivity::reminderPause(
    const QDateTime &startedAt, const QDateTime &until, const QLocale &locale)
{
    LiveActivity activity;
    activity.systemImage = QStringLiteral("pause.fill");
    activity.tint = Tint::Gray;
    activity.title = QStringLiteral("Reminders paused");
    activity.subtitle = QStringLiteral("Until ")
        + locale.toString(until.toLocalTime().time(), TimeText::hourMinuteFormat(locale));
    activity.endsAt = until;
    activity.duration = double(startedAt.msecsTo(until)) / 1000.0;
    activity.controls = { Control::ResumeReminders };
    activity.opensOnClick = false;
    return activity;
}

std::optional<LiveActivity> LiveActivity::reminderPause(
    const std::optional<QDateTime> &startedAt, const std::optional<QDateTime> &until, const QLocale &locale)
{
    if (!startedAt || !until)
        return std::nullopt;
    return reminderPause(*startedAt, *until, locale);
}

LiveActivity LiveActivity::focus(const FocusSession &session)
{
    using Phase = FocusSession::Phase;
    const bool paused = session.pausedRemaining.has_value();
    LiveActivity activity;
    if (paused)
        activity.tint = Tint::Gray;
    else
        activity.tint = session.phase == Phase::Focus ? Tint::Mint : Tint::Sky;
    if (session.phase == Phase::Ready) {
        activity.systemImage = QStringLiteral("target");
        activity.title = QStringLiteral("Ready for round %1").arg(session.round + 1);
        activity.status = QStringLiteral("Ready");
        activity.controls = { Control::StartFocus, Control::ExtendBreak, Control::Stop };
        activity.skipTitle = QStringLiteral("End Break");
    } else {
        const bool focus = session.phase == Phase::Focus;
        activity.systemImage
            = focus ? QStringLiteral("brain.head.profile") : QStringLiteral("cup.and.saucer");
        QString word;
        if (paused)
            word = QStringLiteral("Paused");
        else if (focus)
            word = QStringLiteral("Focus");
        else if (session.phase == Phase::ShortBreak)
            word = QStringLiteral("Break");
        else
            word = QStringLiteral("Long Break");
        activity.title = word + QStringLiteral(" \u00B7 Round %1").arg(session.round);
        activity.controls = { paused ? Control::Resume : Control::Pause, Control::Skip, Control::Stop };
        activity.skipTitle = focus ? QStringLiteral("Skip to Break") : QStringLiteral("End Break");
    }
    activity.subtitle = QStringLiteral("Open Focus");
    activity.endsAt = session.endsAt;
    activity.pausedRemaining = session.pausedRemaining;
    activity.duration = session.phaseDuration;
    activity.opensOnClick = true;
    return activity;
}
