#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

// The statistics' texts in the user's locale. Percentages are whole numbers
// rounded half up, the same way as in the facts the language model reads.
namespace StatsFormats {

// A count in the locale's digits with its group separators ("36,574"), as
// the chart's axis writes its figures.
QString count(int value, const QLocale &locale = QLocale());
// "67%" in the locale's digits and percent sign.
QString percent(int done, int total, const QLocale &locale = QLocale());
// Hours and minutes, abbreviated, zero units left out, no fraction:
// "1h 30m", "2h", "45m".
QString duration(qint64 seconds, const QLocale &locale = QLocale());
// Hour and minute in the locale's short time format, never the seconds (the C
// locale's short format carries them): "6:00 PM", "18:00".
QString time(const QTime &time, const QLocale &locale = QLocale());
// The whole hour `hour` (0 to 23) in the locale's short time format; it names
// that hour whatever day it is, a clock-change day included.
QString hourText(int hour, const QLocale &locale = QLocale());
// "3 PM" or "15": the hour alone, with a day-period marker where the locale
// uses one.
QString hourOnly(const QTime &time, const QLocale &locale = QLocale());
// Abbreviated weekday, day and abbreviated month in the locale's order.
QString weekdayDayMonth(const QDate &date, const QLocale &locale = QLocale());
// Day and abbreviated month in the locale's order.
QString dayMonth(const QDate &date, const QLocale &locale = QLocale());
QString weekday(const QDate &date, const QLocale &locale = QLocale());

} // namespace StatsFormats
