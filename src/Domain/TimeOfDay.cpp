#include "Domain/TimeOfDay.h"

#include "Domain/JsonNumbers.h"
#include "Domain/Calendar.h"
#include "Domain/TimeText.h"

#include <QHashFunctions>

QDateTime TimeOfDay::dateOn(const QDateTime &day, const Calendar &calendar) const
{
    // Hours and minutes far outside a day never come from stored data; clamp
    // them so the wall-time arithmetic cannot overflow.
    const int h = std::clamp(hour, -1'000'000, 1'000'000);
    const int m = std::clamp(minute, -1'000'000, 1'000'000);
    const QDateTime placed = calendar.dateAt(day, h, m);
    if (placed.isValid())
        return placed;
    return day.addSecs(qint64(h) * 3600 + qint64(m) * 60);
}

TimeOfDay TimeOfDay::fromDate(const QDateTime &date, const Calendar &calendar)
{
    return { calendar.hour(date), calendar.minute(date) };
}

QString TimeOfDay::formatted(const QLocale &locale) const
{
    return TimeText::of(*this, locale);
}

QJsonObject TimeOfDay::toJson() const
{
    return { { QStringLiteral("hour"), hour }, { QStringLiteral("minute"), minute } };
}

std::optional<TimeOfDay> TimeOfDay::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto hour = jsonInteger(object.value(QStringLiteral("hour")));
    const auto minute = jsonInteger(object.value(QStringLiteral("minute")));
    if (!hour || !minute)
        return std::nullopt;
    return TimeOfDay { *hour, *minute };
}

size_t qHash(const TimeOfDay &time, size_t seed) noexcept
{
    return qHashMulti(seed, time.hour, time.minute);
}
