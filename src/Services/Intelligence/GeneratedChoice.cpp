/*
 * Ties each enum the model chooses from to the exact text it is offered and to a number, using one
 * static table per enum. strings() lists the texts in table order for schemas, parse() finds an
 * entry by text, and entry() finds one by value for string(), minutes() and seconds(). The
 * templates are defined here and instantiated explicitly for the four enums only.
 */
#include "Services/Intelligence/GeneratedChoice.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QJsonArray>

namespace {

// The primary template is left undefined, so using an enum that has no specialization below fails
// to compile.
template<typename E> struct Table;

template<> struct Table<GeneratedInterval>
{
    static constexpr const char *name = "GeneratedInterval";
    using E = GeneratedInterval;
    // Entry order is the order strings() offers to the model; amounts here are minutes, e.g.
    // Every90Minutes gives 90.
    static constexpr GeneratedChoice<E>::Entry entries[] = {
        { E::Every15Minutes, "every15Minutes", 15 },
        { E::Every20Minutes, "every20Minutes", 20 },
        { E::Every30Minutes, "every30Minutes", 30 },
        { E::Every45Minutes, "every45Minutes", 45 },
        { E::EveryHour, "everyHour", 60 },
        { E::Every90Minutes, "every90Minutes", 90 },
        { E::Every2Hours, "every2Hours", 120 },
        { E::Every4Hours, "every4Hours", 240 },
        { E::OncePerDay, "oncePerDay", 480 },
    };
};

template<> struct Table<GeneratedCustomInterval>
{
    static constexpr const char *name = "GeneratedCustomInterval";
    using E = GeneratedCustomInterval;
    static constexpr GeneratedChoice<E>::Entry entries[] = {
        { E::Every30Minutes, "every30Minutes", 30 },
        { E::EveryHour, "everyHour", 60 },
        { E::Every2Hours, "every2Hours", 120 },
        { E::Every4Hours, "every4Hours", 240 },
        { E::OncePerDay, "oncePerDay", 480 },
    };
};

template<> struct Table<GeneratedBreakLength>
{
    static constexpr const char *name = "GeneratedBreakLength";
    using E = GeneratedBreakLength;
    // Amounts here are seconds; None holds -1, which seconds() never returns.
    static constexpr GeneratedChoice<E>::Entry entries[] = {
        { E::None, "none", -1 },
        { E::Seconds15, "seconds15", 15 },
        { E::Seconds30, "seconds30", 30 },
        { E::OneMinute, "oneMinute", 60 },
        { E::TwoMinutes, "twoMinutes", 120 },
        { E::FiveMinutes, "fiveMinutes", 300 },
    };
};

template<> struct Table<GeneratedKind>
{
    static constexpr const char *name = "GeneratedKind";
    using E = GeneratedKind;
    // Kind entries carry no amount; the text is compared exactly, so the private entry matches
    // only with its backquotes.
    static constexpr GeneratedChoice<E>::Entry entries[] = {
        { E::Work, "work", -1 },
        { E::Private, "`private`", -1 },
    };
};

// Linear scan by value; a value not found in the table falls back to the first entry.
template<typename E> const typename GeneratedChoice<E>::Entry &entry(E value)
{
    for (const auto &e : Table<E>::entries)
        if (e.value == value)
            return e;
    return Table<E>::entries[0];
}

} // namespace

namespace GeneratedChoices {

template<typename E> QStringList strings()
{
    QStringList result;
    for (const auto &e : Table<E>::entries)
        result << QString::fromUtf8(e.text);
    return result;
}

template<typename E> QString string(E value)
{
    return QString::fromUtf8(entry(value).text);
}

template<typename E> GeneratedParse<E> parse(const QJsonValue &json)
{
    const auto unexpected = [](const QString &shown) {
        return GeneratedParse<E>::failure(
            QStringLiteral("Unexpected value \"%1\" for %2").arg(shown, QLatin1String(Table<E>::name)));
    };
    if (!json.isString()) {
        // Not a string at all: show it as the JSON it was.
        const QByteArray text = QJsonDocument(QJsonArray { json }).toJson(QJsonDocument::Compact);
        return unexpected(QString::fromUtf8(text.mid(1, text.size() - 2)));
    }
    const QString text = json.toString();
    // The comparison is exact and case-sensitive: "Work" fails for GeneratedKind, and only "work"
    // matches.
    for (const auto &e : Table<E>::entries)
        if (text == QLatin1String(e.text))
            return { e.value, {} };
    return unexpected(text);
}

// Other files can link only these instantiations; a new enum needs a Table specialization and its
// own lines here.
template QStringList strings<GeneratedInterval>();
template QStringList strings<GeneratedCustomInterval>();
template QStringList strings<GeneratedBreakLength>();
template QStringList strings<GeneratedKind>();
template QString string<GeneratedInterval>(GeneratedInterval);
template QString string<GeneratedCustomInterval>(GeneratedCustomInterval);
template QString string<GeneratedBreakLength>(GeneratedBreakLength);
template QString string<GeneratedKind>(GeneratedKind);
template GeneratedParse<GeneratedInterval> parse<GeneratedInterval>(const QJsonValue &);
template GeneratedParse<GeneratedCustomInterval> parse<GeneratedCustomInterval>(const QJsonValue &);
template GeneratedParse<GeneratedBreakLength> parse<GeneratedBreakLength>(const QJsonValue &);
template GeneratedParse<GeneratedKind> parse<GeneratedKind>(const QJsonValue &);

int minutes(GeneratedInterval interval)
{
    return entry(interval).amount;
}

int minutes(GeneratedCustomInterval interval)
{
    return entry(interval).amount;
}

std::optional<int> seconds(GeneratedBreakLength breakLength)
{
    // None is caught before the lookup, so its -1 amount never escapes.
    if (breakLength == GeneratedBreakLength::None)
        return std::nullopt;
    return entry(breakLength).amount;
}

ReminderKind reminderKind(GeneratedKind kind)
{
    // Every value other than Private maps to Work.
    return kind == GeneratedKind::Private ? ReminderKind::Private : ReminderKind::Work;
}

} // namespace GeneratedChoices
