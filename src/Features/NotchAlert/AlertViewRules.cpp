#include "Features/NotchAlert/AlertViewRules.h"

#include <cmath>

namespace {

double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

} // namespace

QList<AlertAnswerButton> AlertViewRules::buttons(
    Surface surface, Style style, bool breakRunning, std::optional<int> durationSeconds, int snoozeMinutes)
{
    using Answer = AlertAnswerButton::Answer;
    const bool strip = surface == Surface::Strip;
    const QString five = QString::number(focusExtensionMinutes);
    switch (style) {
    case Style::FocusEnded:
        if (strip)
            return { { tr("+%1m").arg(five), tr("%1 more minutes of Focus").arg(five), false,
                         Answer::ExtendFocus },
                { tr("Skip Break"), tr("Skip Break"), false, Answer::SkipBreak } };
        return { { tr("+%1 min Focus").arg(five), tr("+%1 min Focus").arg(five), false, Answer::ExtendFocus },
            { tr("Skip Break"), tr("Skip Break"), false, Answer::SkipBreak } };
    case Style::BreakEnded:
        if (strip)
            return { { tr("Start Focus"), tr("Start Focus"), true, Answer::StartFocus },
                { tr("+%1m").arg(five), tr("%1 more minutes of break").arg(five), false,
                    Answer::ExtendBreak } };
        return { { tr("Start Focus"), tr("Start Focus"), true, Answer::StartFocus },
            { tr("%1 More Min").arg(five), tr("%1 More Min").arg(five), false, Answer::ExtendBreak } };
    case Style::Reminder:
        break;
    }
    const AlertAnswerButton done { tr("Done"), tr("Done"), true, Answer::Done };
    if (breakRunning)
        return { done };
    const QString snoozeLabel = tr("Snooze %1 minutes").arg(snoozeMinutes);
    const AlertAnswerButton snooze = strip
        ? AlertAnswerButton { tr("%1m").arg(snoozeMinutes), snoozeLabel, false, Answer::Snooze }
        : AlertAnswerButton { tr("Snooze %1m").arg(snoozeMinutes), tr("Snooze %1m").arg(snoozeMinutes), false,
              Answer::Snooze };
    if (durationSeconds) {
        const QString start = tr("Start %1").arg(shortDuration(*durationSeconds));
        return { { start, start, true, Answer::Start }, snooze };
    }
    return { done, snooze };
}

QString AlertViewRules::shortDuration(int seconds)
{
    if (seconds > -60 && seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (rest == 0)
        return QStringLiteral("%1m").arg(minutes);
    return QStringLiteral("%1m %2s").arg(minutes).arg(rest);
}

QString AlertViewRules::minutesSeconds(qint64 seconds)
{
    const qint64 s = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

qint64 AlertViewRules::secondsLeftRoundedUp(const QDateTime &endsAt, const QDateTime &now)
{
    return std::max<qint64>(0, qint64(std::ceil(secondsBetween(now, endsAt))));
}

qint64 AlertViewRules::secondsLeftTruncated(const QDateTime &endsAt, const QDateTime &now)
{
    return std::max<qint64>(0, qint64(std::trunc(secondsBetween(now, endsAt))));
}

double AlertViewRules::breakFraction(const QDateTime &endsAt, int durationSeconds, const QDateTime &now)
{
    const double remaining = std::max(0.0, secondsBetween(now, endsAt));
    return remaining / double(std::max(durationSeconds, 1));
}

QString AlertViewRules::breakCaption(std::optional<ExerciseAnimation> animation, const QString &detail,
    const QDateTime &endsAt, int durationSeconds, const QDateTime &now)
{
    if (!animation)
        return detail;
    const QDateTime start = endsAt.addSecs(-durationSeconds);
    const ExercisePose pose = ExerciseAnimations::pose(*animation, secondsBetween(start, now));
    const QList<ExerciseAnimations::Step> &steps = ExerciseAnimations::steps(*animation);
    if (pose.step < 0 || pose.step >= steps.size())
        return detail;
    return steps.at(pose.step).caption;
}

QString AlertViewRules::stripTooltip(const QString &detail, const std::optional<QString> &notice)
{
    QStringList lines;
    if (!detail.isEmpty())
        lines << detail;
    if (notice && !notice->isEmpty())
        lines << *notice;
    return lines.join(QLatin1Char('\n'));
}

QString AlertViewRules::secondsLeftLabel(qint64 seconds)
{
    return tr("%1 seconds left").arg(seconds);
}

QString AlertViewRules::queueText(int count) const
{
    return QStringLiteral("+%1").arg(count);
}

QString AlertViewRules::queueLabel(int count) const
{
    return tr("%1 more waiting").arg(count);
}

bool AlertViewRules::breakRuns(const NotchAlertContent &content)
{
    return content.breakEndsAt && content.durationSeconds;
}

bool AlertViewRules::showsHadBreak(const NotchAlertContent &content)
{
    return content.offersHadBreak && content.style == Style::Reminder && !content.breakEndsAt;
}

QString AlertViewRules::figureLabel(std::optional<ExerciseAnimation> animation)
{
    return animation ? ExerciseAnimations::title(*animation) : QString();
}
