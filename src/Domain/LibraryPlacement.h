#pragma once

#include "Domain/ReminderKind.h"
#include "Domain/ReminderSchedule.h"
#include "Domain/TimeOfDay.h"
#include "Domain/WorkingHours.h"

#include <QList>

class Reminder;

// Chooses the start of a reminder added from the library or a plan so that its
// alerts fall on minutes of the day no existing reminder of the same kind
// already uses, close to the start the template prefers.
namespace LibraryPlacement {

// The repeat pattern of one existing reminder.
using Existing = ReminderSchedule;

// The patterns of the switched-on reminders of `kind`, in the order given.
QList<Existing> existing(const QList<Reminder *> &reminders, ReminderKind kind);

// The start for a new reminder repeating every `intervalMinutes` (bounded as
// its schedule will bound it), preferring `preferredOffset` minutes after the
// working-hours start. Work reminders only count minutes inside the working
// hours; Private ones count every minute of the day. When every candidate
// collides, the first candidate that has any alert is taken.
TimeOfDay start(int intervalMinutes, int preferredOffset, ReminderKind kind, const WorkingHours &workingHours,
    const QList<Existing> &existing);

} // namespace LibraryPlacement
