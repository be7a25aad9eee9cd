#include "Domain/StatsTally.h"

#include <QStringList>

QString StatsTally::countsText(const QLocale &locale) const
{
    QStringList parts;
    if (done > 0)
        parts << QStringLiteral("%1 done").arg(locale.toString(done));
    if (missed > 0)
        parts << QStringLiteral("%1 missed").arg(locale.toString(missed));
    if (snoozed > 0)
        parts << QStringLiteral("%1 snoozed").arg(locale.toString(snoozed));
    return parts.join(QStringLiteral(" \u00B7 "));
}
