/*
 * Turns the starter templates into timed items and stores them as reminders in a single save.
 * items places each template relative to the start of the working hours and skips title-and-kind
 * pairs already stored. insert builds the reminders, inserts each one, then saves once.
 */
#include "Features/Welcome/StarterPlan.h"

#include "Domain/ExerciseAnimation.h"
#include "Domain/Reminder.h"
#include "Persistence/ModelContext.h"

#include <memory>

namespace StarterPlan {

QSet<StarterPlanKey> keys(const QList<Reminder *> &reminders)
{
    return StarterPlanKey::keys(reminders);
}

QList<Item> items(const QList<ReminderTemplate> &templates, bool includesPrivate,
    const WorkingHours &workingHours, const QSet<StarterPlanKey> &existing)
{
    constexpr int minutesPerDay = 24 * 60;
    const int dayStart = workingHours.start.hour * 60 + workingHours.start.minute;
    QList<ReminderKind> kinds { ReminderKind::Work };
    if (includesPrivate)
        kinds.append(ReminderKind::Private);

    QList<Item> result;
    for (const ReminderKind kind : kinds) {
        for (const ReminderTemplate &reminderTemplate : templates) {
            if (existing.contains({ reminderTemplate.title, kind }))
                continue;
            // Stored hours may hold any numbers; keep the start within the day.
            const int minute
                = ((dayStart + reminderTemplate.startOffsetMinutes) % minutesPerDay + minutesPerDay)
                % minutesPerDay;
            result.append({ reminderTemplate, kind, TimeOfDay { minute / 60, minute % 60 } });
        }
    }
    return result;
}

Result insert(const QList<Item> &items, ModelContext &context, const QDateTime &now)
{
    Result result;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items.at(i);
        const ReminderTemplate &source = item.reminderTemplate;
        // Creation times one second apart keep the items' order when sorted by creation.
        auto made = std::make_unique<Reminder>(item.kind, source.title, source.details, item.start,
            source.intervalMinutes, source.durationSeconds, true, now.addSecs(i));
        made->setIsBreakSuggestion(source.isBreak);
        made->setSymbolName(source.systemImage);
        // An animation is set only when the template's id names a known one.
        if (ExerciseAnimations::fromRaw(source.id))
            made->setAnimationChoice(source.id);
        // A reminder that cannot be written fails the save below, which
        // takes the whole plan back out.
        if (Reminder *inserted = context.insert(std::move(made)))
            result.reminders.append(inserted);
    }
    if (context.save()) {
        result.saved = true;
        return result;
    }
    // After a failed save no pointers are returned, and a fixed text stands in when the context
    // gives no error.
    result.reminders.clear();
    result.error = context.lastError();
    if (result.error.isEmpty())
        result.error = QStringLiteral("The reminders could not be saved.");
    return result;
}

} // namespace StarterPlan
