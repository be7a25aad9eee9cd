#pragma once

#include "Domain/Calendar.h"

#include <QDateTime>

#include <ostream>

// Wall times written the way the tests think of them: a day and a time in the
// calendar's zone.
inline QDateTime wall(
    const Calendar &calendar, int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return calendar.instantOf(QDate(year, month, day), hour, minute, second);
}

// Readable failures: "2026-06-16T09:00:00Z" instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QDateTime &value, std::ostream *os)
{
    *os << value.toUTC().toString(Qt::ISODateWithMs).toStdString();
}
inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}
QT_END_NAMESPACE
