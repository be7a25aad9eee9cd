#include "Persistence/LegacyReminderImport.h"

#include "Domain/Reminder.h"
#include "Persistence/LegacyDefaults.h"
#include "Persistence/ModelContext.h"

#include <QCryptographicHash>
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

// An absent member is fine; one of the wrong type spoils its entry.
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

// Why an element cannot be an entry, or nothing when `entry` holds it.
std::optional<QString> readEntry(const QJsonValue &element, LegacyReminder *entry)
{
    if (!element.isObject())
        return QStringLiteral("not an object");
    const QJsonObject object = element.toObject();
    const QJsonValue title = object.value(QLatin1String("title"));
    const QJsonValue description = object.value(QLatin1String("description"));
    const QJsonValue time = object.value(QLatin1String("time"));
    const QJsonValue isOn = object.value(QLatin1String("isOn"));
    const std::optional<qint64> interval = wholeNumber(object.value(QLatin1String("repeatEveryNMinutes")));
    if (!title.isString())
        return QStringLiteral("\"title\" is missing or not a text");
    if (!description.isString())
        return QStringLiteral("\"description\" is missing or not a text");
    if (!time.isObject())
        return QStringLiteral("\"time\" is missing or not an object");
    if (!isOn.isBool())
        return QStringLiteral("\"isOn\" is missing or not true or false");
    if (!interval)
        return QStringLiteral("\"repeatEveryNMinutes\" is missing or not a whole number");
    entry->title = title.toString();
    entry->description = description.toString();
    entry->isOn = isOn.toBool();
    entry->repeatEveryNMinutes = *interval;
    if (!optionalWholeNumber(time.toObject(), QStringLiteral("hour"), &entry->hour))
        return QStringLiteral("\"time\" has an \"hour\" that is not a whole number");
    if (!optionalWholeNumber(time.toObject(), QStringLiteral("minute"), &entry->minute))
        return QStringLiteral("\"time\" has a \"minute\" that is not a whole number");
    return std::nullopt;
}

// An element as the log shows it: its JSON, cut short.
QString shown(const QJsonValue &element)
{
    const QString text = QString::fromUtf8(
        QJsonDocument(QJsonArray { element }).toJson(QJsonDocument::Compact).chopped(1).sliced(1));
    return text.size() > 300 ? text.left(300) + QStringLiteral("…") : text;
}

} // namespace

void run(ModelContext &context, LegacyDefaults &defaults, const QDateTime &now)
{
    const std::optional<QByteArray> data = defaults.data(key);
    if (!data)
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcStore).noquote() << "the old reminder list cannot be read ("
                                     << (error.error != QJsonParseError::NoError
                                                ? error.errorString()
                                                : QStringLiteral("not a list"))
                                     << "); it stays in the settings untouched";
        return;
    }
    // The settings may refuse to be written (a read-only folder), and the
    // list would then be found again by every launch: the store itself
    // remembers, in the commit that brings the reminders, which list it took
    // in, and a launch that finds the same list only tries the settings again.
    const QString fingerprint
        = QString::fromLatin1(QCryptographicHash::hash(*data, QCryptographicHash::Sha256).toHex());
    bool markRead = false;
    const std::optional<QString> mark = context.storeMark(markKey, &markRead);
    if (!markRead) {
        qCWarning(lcStore).noquote() << "can't tell whether the old reminder list was imported ("
                                     << context.lastError() << "); it stays for the next launch";
        return;
    }
    const bool importedBefore = mark == fingerprint;
    const QJsonArray list = document.array();
    QJsonArray skipped;
    qint64 position = 0;
    for (qsizetype index = 0; index < list.size(); ++index) {
        const QJsonValue element = list.at(index);
        LegacyReminder entry;
        if (const std::optional<QString> why = readEntry(element, &entry)) {
            if (!importedBefore)
                qCWarning(lcStore).noquote() << "old reminder" << index + 1 << "of" << list.size()
                                             << "skipped:" << *why << "-" << shown(element);
            skipped.append(element);
            continue;
        }
        if (importedBefore)
            continue;
        // Reminder bounds the interval, so however large the old value was,
        // no schedule computes with it.
        auto reminder = std::make_unique<Reminder>(ReminderKind::Work, entry.title, entry.description,
            TimeOfDay { withinClock(entry.hour, 23).value_or(9), withinClock(entry.minute, 59).value_or(0) },
            entry.repeatEveryNMinutes, std::nullopt, entry.isOn, now.addSecs(position++));
        context.insert(std::move(reminder));
    }
    if (skipped.size() == list.size() && !list.isEmpty())
        return; // nothing to bring over: the list stays as it was
    if (!importedBefore) {
        context.setStoreMark(markKey, fingerprint);
        if (!context.save()) {
            context.rollback(); // nothing half-imported stays; the key waits for the next launch
            qCWarning(lcStore).noquote()
                << "the old reminder list could not be saved into the store:" << context.lastError()
                << "- it stays for the next launch";
            return;
        }
    }
    // Only what could not be read stays, so nothing is imported twice.
    const bool written = skipped.isEmpty()
        ? defaults.remove(key)
        : defaults.setData(key, QJsonDocument(skipped).toJson(QJsonDocument::Compact));
    if (!written)
        qCWarning(lcStore).noquote() << "the old reminder list is in the store, but the settings could not"
                                     << "be changed to say so; the store's own mark keeps it from being"
                                     << "imported again";
    else if (!skipped.isEmpty() && !importedBefore)
        qCWarning(lcStore).noquote() << "imported" << position << "old reminders;" << skipped.size()
                                     << "that could not be read stay in the settings under" << key;
}

} // namespace LegacyReminderImport
