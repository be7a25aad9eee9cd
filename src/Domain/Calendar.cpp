#include "Domain/Calendar.h"

#include <unicode/basictz.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/tztrans.h>

#include <QHash>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 msPerDay = 86'400'000;

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

struct Calendar::Impl
{
    std::unique_ptr<icu::TimeZone> zone;
    std::unique_ptr<icu::Calendar> calendar;
    QString zoneId;

    // Local-to-UTC resolution is the expensive step; schedules ask for the same
    // few wall times over and over, so keep a small direct-mapped memo.
    struct Memo
    {
        qint64 localMs = std::numeric_limits<qint64>::min();
        qint64 utcMs = 0;
    };
    std::array<Memo, 256> memo;

    // The span between two transitions of the zone in which the offset is
    // constant; nearly every question falls into the span asked last.
    struct Span
    {
        qint64 start = 1;
        qint64 end = 0; // empty until first filled
        qint64 offset = 0;
    };
    mutable Span span;

    qint64 rawOffsetAt(qint64 utcMs) const
    {
        int32_t raw = 0;
        int32_t dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        zone->getOffset(static_cast<UDate>(utcMs), false, raw, dst, status);
        return U_SUCCESS(status) ? qint64(raw) + dst : 0;
    }

    qint64 offsetAt(qint64 utcMs) const
    {
        if (utcMs >= span.start && utcMs < span.end)
            return span.offset;
        const auto *basic = dynamic_cast<const icu::BasicTimeZone *>(zone.get());
        if (!basic)
            return rawOffsetAt(utcMs);
        icu::TimeZoneTransition transition;
        Span fresh { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
            rawOffsetAt(utcMs) };
        if (basic->getPreviousTransition(static_cast<UDate>(utcMs), true, transition))
            fresh.start = qint64(transition.getTime());
        if (basic->getNextTransition(static_cast<UDate>(utcMs), false, transition))
            fresh.end = qint64(transition.getTime());
        span = fresh;
        return span.offset;
    }

    qint64 localMs(qint64 utcMs) const { return utcMs + offsetAt(utcMs); }

    // Wall time (milliseconds of local time since the epoch) to an instant.
    qint64 resolve(qint64 local)
    {
        // Well inside one span a wall time has exactly one instant; only near a
        // transition can it be skipped or repeated, and ICU decides those.
        constexpr qint64 margin = 2 * msPerDay;
        const qint64 guess = local - offsetAt(local - span.offset);
        const bool farFromStart
            = span.start == std::numeric_limits<qint64>::min() || guess > span.start + margin;
        const bool farFromEnd = span.end == std::numeric_limits<qint64>::max() || guess < span.end - margin;
        if (farFromStart && farFromEnd && offsetAt(guess) == span.offset)
            return guess;
        Memo &slot = memo[std::size_t(std::hash<qint64> {}(local) % memo.size())];
        if (slot.localMs == local)
            return slot.utcMs;
        const qint64 day = floorDiv(local, msPerDay);
        const qint64 inDay = local - day * msPerDay;
        const QDate date = QDate::fromJulianDay(day + 2440588);
        UErrorCode status = U_ZERO_ERROR;
        calendar->clear();
        calendar->set(date.year(), date.month() - 1, date.day(), int(inDay / 3'600'000),
            int(inDay / 60'000 % 60), int(inDay / 1000 % 60));
        calendar->set(UCAL_MILLISECOND, int(inDay % 1000));
        const UDate utc = calendar->getTime(status);
        const qint64 result = U_SUCCESS(status) ? qint64(std::llround(utc)) : local - offsetAt(local);
        slot = { local, result };
        return result;
    }
};

Calendar::Calendar(std::shared_ptr<Impl> impl)
    : d(std::move(impl))
{ }

static std::shared_ptr<Calendar::Impl> makeImpl(icu::TimeZone *zone);

Calendar Calendar::current()
{
    // Rebuilding per call keeps a time-zone change visible at the next rule;
    // the zone itself is cached per identifier to keep that cheap.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    std::string utf8;
    id.toUTF8String(utf8);
    static QHash<QString, std::shared_ptr<Impl>> cache;
    const QString key = QString::fromStdString(utf8);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, makeImpl(zone.release()));
    return Calendar(it.value());
}

Calendar Calendar::forZone(const QString &ianaZoneId)
{
    const std::string utf8 = ianaZoneId.toStdString();
    return Calendar(makeImpl(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(utf8))));
}

