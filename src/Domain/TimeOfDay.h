#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QLocale>
#include <QString>

#include <compare>
#include <optional>

class Calendar;

// An hour and a minute of a day; no range checks are made on purpose, callers
// store what they are given.
struct TimeOfDay
{
    int hour = 0;
    int minute = 0;

    friend bool operator==(const TimeOfDay &, const TimeOfDay &) = default;
    friend auto operator<=>(const TimeOfDay &, const TimeOfDay &) = default;

    // This time on the day of `day`. A time that does not exist that day (in a
    // clock-change gap) gives the next time that does; a repeated one its first
    // occurrence.
    QDateTime dateOn(const QDateTime &day, const Calendar &calendar) const;

    // The hour and minute of `date` in the calendar; seconds are dropped.
    static TimeOfDay fromDate(const QDateTime &date, const Calendar &calendar);

    // The hour and minute in the application's one time style ("9:00 AM",
    // "17:30"), as themselves, whatever today's clock change does.
    QString formatted(const QLocale &locale = QLocale()) const;

    QJsonObject toJson() const;
    static std::optional<TimeOfDay> fromJson(const QJsonValue &value);
};

size_t qHash(const TimeOfDay &time, size_t seed = 0) noexcept;
