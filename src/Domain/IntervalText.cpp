#include "Domain/IntervalText.h"

namespace IntervalText {

QString every(int minutes)
{
    const int hours = minutes / 60;
    const int rest = minutes - 60 * hours;
    if (hours == 0)
        return QStringLiteral("Every %1 min").arg(minutes);
    if (hours == 1 && rest == 0)
        return QStringLiteral("Every hour");
    if (rest == 0)
        return QStringLiteral("Every %1 hours").arg(hours);
    return QStringLiteral("Every %1 h %2 min").arg(hours).arg(rest);
}

QString shortText(int minutes)
{
    const int hours = minutes / 60;
    const int rest = minutes - 60 * hours;
    if (hours == 0)
        return QStringLiteral("%1 min").arg(minutes);
    if (rest == 30)
        return QStringLiteral("%1\u00BD h").arg(hours);
    if (rest == 0)
        return QStringLiteral("%1 h").arg(hours);
    return QStringLiteral("%1 h %2 min").arg(hours).arg(rest);
}

} // namespace IntervalText
