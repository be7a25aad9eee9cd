#include "Domain/DailyGoal.h"

#include "Domain/Calendar.h"

#include <QJsonDocument>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

// Stored dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceEpochMs = 978307200000;
// Keeps the conversion to milliseconds far from overflowing: ±100 000 years.
constexpr double maxReferenceSeconds = 100000.0 * 366 * 86400;

QString cutToCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int kept = 0;
    while (kept < count && finder.toNextBoundary() != -1)
        ++kept;
    if (kept < count)
        return text;
    return text.left(finder.position());
}

} // namespace

std::optional<DailyGoal> DailyGoal::fromTyped(
    const QString &typed, const QDateTime &now, const Calendar &calendar)
{
    const QString text = cutToCharacters(typed.trimmed(), maxLength);
    if (text.isEmpty())
        return std::nullopt;
    return DailyGoal { text, calendar.startOfDay(now), false };
}

bool DailyGoal::isFor(const QDateTime &now, const Calendar &calendar) const
{
    return calendar.localDate(day) == calendar.localDate(now);
}

QJsonObject DailyGoal::toJson() const
{
    const double seconds = double(day.toMSecsSinceEpoch() - referenceEpochMs) / 1000.0;
    return { { QStringLiteral("text"), text }, { QStringLiteral("day"), seconds },
        { QStringLiteral("isDone"), isDone } };
}

QByteArray DailyGoal::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<DailyGoal> DailyGoal::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue text = object.value(QStringLiteral("text"));
    const QJsonValue day = object.value(QStringLiteral("day"));
    const QJsonValue isDone = object.value(QStringLiteral("isDone"));
    if (!text.isString() || !day.isDouble() || !isDone.isBool())
        return std::nullopt;
    const double seconds = day.toDouble();
    if (!std::isfinite(seconds) || std::abs(seconds) > maxReferenceSeconds)
        return std::nullopt;
    const qint64 ms = referenceEpochMs + qint64(std::llround(seconds * 1000.0));
    return DailyGoal { text.toString(), QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), isDone.toBool() };
}

std::optional<DailyGoal> DailyGoal::fromJsonBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}
