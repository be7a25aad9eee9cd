#pragma once

#include <QDateTime>
#include <QString>

// The short minutes-left text of the tray label and the next-reminder card:
// "12m", "1h 5m". Minutes round up, so a countdown reads 1m until the moment
// itself; a past moment reads 0m. Not localised.
namespace Countdown {

QString text(const QDateTime &from, const QDateTime &to);

} // namespace Countdown
