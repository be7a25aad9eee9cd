#include "Features/Tray/TrayLabel.h"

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
    double remaining = 0;
    if (session.pausedRemaining)
        remaining = *session.pausedRemaining;
    else if (session.endsAt)
        remaining = std::max<double>(0, now.msecsTo(*session.endsAt) / 1000.0);
    const QString title = Countdown::text(now, now.addMSecs(qint64(std::ceil(remaining * 1000))));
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
    if (in.pausedUntil && !in.liveShowsPause)
        return { Kind::Pause, QString(), pauseSymbol };
    if (!in.pausedUntil && in.showsCountdown && in.upcoming && in.upcoming->fireDate.isValid()
        && in.calendar.startOfDay(in.upcoming->fireDate) == in.calendar.startOfDay(in.now)) {
        const QString title = QCoreApplication::translate("TrayLabel", "%1 in %2")
                                  .arg(in.upcoming->title(), Countdown::text(in.now, in.upcoming->fireDate));
        return { Kind::NextReminder, title, QString() };
    }
    return {};
}

QString TrayLabel::text() const
{
    if (symbol == pauseSymbol)
        return title.isEmpty() ? QStringLiteral("\u23F8") : QStringLiteral("\u23F8 ") + title;
    return title;
}
