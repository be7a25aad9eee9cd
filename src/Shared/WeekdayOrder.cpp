/*
 * Maps between the weekday numbers used for stored workdays (1 = Sunday) and Qt's numbering (1 =
 * Monday). It builds a week's order from a first day, reads the locale's day names, and edits day
 * lists that come from QML. The setters emit changed only when a value really changes. The getters
 * recompute from the current locale on every read, so a locale name change reaches every list.
 */
#include "Shared/WeekdayOrder.h"

#include <algorithm>

namespace {

// A value that does not convert to an int is dropped rather than read as 0. A stray string
// therefore never becomes a day, and contains never matches it.
QList<int> toInts(const QVariantList &values)
{
    QList<int> result;
    for (const QVariant &value : values) {
        bool ok = false;
        const int number = value.toInt(&ok);
        if (ok)
            result << number;
    }
    return result;
}

} // namespace

void WeekdayOrder::setLocaleName(const QString &name)
{
    if (name == m_localeName)
        return;
    m_localeName = name;
    emit changed();
}

int WeekdayOrder::firstWeekday() const
{
    // A stored day in 1..7 wins. The default 0, or any out-of-range number, falls back to the
    // locale's first day.
    return m_firstWeekday >= 1 && m_firstWeekday <= 7 ? m_firstWeekday : firstWeekdayOf(locale());
}

void WeekdayOrder::setFirstWeekday(int weekday)
{
    if (weekday == m_firstWeekday)
        return;
    m_firstWeekday = weekday;
    emit changed();
}

QList<int> WeekdayOrder::ordered(int firstWeekday)
{
    const int first = firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 1;
    QList<int> result;
    for (int i = 0; i < 7; ++i)
        result << (first - 1 + i) % 7 + 1;
    return result;
}

// Sunday (Qt 7) maps to 7 % 7 + 1 = 1, and Monday (Qt 1) maps to 2.
int WeekdayOrder::firstWeekdayOf(const QLocale &locale)
{
    // Qt counts Monday = 1 .. Sunday = 7.
    return int(locale.firstDayOfWeek()) % 7 + 1;
}

QStringList WeekdayOrder::shortNamesOf(const QLocale &locale)
{
    return namesOf(locale, QLocale::ShortFormat);
}

QStringList WeekdayOrder::namesOf(const QLocale &locale, QLocale::FormatType format)
{
    QStringList names;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // This is the reverse of firstWeekdayOf: weekday 1 (Sunday) asks Qt for day 7, and weekday
        // 2 asks for Qt day 1.
        const int qtDay = weekday == 1 ? 7 : weekday - 1;
        names << locale.standaloneDayName(qtDay, format);
    }
    return names;
}

QList<int> WeekdayOrder::withDay(const QList<int> &days, int weekday, bool on)
{
    QList<int> result = days;
    // Every copy is removed first, so "off" leaves none behind. Sorting and unique then also merge
    // duplicates that were already in days. For example, {3, 1, 3} with 5 on gives {1, 3, 5}.
    result.removeAll(weekday);
    if (on)
        result << weekday;
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

QList<int> WeekdayOrder::toggled(const QVariantList &days, int weekday, bool on) const
{
    return withDay(toInts(days), weekday, on);
}

bool WeekdayOrder::contains(const QVariantList &days, int weekday)
{
    return toInts(days).contains(weekday);
}
