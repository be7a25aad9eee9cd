#pragma once

#include "Domain/ReminderKind.h"
#include "Domain/WorkingHours.h"

#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

// The texts that say when reminders of a kind fire: a compact list of working
// days ("Mon–Fri", "Mon, Wed, Fri") and a one-sentence summary. The week
// starts at `firstWeekday` (1 = Sunday) and days are named by `shortNames`
// (position 0 is Sunday's); the locale variants read both from the locale.
namespace WorkingHoursText {

QString days(const QSet<int> &workdays, int firstWeekday, const QStringList &shortNames);
QString days(const QSet<int> &workdays, const QLocale &locale = QLocale());

// "Mon–Fri, 9:00 AM–5:00 PM"
QString hours(const WorkingHours &hours, const QLocale &locale = QLocale());

// "Fires during working hours: …" for work, "Fires outside working hours (…)"
// for private.
QString summary(ReminderKind kind, const WorkingHours &hours, const QLocale &locale = QLocale());

} // namespace WorkingHoursText
