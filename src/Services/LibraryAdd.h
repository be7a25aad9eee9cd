#pragma once

#include "Domain/PlannedReminder.h"
#include "Domain/ReminderKind.h"
#include "Domain/ReminderTemplate.h"
#include "Domain/StarterPlanKey.h"
#include "Domain/WorkingHours.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

class ModelContext;
class Reminder;

// The one place where ready-made and planned reminders become stored
// reminders: each gets a start that avoids the slots of the reminders already
// there, and all of them are saved together or not at all.
class LibraryAdd
{
public:
    struct Result
    {
        // The new reminders in item order, inserted and saved; empty when
        // nothing could be saved.
        QList<Reminder *> reminders;
        // Whether the store holds them. When it does not, the context is back
        // where its last save left it and `error` says why.
        bool saved = false;
        QString error;
    };

    // The one-item list a library card or a popular starter adds: the
    // template with its title, interval and break length, for `kind`.
    static PlannedReminder item(const ReminderTemplate &reminderTemplate, ReminderKind kind);

    // Places, makes and inserts one reminder per item, in order, then saves
    // once. `reminders` are the stored reminders placement avoids; each item
    // also avoids the ones before it. The first new reminder is created at
    // `now`, each further one a second later, so creation order keeps the
    // list's order.
    static Result insert(const QList<PlannedReminder> &items, const WorkingHours &workingHours,
        const QList<Reminder *> &reminders, ModelContext &context, const QDateTime &now);

    // The kinds, in the order work then private, for which a reminder with the
    // template's exact title (no folding) is stored.
    static QList<ReminderKind> addedKinds(
        const ReminderTemplate &reminderTemplate, const QSet<StarterPlanKey> &existing);
};
