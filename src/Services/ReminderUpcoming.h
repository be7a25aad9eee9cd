#pragma once

#include "Domain/ExerciseAnimation.h"
#include "Domain/Presence.h"
#include "Domain/ReminderKind.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One reminder in a due alert, as the scheduler hands it to its presenter and
// as alerts come back to it to be held.
struct ReminderUpcomingItem
{
    qint64 id = 0; // the stored reminder's id
    QString title; // display title when the item was built
    ReminderKind kind = ReminderKind::Work;
    QString details; // display details
    std::optional<int> durationSeconds; // the timed break, if any
    bool skipsWhenAway = false;
    std::optional<QDateTime> missedAt; // first due time, once held
    std::optional<KeptReason> keptReason; // weightiest hold reason, once held
    QString systemImage;
    std::optional<ExerciseAnimation> animation;

    friend bool operator==(const ReminderUpcomingItem &, const ReminderUpcomingItem &) = default;
};

// The reminders due together and when.
struct ReminderUpcoming
{
    using Item = ReminderUpcomingItem;

    QList<Item> items;
    QDateTime fireDate;

    // Item titles joined with " · ".
    QString title() const
    {
        QStringList titles;
        for (const Item &item : items)
            titles.append(item.title);
        return titles.join(QStringLiteral(" \u00B7 "));
    }

    friend bool operator==(const ReminderUpcoming &, const ReminderUpcoming &) = default;
};

// Where the scheduler shows and withdraws reminder alerts (the notch alert
// controller). Called on the main thread only.
class ReminderAlertPresenting
{
public:
    virtual ~ReminderAlertPresenting() = default;
    // Shows one alert per item, due at the upcoming's fire date.
    virtual void present(const ReminderUpcoming &upcoming) = 0;
    // Withdraws every waiting or showing reminder alert.
    virtual void dismissAll() = 0;
};
