#include "Domain/ReminderEvent.h"

#include "Domain/EnumTable.h"
#include "Domain/Reminder.h"

namespace {

using Outcome = ReminderEvent::Outcome;

constexpr auto outcomeNames = enumTexts<Outcome>(
    { { Outcome::Done, "done" }, { Outcome::Snoozed, "snoozed" }, { Outcome::Skipped, "skipped" },
        { Outcome::Expired, "expired" }, { Outcome::BreakTaken, "breakTaken" } });

} // namespace

ReminderEvent ReminderEvent::make(
    const Reminder &reminder, const QDateTime &fireDate, Outcome outcome, const QDateTime &respondedAt)
{
    ReminderEvent event;
    if (reminder.id() != 0)
        event.reminderId = reminder.id();
    event.fireDate = fireDate;
    event.respondedAt = respondedAt;
    event.outcomeRaw = rawValue(outcome);
    event.copyReminderInfo(&reminder);
    return event;
}

void ReminderEvent::copyReminderInfo(const Reminder *reminder)
{
    if (!reminder)
        return;
    reminderTitle = reminder->displayTitle();
    kindRaw = ::rawValue(reminder->kind());
}

ReminderEvent::Outcome ReminderEvent::outcome() const
{
    return outcomeFromRaw(outcomeRaw).value_or(Outcome::Expired);
}

ReminderKind ReminderEvent::kind() const
{
    return storedReminderKind(kindRaw);
}

QString ReminderEvent::rawValue(Outcome outcome)
{
    return outcomeNames.raw(outcome);
}

std::optional<ReminderEvent::Outcome> ReminderEvent::outcomeFromRaw(const QString &raw)
{
    return outcomeNames.fromRaw(raw);
}
