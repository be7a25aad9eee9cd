#include "Features/NotchAlert/AlertQueue.h"

#include "Domain/TimeText.h"

#include <QCoreApplication>
#include <QLocale>

AlertQueue::Entry AlertQueue::Entry::focus(const FocusAlert &alert, const QDateTime &fireDate)
{
    Entry entry;
    entry.id = QUuid::createUuid();
    entry.source = Source::focusAlert(alert);
    entry.fireDate = fireDate;
    entry.waitingSince = fireDate;
    entry.systemImage = QStringLiteral("bell");
    return entry;
}

std::optional<QString> AlertQueue::Entry::notice() const
{
    if (!keptReason)
        return std::nullopt;
    switch (*keptReason) {
    case KeptReason::Presentation:
        return QCoreApplication::translate("AlertQueue", "Held during your presentation");
    case KeptReason::Call:
        return QCoreApplication::translate("AlertQueue", "Held during your call");
    case KeptReason::Away:
        if (!missedAt)
            return std::nullopt;
        return QCoreApplication::translate("AlertQueue", "Missed at %1 \u00B7 you were away")
            .arg(QLocale().toString(missedAt->toLocalTime().time(), TimeText::hourMinuteFormat(QLocale())));
    case KeptReason::Focus:
        break;
    }
    return std::nullopt;
}

QList<AlertQueue::Entry> AlertQueue::enqueue(const QList<Entry> &entries)
{
    QList<Entry> dropped;
    for (const Entry &entry : entries) {
        if (current && current->source.matches(entry.source)) {
            dropped.append(entry);
            continue;
        }
        for (qsizetype i = 0; i < waiting.size(); ++i) {
            if (waiting[i].source.matches(entry.source)) {
                dropped.append(waiting.takeAt(i));
                break;
            }
        }
        if (entry.source.isFocus())
            waiting.prepend(entry);
        else
            waiting.append(entry);
    }
    return dropped;
}

QList<AlertQueue::Entry> AlertQueue::removeStale(const QDateTime &now)
{
    QList<Entry> stale;
    QList<Entry> kept;
    for (const Entry &entry : std::as_const(waiting)) {
        if (entry.waitingSince.msecsTo(now) > staleAfterMs)
            stale.append(entry);
        else
            kept.append(entry);
    }
    waiting = kept;
    return stale;
}

void AlertQueue::restartWaiting(const QDateTime &now)
{
    for (Entry &entry : waiting)
        entry.waitingSince = now;
}

QList<AlertQueue::Entry> AlertQueue::removeAll()
{
    QList<Entry> removed;
    if (current)
        removed.append(*current);
    removed.append(waiting);
    current.reset();
    waiting.clear();
    return removed;
}

bool AlertQueue::remove(const QSet<qint64> &reminderIds)
{
    waiting.removeIf([&](const Entry &entry) {
        return entry.source.isReminder() && reminderIds.contains(entry.source.reminderId);
    });
    if (current && current->source.isReminder() && reminderIds.contains(current->source.reminderId)) {
        current.reset();
        return true;
    }
    return false;
}

bool AlertQueue::removeFocusAlerts()
{
    waiting.removeIf([](const Entry &entry) { return entry.source.isFocus(); });
    if (current && current->source.isFocus()) {
        current.reset();
        return true;
    }
    return false;
}

bool AlertQueue::update(qint64 reminderId, const QString &title, const QString &details,
    std::optional<int> durationSeconds, const QString &systemImage,
    std::optional<ExerciseAnimation> animation)
{
    const Source source = Source::reminder(reminderId);
    for (Entry &entry : waiting) {
        if (entry.source == source) {
            entry.title = title;
            entry.details = details;
            entry.durationSeconds = durationSeconds;
            entry.systemImage = systemImage;
            entry.animation = animation;
        }
    }
    if (!current || current->source != source)
        return false;
    const std::optional<int> duration = current->breakEndsAt ? current->durationSeconds : durationSeconds;
    if (current->title == title && current->details == details && current->durationSeconds == duration
        && current->systemImage == systemImage)
        return false;
    current->title = title;
    current->details = details;
    current->durationSeconds = duration;
    current->systemImage = systemImage;
    return true;
}
