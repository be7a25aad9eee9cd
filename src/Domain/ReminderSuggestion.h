#pragma once

#include <QString>

#include <optional>

// What the language model proposes for a new reminder from its title.
struct ReminderSuggestion
{
    // One short sentence, already trimmed and cleaned of dash punctuation.
    QString note;
    // One of 15, 20, 30, 45, 60, 90, 120, 240, 480.
    int intervalMinutes = 60;
    // None, or one of 15, 30, 60, 120, 300.
    std::optional<int> durationSeconds;
    // Stepping away from the desk counts as doing it.
    bool isBreak = false;

    friend bool operator==(const ReminderSuggestion &, const ReminderSuggestion &) = default;

    // The one line the editor shows for a suggestion: "Every 1 h 30 min ·
    // 30s break · Roll your neck.", leaving out the break without a timer and
    // the note when it is blank.
    QString summary() const;
};
