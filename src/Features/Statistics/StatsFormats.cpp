/*
 * Formats counts, percentages, durations, times and dates for the statistics in a given locale.
 * Two local helpers read the locale's short formats to decide between 12-hour and 24-hour clocks
 * and between month-first and day-first dates. The date and hour functions then pick fixed
 * patterns based on those answers.
 */
#include "Features/Statistics/StatsFormats.h"

#include "Domain/StatsFacts.h"
#include "Domain/TimeText.h"

namespace {

bool uses12Hours(const QLocale &locale)
{
    // Any AP or ap in the short time pattern marks a 12-hour locale.
    return locale.timeFormat(QLocale::ShortFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive);
}

bool monthFirst(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // Month-first when the first M comes before the first d; indexOf gives -1 for a missing
    // letter, so a pattern without M counts as month-first and one without d as day-first.
    return format.indexOf(QLatin1Char('M')) < format.indexOf(QLatin1Char('d'));
}

} // namespace

namespace StatsFormats {

QString count(int value, const QLocale &locale)
{
    return locale.toString(value);
}

QString percent(int done, int total, const QLocale &locale)
{
    return locale.toString(StatsFacts::wholePercent(done, total)) + locale.percent();
}

QString duration(qint64 seconds, const QLocale &locale)
{
    const qint64 hours = seconds / 3600;
    // The remainder after whole hours, in whole minutes, with leftover seconds dropped: 5430
    // seconds gives 1h 30m.
    const qint64 minutes = seconds % 3600 / 60;
    QStringList parts;
    if (hours > 0)
        parts << locale.toString(hours) + QStringLiteral("h");
    // Minutes appear when nonzero or when there are no hours, so 0 seconds gives 0m and 7200 gives
    // 2h.
    if (minutes > 0 || hours == 0)
        parts << locale.toString(minutes) + QStringLiteral("m");
    return parts.join(QLatin1Char(' '));
}

QString time(const QTime &time, const QLocale &locale)
{
    return locale.toString(time, TimeText::hourMinuteFormat(locale));
}

QString hourText(int hour, const QLocale &locale)
{
    // Wraps any hour into 0 to 23: 25 gives 1 and -1 gives 23.
    return time(QTime(((hour % 24) + 24) % 24, 0), locale);
}

QString hourOnly(const QTime &time, const QLocale &locale)
{
    return uses12Hours(locale) ? locale.toString(time, QStringLiteral("h AP"))
                               : locale.toString(time, QStringLiteral("HH"));
}

QString weekdayDayMonth(const QDate &date, const QLocale &locale)
{
    return locale.toString(
        date, monthFirst(locale) ? QStringLiteral("ddd, MMM d") : QStringLiteral("ddd d MMM"));
}

QString dayMonth(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, monthFirst(locale) ? QStringLiteral("MMM d") : QStringLiteral("d MMM"));
}

QString weekday(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, QStringLiteral("ddd"));
}

} // namespace StatsFormats
