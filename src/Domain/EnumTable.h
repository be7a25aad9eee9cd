#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

// An enum's cases with the raw value each one is stored or exchanged as, in
// listing order. Each pair is written once, here, and read both ways, so a
// new case cannot be added to one direction and forgotten in the other. Raw
// values are Latin-1 texts (compared exactly: case-sensitive, untrimmed) or
// whole numbers.
template<typename Enum, typename Raw, std::size_t N> class EnumTable
{
    static_assert(std::is_enum_v<Enum>);
    static_assert(std::is_same_v<Raw, const char *> || std::is_integral_v<Raw>);

public:
    using Entry = std::pair<Enum, Raw>;
    static constexpr bool isText = std::is_same_v<Raw, const char *>;
    using RawValue = std::conditional_t<isText, QString, Raw>;
    using RawArgument = std::conditional_t<isText, const QString &, qint64>;

    constexpr explicit EnumTable(const Entry (&entries)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            m_entries[i] = entries[i];
    }

    // Every case, in listing order.
    QList<Enum> all() const
    {
        QList<Enum> cases;
        cases.reserve(qsizetype(N));
        for (const Entry &entry : m_entries)
            cases.append(entry.first);
        return cases;
    }

    // The case's raw value; a value that names no case (a cast number) has an
    // empty text or zero.
    RawValue raw(Enum value) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.first == value)
                return toRawValue(entry.second);
        }
        return RawValue {};
    }

    // The case whose raw value is exactly `raw`; anything else is no case.
    std::optional<Enum> fromRaw(RawArgument raw) const
    {
        for (const Entry &entry : m_entries) {
            if (matches(entry.second, raw))
                return entry.first;
        }
        return std::nullopt;
    }

private:
    static RawValue toRawValue(Raw raw)
    {
        if constexpr (isText)
            return QString::fromLatin1(raw);
        else
            return raw;
    }

    static bool matches(Raw stored, RawArgument raw)
    {
        if constexpr (isText)
            return raw == QLatin1String(stored);
        else
            return qint64(stored) == raw;
    }

    std::array<Entry, N> m_entries {};
};

// The table of an enum whose cases are stored as texts:
//     constexpr auto names = enumTexts<Kind>({ { Kind::A, "a" }, { Kind::B, "b" } });
template<typename Enum, std::size_t N>
constexpr EnumTable<Enum, const char *, N> enumTexts(const std::pair<Enum, const char *> (&entries)[N])
{
    return EnumTable<Enum, const char *, N>(entries);
}

// The table of an enum whose cases are stored as whole numbers.
template<typename Enum, std::size_t N>
constexpr EnumTable<Enum, int, N> enumNumbers(const std::pair<Enum, int> (&entries)[N])
{
    return EnumTable<Enum, int, N>(entries);
}
