#include "Services/LibraryAdd.h"

#include "Domain/ExerciseAnimation.h"
#include "Domain/LibraryPlacement.h"
#include "Domain/Reminder.h"
#include "Persistence/ModelContext.h"

#include <algorithm>
#include <memory>

PlannedReminder LibraryAdd::item(const ReminderTemplate &reminderTemplate, ReminderKind kind)
{
    return { reminderTemplate, reminderTemplate.title, reminderTemplate.intervalMinutes,
        reminderTemplate.durationSeconds, kind, QString() };
}

LibraryAdd::Result LibraryAdd::insert(const QList<PlannedReminder> &items, const WorkingHours &workingHours,
    const QList<Reminder *> &reminders, ModelContext &context, const QDateTime &now)
{
    QList<Reminder *> running = reminders;
    Result result;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const PlannedReminder &item = items.at(i);
        const std::optional<ReminderTemplate> &source = item.reminderTemplate;
        // Placed with the interval the reminder will store, so an interval of
        // zero or less never reaches the placement's stepping.
        const int interval = std::max(1, item.intervalMinutes);
        const TimeOfDay start = LibraryPlacement::start(interval, source ? source->startOffsetMinutes : 0,
            item.kind, workingHours, LibraryPlacement::existing(running, item.kind));
        auto made = std::make_unique<Reminder>(item.kind, item.title, source ? source->details : QString(),
            start, interval, item.durationSeconds, true, now.addSecs(i));
        if (source) {
            made->setIsBreakSuggestion(source->isBreak);
            made->setSymbolName(source->systemImage);
            if (ExerciseAnimations::fromRaw(source->id))
                made->setAnimationChoice(source->id);
        }
        Reminder *inserted = context.insert(std::move(made));
        // A failed insert fails the save below, which takes the whole list
        // back out; keep going only to let that happen in one place.
        if (!inserted)
            continue;
        running.append(inserted);
        result.reminders.append(inserted);
    }
    if (context.save()) {
        result.saved = true;
        return result;
    }
    // The context rolled back to its last save: none of the new reminders
    // stays, so none is handed out.
    result.reminders.clear();
    result.error = context.lastError();
    if (result.error.isEmpty())
        result.error = QStringLiteral("The reminders could not be saved.");
    return result;
}

QList<ReminderKind> LibraryAdd::addedKinds(
    const ReminderTemplate &reminderTemplate, const QSet<StarterPlanKey> &existing)
{
    QList<ReminderKind> kinds;
    for (const ReminderKind kind : { ReminderKind::Work, ReminderKind::Private }) {
        if (existing.contains({ reminderTemplate.title, kind }))
            kinds.append(kind);
    }
    return kinds;
}
