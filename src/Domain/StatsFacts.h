#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

// The few facts about the user's progress that the language model may put
// into words. Equal facts make equal keys, so a sentence written for them can
// be kept and reused.
struct StatsFacts
{
    // "today", "the last 7 days", "the last 30 days".
    QString rangeText;
    // "all reminders", "Work reminders", "Private reminders".
    QString scope;
    int done = 0;
    int missed = 0;
    int streak = 0;
    int bestStreak = 0;
    // "Drink water (80%)"; the least kept may name its mostly missed hours.
    std::optional<QString> mostKept;
    std::optional<QString> leastKept;

    friend bool operator==(const StatsFacts &, const StatsFacts &) = default;

    // The facts as the plain-text lines the model reads.
    QString prompt() const;
    // done of total as a whole percentage, halves rounded up: "67%", "13%";
    // a total of zero gives "0%".
    static QString percent(int done, int total);
};

size_t qHash(const StatsFacts &facts, size_t seed = 0);
