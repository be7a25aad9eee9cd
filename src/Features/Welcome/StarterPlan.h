#pragma once

#include "Domain/ReminderKind.h"
#include "Domain/ReminderTemplate.h"
#include "Domain/StarterPlanKey.h"
#include "Domain/TimeOfDay.h"
#include "Domain/WorkingHours.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

class ModelContext;
class Reminder;

// The starter templates a new user picked, laid out as reminders: each starts
// at its template's offset after the start of the working day. Unlike the
// library's placement nothing moves away from reminders already stored; a
// starter whose title and kind are stored already is left out instead.
namespace StarterPlan {

struct Item
{
    ReminderTemplate reminderTemplate;
    ReminderKind kind = ReminderKind::Work;
    TimeOfDay start;

    friend bool operator==(const Item &, const Item &) = default;
};

struct Result
{
    // The new reminders in item order; empty when the save failed.
    QList<Reminder *> reminders;
    // Whether the store holds them. When it does not, the context is back
    // where its last save left it and `error` says why.
    bool saved = false;
    QString error;
};

// The stored titles and kinds.
QSet<StarterPlanKey> keys(const QList<Reminder *> &reminders);

// Work items for every template in the given order, then (with
// `includesPrivate`) Private items in the same order at the same times; a
// template whose title is stored for a kind gets no item of that kind.
QList<Item> items(const QList<ReminderTemplate> &templates, bool includesPrivate,
    const WorkingHours &workingHours, const QSet<StarterPlanKey> &existing);

// Makes one switched-on reminder per item and saves them together: all of
// them are stored, or none. The first is created at `now`, each further one a
// second later, so listing by creation keeps the plan's order.
Result insert(const QList<Item> &items, ModelContext &context, const QDateTime &now);

} // namespace StarterPlan
