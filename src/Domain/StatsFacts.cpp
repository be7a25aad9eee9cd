#include "Domain/StatsFacts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

int StatsFacts::wholePercent(int done, int total)
{
    // In whole numbers, so that 12.5 % is exactly a half and rounds up.
    const qint64 denominator = std::max(total, 1);
    const qint64 scaled = qint64(done) * 200 + denominator;
    const qint64 doubled = denominator * 2;
    return int(scaled >= 0 ? scaled / doubled : -((-scaled + doubled - 1) / doubled));
}

QString StatsFacts::percent(int done, int total)
{
    return QString::number(wholePercent(done, total)) + QLatin1Char('%');
}

std::optional<StatsFacts> StatsFacts::make(
    const StatsSummary &summary, const StatsStreak &streak, StatsRange range, StatsFilter filter)
{
    if (summary.tally.total() < 1)
        return std::nullopt;

    QList<const StatsHabit *> candidates;
    for (const StatsHabit &habit : summary.habits)
        if (!habit.id.isDeleted() && habit.tally.total() >= 2)
            candidates.append(&habit);

    const auto text = [](const StatsHabit &habit) {
        return habit.title + QStringLiteral(" (") + percent(habit.tally.done, habit.tally.total())
            + QLatin1Char(')');
    };

    const StatsHabit *most = nullptr;
    for (const StatsHabit *habit : std::as_const(candidates)) {
        if (habit->tally.done < 1)
            continue;
        if (!most) {
            most = habit;
            continue;
        }
        // Rates compared by cross-multiplying: exact, and equal to comparing
        // the floating-point quotients.
        const qint64 lhs = qint64(habit->tally.done) * most->tally.total();
        const qint64 rhs = qint64(most->tally.done) * habit->tally.total();
        if (lhs > rhs || (lhs == rhs && habit->tally.total() > most->tally.total()))
            most = habit;
    }

    const StatsHabit *least = nullptr;
    for (const StatsHabit *habit : std::as_const(candidates)) {
        if (habit->tally.missed >= 1 && (!most || !(habit->id == most->id))) {
            least = habit;
            break;
        }
    }

    StatsFacts facts;
    facts.rangeText = factText(range);
    facts.scope = scopeText(filter);
    facts.done = summary.tally.done;
    facts.missed = summary.tally.missed;
    facts.streak = streak.current;
    facts.bestStreak = streak.best;
    if (most)
        facts.mostKept = text(*most);
    if (least) {
        QString leastText = text(*least);
        if (const auto hour = least->mostlyMissedHour) {
            leastText += QStringLiteral(", mostly missed %1:00\u2013%2:00")
                             .arg(*hour, 2, 10, QLatin1Char('0'))
                             .arg((*hour + 2) % 24, 2, 10, QLatin1Char('0'));
        }
        facts.leastKept = leastText;
    }
    return facts;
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
