/*
 * Turns a set of weekday numbers (1 = Sunday) into short reminder texts. The general days() walks
 * one week from the given first weekday and groups consecutive workdays into runs. Runs of three
 * or more days are written as a range, and shorter runs are written day by day. The locale
 * overload supplies the week start and day names, hours() appends the time span, and summary()
 * chooses the sentence by reminder kind.
 */
#include "Features/Reminders/WorkingHoursText.h"

#include "Shared/WeekdayOrder.h"

namespace WorkingHoursText {

QString days(const QSet<int> &workdays, int firstWeekday, const QStringList &shortNames)
{
    if (workdays.isEmpty())
        return QStringLiteral("No workdays");
    // Only a set holding every day of the week is every day; seven numbers
    // that include strays outside 1-7 are not.
    bool everyDay = true;
    for (int day = 1; day <= 7; ++day)
        everyDay = everyDay && workdays.contains(day);
    if (everyDay)
        return QStringLiteral("Every day");

    auto name = [&](int weekday) {
        return weekday - 1 < shortNames.size() ? shortNames.at(weekday - 1) : QString();
    };
    QList<QList<int>> runs;
    // Runs end at the week's last day: they never wrap to its first.
    int lastTaken = -2;
    for (int i = 0; i < 7; ++i) {
        // Maps position i to a weekday from 1 to 7, counted from firstWeekday. The double modulo
        // keeps the result in range even for a zero or negative firstWeekday. With firstWeekday 2,
        // i = 6 gives ((1+6)%7+7)%7+1 = 1, Sunday.
        const int weekday = ((firstWeekday - 1 + i) % 7 + 7) % 7 + 1;
        if (!workdays.contains(weekday))
            continue;
        // lastTaken starts at -2, so position 0 always opens a new run.
        if (lastTaken == i - 1)
            runs.last().append(weekday);
        else
            runs.append(QList<int> { weekday });
        lastTaken = i;
    }
    QStringList pieces;
    for (const QList<int> &run : runs) {
        // Mon, Tue stays as two names, while Mon, Tue, Wed becomes a range.
        if (run.size() >= 3) {
            pieces << name(run.first()) + QChar(0x2013) + name(run.last());
        } else {
            for (int weekday : run)
                pieces << name(weekday);
        }
    }
    return pieces.join(QStringLiteral(", "));
}

QString days(const QSet<int> &workdays, const QLocale &locale)
{
    return days(workdays, WeekdayOrder::firstWeekdayOf(locale), WeekdayOrder::shortNamesOf(locale));
}

QString hours(const WorkingHours &hours, const QLocale &locale)
{
    return days(hours.workdays, locale) + QStringLiteral(", ") + hours.start.formatted(locale) + QChar(0x2013)
        + hours.end.formatted(locale);
}

QString summary(ReminderKind kind, const WorkingHours &workingHours, const QLocale &locale)
{
    if (kind == ReminderKind::Work)
        return QStringLiteral("Fires during working hours: ") + hours(workingHours, locale);
    return QStringLiteral("Fires outside working hours (") + hours(workingHours, locale) + u')';
}

} // namespace WorkingHoursText
