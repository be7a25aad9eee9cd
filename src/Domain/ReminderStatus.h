#pragma once

#include "Domain/ReminderKind.h"
#include "Domain/TimeOfDay.h"
#include "Domain/WorkingHours.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

class Calendar;
class Reminder;

// Where a reminder stands: its next alert (and whether that alert waits for
// the working hours to open or close), that none of its times falls in its
// window, or that it is switched off.
class ReminderStatus
{
public:
    enum class Case { Next, NeverFires, Off };
    // Why the next alert waits: a work reminder's for working hours to begin,
    // a private reminder's for them to end.
    enum class Hold { UntilWorkStarts, UntilWorkEnds };

    static ReminderStatus next(const QDateTime &date, std::optional<Hold> held = std::nullopt);
    static ReminderStatus neverFires(ReminderKind kind);
    static ReminderStatus off();

    // The status of a reminder at `now`; an interval below one minute counts
    // as one.
    static ReminderStatus of(
        const Reminder &reminder, const QDateTime &now, const WorkingHours &hours, const Calendar &calendar);
    // The same from the values a reminder's status depends on, for drafts.
    static ReminderStatus of(bool isOn, ReminderKind kind, TimeOfDay start, int intervalMinutes,
        const QDateTime &now, const WorkingHours &hours, const Calendar &calendar);

    Case which() const { return m_case; }
    // The next alert; only for Next.
    QDateTime date() const { return m_date; }
    std::optional<Hold> held() const { return m_held; }
    // Only for NeverFires.
    ReminderKind kind() const { return m_kind; }

    // "Next at 9:00 AM", "Next tomorrow at 9:00 AM", "Next Mon at 9:00 AM",
    // with " · work starts at …" or " · work ends at …" when held; the never
    // fires sentences; "Off".
    QString text(const QDateTime &now, const WorkingHours &hours, const Calendar &calendar,
        const QLocale &locale = QLocale()) const;

    // Equal cases with equal payloads; the payloads of other cases are ignored.
    friend bool operator==(const ReminderStatus &a, const ReminderStatus &b);

private:
    Case m_case = Case::Off;
    QDateTime m_date;
    std::optional<Hold> m_held;
    ReminderKind m_kind = ReminderKind::Work;
};
