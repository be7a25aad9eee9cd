#pragma once

#include "Domain/ReminderKind.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// The closed lists the model picks from. Each choice string is offered and
// read back exactly as written here (case, spacing and backquotes count).
enum class GeneratedInterval {
    Every15Minutes,
    Every20Minutes,
    Every30Minutes,
    Every45Minutes,
    EveryHour,
    Every90Minutes,
    Every2Hours,
    Every4Hours,
    OncePerDay,
};
enum class GeneratedCustomInterval { Every30Minutes, EveryHour, Every2Hours, Every4Hours, OncePerDay };
enum class GeneratedBreakLength { None, Seconds15, Seconds30, OneMinute, TwoMinutes, FiveMinutes };
// The private choice is the word between backquotes, as the model is offered it.
enum class GeneratedKind { Work, Private };

// A value read from the model's answer, or why it could not be read.
template<typename T> struct GeneratedParse
{
    std::optional<T> value;
    QString error;

    static GeneratedParse failure(QString why) { return { std::nullopt, std::move(why) }; }
};

template<typename E> struct GeneratedChoice
{
    struct Entry
    {
        E value;
        const char *text;
        // Minutes, seconds or nothing (-1), by list.
        int amount;
    };
};

namespace GeneratedChoices {

// The choice strings of E in their order.
template<typename E> QStringList strings();
template<typename E> QString string(E value);
// The first choice equal to the JSON string; a value of another type or an
// unknown string fails with "Unexpected value \"x\" for GeneratedKind".
template<typename E> GeneratedParse<E> parse(const QJsonValue &json);

int minutes(GeneratedInterval interval);
int minutes(GeneratedCustomInterval interval);
// Nothing for GeneratedBreakLength::None.
std::optional<int> seconds(GeneratedBreakLength breakLength);
ReminderKind reminderKind(GeneratedKind kind);

} // namespace GeneratedChoices