std::shared_ptr<Calendar::Impl> makeImpl(icu::TimeZone *zone)
{
    auto impl = std::make_shared<Calendar::Impl>();
    impl->zone.reset(zone);
    UErrorCode status = U_ZERO_ERROR;
    impl->calendar.reset(new icu::GregorianCalendar(*zone, status));
    // The ICU calendar proleptic from the start keeps pre-1582 dates on the same
    // arithmetic as QDate.
    static_cast<icu::GregorianCalendar *>(impl->calendar.get())->setGregorianChange(-1e300, status);
    impl->calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    impl->calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    icu::UnicodeString id;
    zone->getID(id);
    std::string utf8;
    id.toUTF8String(utf8);
    impl->zoneId = QString::fromStdString(utf8);
    return impl;
}

QString Calendar::zoneId() const
{
    return d->zoneId;
}

QDate Calendar::localDate(const QDateTime &instant) const
{
    const qint64 local = d->localMs(instant.toMSecsSinceEpoch());
    return QDate::fromJulianDay(floorDiv(local, msPerDay) + 2440588);
}

QDateTime Calendar::instantOf(const QDate &date, int hour, int minute, int second) const
{
    const qint64 local = (date.toJulianDay() - 2440588) * msPerDay + qint64(hour) * 3'600'000
        + qint64(minute) * 60'000 + qint64(second) * 1000;
    return QDateTime::fromMSecsSinceEpoch(d->resolve(local), Qt::UTC);
}

QDateTime Calendar::startOfDay(const QDateTime &instant) const
{
    return instantOf(localDate(instant), 0, 0, 0);
}

QDateTime Calendar::addingDays(const QDateTime &instant, int days) const
{
    const qint64 local = d->localMs(instant.toMSecsSinceEpoch()) + qint64(days) * msPerDay;
    return QDateTime::fromMSecsSinceEpoch(d->resolve(local), Qt::UTC);
}

QDateTime Calendar::nextDayStart(const QDateTime &dayStart) const
{
    const QDateTime next = instantOf(localDate(dayStart).addDays(1), 0, 0, 0);
    if (!next.isValid() || next <= dayStart)
        return dayStart.addSecs(86400);
    return next;
}

QDateTime Calendar::dateAt(const QDateTime &day, int hour, int minute, int second) const
{
    return instantOf(localDate(day), hour, minute, second);
}

int Calendar::hour(const QDateTime &instant) const
{
    const qint64 local = d->localMs(instant.toMSecsSinceEpoch());
    return int((local - floorDiv(local, msPerDay) * msPerDay) / 3'600'000);
}

int Calendar::minute(const QDateTime &instant) const
{
    const qint64 local = d->localMs(instant.toMSecsSinceEpoch());
    return int((local - floorDiv(local, msPerDay) * msPerDay) / 60'000 % 60);
}

int Calendar::second(const QDateTime &instant) const
{
    const qint64 local = d->localMs(instant.toMSecsSinceEpoch());
    return int((local - floorDiv(local, msPerDay) * msPerDay) / 1000 % 60);
}

int Calendar::weekday(const QDateTime &instant) const
{
    // QDate: 1 = Monday ... 7 = Sunday.
    return localDate(instant).dayOfWeek() % 7 + 1;
}

qint64 Calendar::dayOrdinalInEra(const QDateTime &instant) const
{
    // Counted as the usual Gregorian calendar counts, with Julian dates before
    // October 1582, so day numbers agree with what users' other tools say:
    // 1 January of year 1 (Julian) is Julian day 1721424.
    return localDate(instant).toJulianDay() - 1721424 + 1;
}
