#pragma once

#include "Domain/TimeOfDay.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class Calendar;

// The one style every time of day is shown in: the locale's short time
// narrowed to hour and minute (its own hour digits, an abbreviated AM/PM
// marker where it uses one), and the abbreviated weekday.
namespace TimeText {

// The locale's short time format without seconds and time zone.
QString hourMinuteFormat(const QLocale &locale);

// The hour and minute as themselves: a time is never placed on a date first,
// so a time skipped by today's clock change still reads as itself. Values
// outside a day wrap around it.
QString of(TimeOfDay time, const QLocale &locale = QLocale());
// The wall time of an instant in the calendar's zone.
QString of(const QDateTime &instant, const Calendar &calendar, const QLocale &locale = QLocale());
// "Mon", "Tue", ... in the locale, for the instant's day in the calendar.
QString weekday(const QDateTime &instant, const Calendar &calendar, const QLocale &locale = QLocale());

} // namespace TimeText
