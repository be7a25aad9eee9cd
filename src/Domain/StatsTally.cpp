#include "Domain/StatsTally.h"

#include <QStringList>

QString StatsTally::countsText() const
{
    QStringList parts;
    if (done > 0)
        parts << QStringLiteral("%1 done").arg(done);
    if (missed > 0)
        parts << QStringLiteral("%1 missed").arg(missed);
    if (snoozed > 0)
        parts << QStringLiteral("%1 snoozed").arg(snoozed);
    return parts.join(QStringLiteral(" \u00B7 "));
}
