#pragma once

#include "Domain/ExerciseAnimation.h"
#include "Domain/Presence.h"
#include "Domain/ReminderKind.h"
#include "Services/FocusAlertPresenting.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// The alert on screen and the alerts waiting behind it. It shows and records
// nothing: operations that take entries out for good return them so that the
// controller can record them or hand them back. It never promotes a waiting
// entry on its own.
class AlertQueue
{
public:
    // Waiting longer than this behind the alert on screen makes an alert stale.
    static constexpr qint64 staleAfterMs = 300'000;

    struct Source
    {
        enum class Kind { Reminder, Focus, Sample };

        Kind kind = Kind::Sample;
        qint64 reminderId = 0; // Reminder only
        FocusAlert focus; // Focus only

        static Source reminder(qint64 id) { return { Kind::Reminder, id, {} }; }
        static Source focusAlert(const FocusAlert &alert) { return { Kind::Focus, 0, alert }; }
        static Source sample() { return {}; }

        bool isReminder() const { return kind == Kind::Reminder; }
        bool isFocus() const { return kind == Kind::Focus; }
        // Same reminder, or both focus alerts whatever they say, or both samples:
        // the queue holds at most one entry per matching source.
        bool matches(const Source &other) const
        {
            return kind == other.kind && (kind != Kind::Reminder || reminderId == other.reminderId);
        }

        friend bool operator==(const Source &, const Source &) = default;
    };

    struct Entry
    {
        QUuid id;
        Source source;
        QString title;
        // Copied with the title, so that an answer can be recorded even when
        // the reminder cannot be read back.
        ReminderKind kind = ReminderKind::Work;
        QString details;
        QDateTime fireDate;
        std::optional<int> durationSeconds;
        std::optional<QDateTime> breakEndsAt; // set while its timed break runs
        QDateTime waitingSince;
        bool skipsWhenAway = false;
        std::optional<QDateTime> missedAt;
        std::optional<KeptReason> keptReason;
        QString systemImage;
        std::optional<ExerciseAnimation> animation;

        static Entry focus(const FocusAlert &alert, const QDateTime &fireDate);

        // Why the alert comes late, if it says so.
        std::optional<QString> notice() const;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    std::optional<Entry> current;
    QList<Entry> waiting;

    bool isEmpty() const { return !current && waiting.isEmpty(); }
    bool isBreakRunning() const { return current && current->breakEndsAt.has_value(); }

    // Queues the entries in order; returns those dropped, in the order dropped.
    QList<Entry> enqueue(const QList<Entry> &entries);
    QList<Entry> removeStale(const QDateTime &now);
    void restartWaiting(const QDateTime &now);
    QList<Entry> removeAll();
    // True when the current entry went.
    bool remove(const QSet<qint64> &reminderIds);
    bool removeFocusAlerts();
    // True when the current entry changed. The current entry keeps its figure
    // and, while its break runs, its break length.
    bool update(qint64 reminderId, const QString &title, const QString &details,
        std::optional<int> durationSeconds, const QString &systemImage,
        std::optional<ExerciseAnimation> animation);
};
