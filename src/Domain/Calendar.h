#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

// The user's calendar: the wall-clock rules every schedule is computed with.
//
// A skipped wall time (inside a clock-change gap) resolves to the next time
// that exists, a repeated wall time to its first occurrence; weekday numbers
// run 1 = Sunday to 7 = Saturday. Instants are QDateTime values in UTC.
//
// Copies share one ICU calendar as scratch space, so a Calendar belongs to the
// thread that made it (the main thread, like every rule that uses it).
class Calendar
{
public:
    // The calendar of the system's current time zone, read afresh on each call.
    static Calendar current();
    // A calendar for a named IANA zone, for tests and previews; an unknown
    // name gives UTC.
    static Calendar forZone(const QString &ianaZoneId);

    QString zoneId() const;

    // First moment of the day the instant lies on.
    QDateTime startOfDay(const QDateTime &instant) const;
    // The same wall time `days` days later (a start of day gives the start of
    // that later day).
    QDateTime addingDays(const QDateTime &instant, int days) const;
    // The start of the day after the one starting at `dayStart`; 86400 s later
    // when the calendar cannot say.
    QDateTime nextDayStart(const QDateTime &dayStart) const;
    // The instant at hour:minute:second on the day of `day`.
    QDateTime dateAt(const QDateTime &day, int hour, int minute, int second = 0) const;

    int hour(const QDateTime &instant) const;
    int minute(const QDateTime &instant) const;
    int second(const QDateTime &instant) const;
    int weekday(const QDateTime &instant) const; // 1 = Sunday
    QDate localDate(const QDateTime &instant) const;
    // Ordinal of the instant's day within its era, counting Julian days
    // before the 1582 reform (0001-01-01 Julian is day 1).
    qint64 dayOrdinalInEra(const QDateTime &instant) const;
    // The instant of a wall time, with the gap and repeat rules above.
    QDateTime instantOf(const QDate &date, int hour, int minute, int second = 0) const;

    bool operator==(const Calendar &other) const { return zoneId() == other.zoneId(); }

    struct Impl;

private:
    explicit Calendar(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> d;
};
