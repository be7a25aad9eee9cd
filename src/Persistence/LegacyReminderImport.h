#pragma once

#include <QDateTime>
#include <QString>

class LegacyDefaults;
class ModelContext;

// Carries the reminder list an older version kept in the user defaults into
// the store, once: every entry it can read becomes a reminder, and only once
// they are saved does the key change. An entry it cannot read (a member
// missing or of the wrong type) is skipped and logged, and stays under the
// key on its own, so that nothing the user had is ever thrown away and
// nothing is imported twice, even where the settings cannot be written (the
// store keeps its own mark of the list it took in). However long the list,
// the defaults file that holds it is capped, so the import is too.
namespace LegacyReminderImport {

inline const QString key = QStringLiteral("RemindersKey");
// The store's own record of the list it took in (a digest of its bytes).
inline const QString markKey = QStringLiteral("legacyReminderImport");

// `now` is the import's start time; the n-th reminder is created n seconds
// later so the list keeps its order.
void run(ModelContext &context, LegacyDefaults &defaults, const QDateTime &now);

} // namespace LegacyReminderImport
