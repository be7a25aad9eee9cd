#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// The user's choice of focus and break lengths. Set `longBreakEvery` to n and
// every n-th round ends in a long break (a value below 1 counts as 1).
struct FocusPlan
{
    int focusMinutes = 30;
    int breakMinutes = 5;
    std::optional<int> longBreakEvery;

    // The plan used when none is stored: 30 and 5 minutes, no long breaks.
    static FocusPlan standard() { return {}; }

    // Longest phase a stored plan may ask for: a day. Beyond it a per-second
    // countdown (and minutes x 60, tripled for a long break) stops being sane.
    static constexpr int maxMinutes = 24 * 60;
    // Both lengths at least one minute and at most a day.
    bool isSane() const;

    // The plan editor's ranges. A session runs on its plan held within them,
    // so a hand-edited plan cannot make a session endless or negative.
    static constexpr int minFocusMinutes = 5;
    static constexpr int maxFocusMinutes = 120;
    static constexpr int minBreakMinutes = 1;
    static constexpr int maxBreakMinutes = 30;
    FocusPlan clampedToEditorRanges() const;

    friend bool operator==(const FocusPlan &, const FocusPlan &) = default;

    // {"focusMinutes":30,"breakMinutes":5}; "longBreakEvery" only when set.
    QJsonObject toJson() const;
    QByteArray toJsonBytes() const;
    // Both lengths required and whole numbers; "longBreakEvery" missing or null
    // means none; any other type anywhere makes the whole plan unreadable.
    static std::optional<FocusPlan> fromJson(const QJsonValue &value);
    static std::optional<FocusPlan> fromJsonBytes(const QByteArray &bytes);
};

size_t qHash(const FocusPlan &plan, size_t seed = 0) noexcept;
