#include "Persistence/LegacyReminderImport.h"

#include "Domain/Reminder.h"
#include "Persistence/LegacyDefaults.h"
#include "Persistence/ModelContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cmath>
#include <limits>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace LegacyReminderImport {

namespace {

struct LegacyReminder
{
    QString title;
    QString description;
    std::optional<qint64> hour;
    std::optional<qint64> minute;
    bool isOn = false;
    qint64 repeatEveryNMinutes = 0;
};

// A whole JSON number, as the old list wrote its integers; one beyond 64
// bits is capped at the nearest end (a double rounds 2^63 - 1 up to 2^63,
// so the old list's largest values land here).
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number))
        return std::nullopt;
    if (number >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (number < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return value.toInteger(qint64(number));
}

// An absent member is fine; one of the wrong type spoils the whole list.
bool optionalWholeNumber(const QJsonObject &object, const QString &key, std::optional<qint64> *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    *out = wholeNumber(value);
    return out->has_value();
}

// An hour or minute outside the clock would never fire (or fire days late):
// it reads as a missing one.
std::optional<int> withinClock(const std::optional<qint64> &value, int last)
{
    if (!value || *value < 0 || *value > last)
        return std::nullopt;
    return int(*value);
}

std::optional<QList<LegacyReminder>> decode(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<LegacyReminder> list;
    for (const QJsonValue &element : document.array()) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject object = element.toObject();
        const QJsonValue title = object.value(QLatin1String("title"));
        const QJsonValue description = object.value(QLatin1String("description"));
        const QJsonValue time = object.value(QLatin1String("time"));
        const QJsonValue isOn = object.value(QLatin1String("isOn"));
        const std::optional<qint64> interval
            = wholeNumber(object.value(QLatin1String("repeatEveryNMinutes")));
        if (!title.isString() || !description.isString() || !time.isObject() || !isOn.isBool() || !interval)
            return std::nullopt;
        LegacyReminder entry;
        entry.title = title.toString();
        entry.description = description.toString();
        entry.isOn = isOn.toBool();
        entry.repeatEveryNMinutes = *interval;
        if (!optionalWholeNumber(time.toObject(), QStringLiteral("hour"), &entry.hour)
            || !optionalWholeNumber(time.toObject(), QStringLiteral("minute"), &entry.minute))
            return std::nullopt;
        list.append(entry);
    }
    return list;
}

} // namespace

void run(ModelContext &context, LegacyDefaults &defaults, const QDateTime &now)
{
    const std::optional<QByteArray> data = defaults.data(key);
    if (!data)
        return;
    const std::optional<QList<LegacyReminder>> list = decode(*data);
    if (!list)
        return;
    if (list->size() > maximumReminders)
        qCWarning(lcStore).noquote() << "the old reminder list holds" << list->size()
                                     << "entries; importing the first" << maximumReminders
                                     << "and leaving out" << list->size() - maximumReminders;
    qint64 position = 0;
    for (const LegacyReminder &entry : list->first(std::min<qsizetype>(list->size(), maximumReminders))) {
        // Reminder bounds the interval, so however large the old value was,
        // no schedule computes with it.
        auto reminder = std::make_unique<Reminder>(ReminderKind::Work, entry.title, entry.description,
            TimeOfDay { withinClock(entry.hour, 23).value_or(9), withinClock(entry.minute, 59).value_or(0) },
            entry.repeatEveryNMinutes, std::nullopt, entry.isOn, now.addSecs(position++));
        context.insert(std::move(reminder));
    }
    if (context.save())
        defaults.remove(key);
    else
        context.rollback(); // nothing half-imported stays; the key waits for the next launch
}

} // namespace LegacyReminderImport
