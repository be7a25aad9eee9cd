#include "Domain/DurationText.h"

namespace DurationText {

QString shortText(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    if (minutes == 0)
        return QStringLiteral("%1s").arg(seconds);
    if (rest == 0)
        return QStringLiteral("%1m").arg(minutes);
    return QStringLiteral("%1m %2s").arg(minutes).arg(rest);
}

} // namespace DurationText
