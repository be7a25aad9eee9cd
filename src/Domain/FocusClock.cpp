#include "Domain/FocusClock.h"

#include <cmath>

namespace FocusClock {

QString text(double seconds)
{
    // Far beyond any phase a plan allows, yet safe to convert to an integer.
    constexpr double ceiling = 1e15;
    const double rounded = std::isnan(seconds) ? 0.0 : std::ceil(std::min(seconds, ceiling));
    const qint64 s = qint64(std::max(rounded, 0.0));
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace FocusClock
