#include "Domain/FocusPlan.h"

#include "Domain/JsonNumbers.h"

#include <QHashFunctions>
#include <QJsonDocument>

#include <algorithm>

bool FocusPlan::isSane() const
{
    return focusMinutes >= 1 && focusMinutes <= maxMinutes && breakMinutes >= 1 && breakMinutes <= maxMinutes;
}

FocusPlan FocusPlan::clampedToEditorRanges() const
{
    return { std::clamp(focusMinutes, minFocusMinutes, maxFocusMinutes),
        std::clamp(breakMinutes, minBreakMinutes, maxBreakMinutes), longBreakEvery };
}

QJsonObject FocusPlan::toJson() const
{
    QJsonObject object { { QStringLiteral("focusMinutes"), focusMinutes },
        { QStringLiteral("breakMinutes"), breakMinutes } };
    if (longBreakEvery)
        object.insert(QStringLiteral("longBreakEvery"), *longBreakEvery);
    return object;
}

QByteArray FocusPlan::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<FocusPlan> FocusPlan::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto focus = jsonInteger(object.value(QStringLiteral("focusMinutes")));
    const auto pause = jsonInteger(object.value(QStringLiteral("breakMinutes")));
    if (!focus || !pause)
        return std::nullopt;
    FocusPlan plan { *focus, *pause, std::nullopt };
    const QJsonValue every = object.value(QStringLiteral("longBreakEvery"));
    if (!every.isUndefined() && !every.isNull()) {
        plan.longBreakEvery = jsonInteger(every);
        if (!plan.longBreakEvery)
            return std::nullopt;
    }
    return plan;
}

std::optional<FocusPlan> FocusPlan::fromJsonBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

size_t qHash(const FocusPlan &plan, size_t seed) noexcept
{
    return qHashMulti(seed, plan.focusMinutes, plan.breakMinutes, plan.longBreakEvery.has_value(),
        plan.longBreakEvery.value_or(0));
}
