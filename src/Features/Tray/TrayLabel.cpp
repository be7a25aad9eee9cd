/*
 * Chooses the tray label by priority and words its tooltip. focusLabel turns a Focus session into
 * a countdown title and a symbol. choose tries the session first, then a reminders pause, then
 * today's next reminder. toolTip runs choose again with the countdown forced on and words the
 * result, telling the Focus cases apart by symbol.
 */
#include "Features/Tray/TrayLabel.h"

#include "Domain/TimeText.h"
#include "Features/Tray/Countdown.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

const QString pauseSymbol = QStringLiteral("pause.circle");

TrayLabel focusLabel(const FocusSession &session, const QDateTime &now)
{
    if (session.phase == FocusSession::Phase::Ready)
        return { TrayLabel::Kind::Focus, QCoreApplication::translate("TrayLabel", "Ready"),
            QStringLiteral("target") };
    // A paused session shows its frozen remaining seconds, and a running one counts down to
    // endsAt, clamped at 0. A session with neither shows 0.
    double remaining = 0;
    if (session.pausedRemaining)
        remaining = *session.pausedRemaining;
    else if (session.endsAt)
        remaining = std::max<double>(0, now.msecsTo(*session.endsAt) / 1000.0);
    // The remaining seconds are turned back into an interval so Countdown rounds them up: 61.2
    // seconds gives 61200 ms, which reads "2m".
    const QString title = Countdown::text(now, now.addMSecs(qint64(std::ceil(remaining * 1000))));
    // The pause symbol takes precedence over the phase.
    QString symbol = session.isPaused()               ? pauseSymbol
        : session.phase == FocusSession::Phase::Focus ? QStringLiteral("brain.head.profile")
                                                      : QStringLiteral("cup.and.saucer");
    return { TrayLabel::Kind::Focus, title, symbol };
}

} // namespace

TrayLabel TrayLabel::choose(const Inputs &in)
{
    if (in.focus && !in.liveShowsFocus)
        return focusLabel(*in.focus, in.focusNow);
    // A reminders pause shows only the pause symbol, with no title.
    if (in.pausedUntil && !in.liveShowsPause)
        return { Kind::Pause, QString(), pauseSymbol };
    // The countdown shows only when the reminders are not paused, the setting is on and the fire
    // date is valid and on the same calendar day as the scheduler's now. A paused state that the
    // live pill covers also leaves the mark alone, and so does a reminder due tomorrow.
    if (!in.pausedUntil && in.showsCountdown && in.upcoming && in.upcoming->fireDate.isValid()
        && in.calendar.startOfDay(in.upcoming->fireDate) == in.calendar.startOfDay(in.now)) {
        const QString title = QCoreApplication::translate("TrayLabel", "%1 in %2")
                                  .arg(in.upcoming->title(), Countdown::text(in.now, in.upcoming->fireDate));
        return { Kind::NextReminder, title, QString() };
    }
    return {};
}

QString TrayLabel::toolTip(const Inputs &inputs)
{
    Inputs all = inputs;
    // Forcing the countdown on lets the tooltip name the next reminder even when the label hides
    // it.
    all.showsCountdown = true;
    const TrayLabel label = choose(all);
    switch (label.kind) {
    case Kind::Icon:
        return {};
    case Kind::NextReminder:
        return label.title;
    case Kind::Focus:
        // These symbol strings must match the ones focusLabel sets; any other symbol falls through
        // to the break text.
        if (label.symbol == QLatin1String("target"))
            return QCoreApplication::translate("TrayLabel", "Focus: ready for the next round");
        if (label.symbol == pauseSymbol)
            return QCoreApplication::translate("TrayLabel", "Focus paused: %1 left").arg(label.title);
        if (label.symbol == QLatin1String("brain.head.profile"))
            return QCoreApplication::translate("TrayLabel", "Focus: %1 left").arg(label.title);
        return QCoreApplication::translate("TrayLabel", "Break: %1 left").arg(label.title);
    case Kind::Pause:
        break;
    }
    // Only Kind::Pause reaches here, and choose returns Pause only with pausedUntil set, so the
    // dereference holds.
    const QDateTime end = *all.pausedUntil;
    const Calendar &calendar = all.calendar;
    const QDateTime today = calendar.startOfDay(all.now);
    const QDateTime tomorrow = calendar.nextDayStart(today);
    // An end exactly at the next midnight reads "until tomorrow". An end before it gives a time
    // today, and an end within tomorrow gives "tomorrow" with a time. A later end gives a weekday
    // and a time; for example, Tuesday 09:00 seen on a Monday takes the third branch.
    if (end == tomorrow)
        return QCoreApplication::translate("TrayLabel", "Reminders paused until tomorrow");
    const QString time = TimeText::of(end, calendar);
    if (end < tomorrow)
        return QCoreApplication::translate("TrayLabel", "Reminders paused until %1").arg(time);
    if (end < calendar.nextDayStart(tomorrow))
        return QCoreApplication::translate("TrayLabel", "Reminders paused until tomorrow, %1").arg(time);
    return QCoreApplication::translate("TrayLabel", "Reminders paused until %1 %2")
        .arg(TimeText::weekday(end, calendar), time);
}
