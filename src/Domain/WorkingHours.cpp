#include "Domain/WorkingHours.h"

#include "Domain/JsonNumbers.h"
#include "Domain/Calendar.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

QSet<int> WorkingHours::mondayToFriday()
{
    QSet<int> days;
    for (int day = 2; day <= 6; ++day)
        days.insert(day);
    return days;
}

bool WorkingHours::contains(const QDateTime &moment, const Calendar &calendar) const
{
    if (!workdays.contains(calendar.weekday(moment)))
        return false;
    const QDateTime dayStart = calendar.startOfDay(moment);
    return start.dateOn(dayStart, calendar) <= moment && moment < end.dateOn(dayStart, calendar);
}

QJsonObject WorkingHours::toJson() const
{
    QList<int> days(workdays.begin(), workdays.end());
    std::sort(days.begin(), days.end());
    QJsonArray array;
    for (int day : days)
        array.append(day);
    return { { QStringLiteral("start"), start.toJson() }, { QStringLiteral("end"), end.toJson() },
        { QStringLiteral("workdays"), array } };
}

QByteArray WorkingHours::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<WorkingHours> WorkingHours::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto start = TimeOfDay::fromJson(object.value(QStringLiteral("start")));
    const auto end = TimeOfDay::fromJson(object.value(QStringLiteral("end")));
    const QJsonValue days = object.value(QStringLiteral("workdays"));
    if (!start || !end || !days.isArray())
        return std::nullopt;
    WorkingHours hours { *start, *end, {} };
    for (const QJsonValue &day : days.toArray()) {
        const auto number = jsonInteger(day);
        if (!number)
            return std::nullopt;
        hours.workdays.insert(*number);
    }
    return hours;
}

std::optional<WorkingHours> WorkingHours::fromJsonBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

bool ReminderWindow::isOpen(const QDateTime &moment, const Calendar &calendar) const
{
    const bool inside = hours.contains(moment, calendar);
    return side == Side::WorkingHours ? inside : !inside;
}

std::optional<QDateTime> ReminderWindow::nextOpening(const QDateTime &moment, const Calendar &calendar) const
{
    if (isOpen(moment, calendar))
        return moment;
    const QDateTime dayStart = calendar.startOfDay(moment);
    if (side == Side::OutsideWorkingHours)
        return hours.end.dateOn(dayStart, calendar);
    // Eight days, today included, so that a single workday a week is still
    // found when today's hours are over.
    for (int offset = 0; offset <= 7; ++offset) {
        const QDateTime day = calendar.addingDays(dayStart, offset);
        if (!day.isValid())
            continue;
        const QDateTime opening = hours.start.dateOn(day, calendar);
        if (opening >= moment && hours.contains(opening, calendar))
            return opening;
    }
    return std::nullopt;
}
