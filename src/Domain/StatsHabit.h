#pragma once

#include "Domain/ReminderKind.h"
#include "Domain/StatsTally.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

// One reminder's record within a range. The history of deleted reminders with
// one exact title and kind is merged into a single habit.
struct StatsHabit
{
    struct Key
    {
        // Set for a reminder that still exists; then title and kind are unused.
        std::optional<qint64> reminderId;
        QString deletedTitle;
        ReminderKind deletedKind = ReminderKind::Work;

        static Key reminder(qint64 id) { return { id, {}, ReminderKind::Work }; }
        static Key deleted(const QString &title, ReminderKind kind) { return { std::nullopt, title, kind }; }
        bool isDeleted() const { return !reminderId; }

        friend bool operator==(const Key &, const Key &) = default;
    };

    Key id;
    // Title and kind of the first record counted for this key.
    QString title;
    ReminderKind kind = ReminderKind::Work;
    StatsTally tally;
    // Start hour (0 to 23) of the two-hour window holding most of the misses.
    std::optional<int> mostlyMissedHour;

    friend bool operator==(const StatsHabit &, const StatsHabit &) = default;
};

inline size_t qHash(const StatsHabit::Key &key, size_t seed = 0)
{
    if (key.reminderId)
        return qHashMulti(seed, true, *key.reminderId);
    return qHashMulti(seed, false, key.deletedTitle, int(key.deletedKind));
}
