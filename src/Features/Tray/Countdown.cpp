#include "Features/Tray/Countdown.h"

namespace Countdown {

QString text(const QDateTime &from, const QDateTime &to)
{
    const qint64 milliseconds = from.msecsTo(to);
    // Rounded up to whole minutes; exact minutes stay as they are.
    qint64 minutes = milliseconds <= 0 ? 0 : (milliseconds + 59999) / 60000;
    if (minutes <= 59)
        return QStringLiteral("%1m").arg(minutes);
    return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

} // namespace Countdown
