#pragma once

#include <QDateTime>
#include <QString>

class LegacyDefaults;
class ModelContext;

// Carries the reminder list an older version kept in the user defaults into
// the store, once: the key is removed only after the reminders are saved.
namespace LegacyReminderImport {

inline const QString key = QStringLiteral("RemindersKey");
// The most reminders the import brings over: more than anyone keeps by hand
// (the old version offered no bulk entry), and few enough that every screen
// and every reschedule stays quick. The rest of a longer list, past its
// first entries, is left out and logged.
inline constexpr int maximumReminders = 500;

// `now` is the import's start time; the n-th reminder is created n seconds
// later so the list keeps its order.
void run(ModelContext &context, LegacyDefaults &defaults, const QDateTime &now);

} // namespace LegacyReminderImport
