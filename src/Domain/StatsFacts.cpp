#include "Domain/StatsFacts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

QString StatsFacts::percent(int done, int total)
{
    const double share = double(done) / double(std::max(total, 1)) * 100.0;
    return QString::number(qint64(std::round(share))) + QLatin1Char('%');
}

QString StatsFacts::prompt() const
{
    const int total = done + missed;
    QStringList lines;
    lines << QStringLiteral("Range: %1 (%2).").arg(rangeText, scope);
    lines << QStringLiteral("Done %1 of %2 alerts (%3).").arg(done).arg(total).arg(percent(done, total));
    if (streak < 1)
        lines << QStringLiteral("Streak: none yet; best %1.").arg(bestStreak);
    else
        lines << QStringLiteral("Streak: %1 days in a row; best %2.").arg(streak).arg(bestStreak);
    if (mostKept)
        lines << QStringLiteral("Most kept: ") + *mostKept + QLatin1Char('.');
    if (leastKept)
        lines << QStringLiteral("Least kept: ") + *leastKept + QLatin1Char('.');
    return lines.join(QLatin1Char('\n'));
}

size_t qHash(const StatsFacts &facts, size_t seed)
{
    return qHashMulti(seed, facts.rangeText, facts.scope, facts.done, facts.missed, facts.streak,
        facts.bestStreak, facts.mostKept.value_or(QString()), facts.mostKept.has_value(),
        facts.leastKept.value_or(QString()), facts.leastKept.has_value());
}
