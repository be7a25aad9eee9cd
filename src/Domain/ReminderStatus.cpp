#include "Domain/ReminderStatus.h"

#include "Domain/Reminder.h"
#include "Domain/ReminderSchedule.h"
#include "Domain/TimeText.h"
#include "Domain/Calendar.h"

#include <algorithm>

ReminderStatus ReminderStatus::next(const QDateTime &date, std::optional<Hold> held)
{
    ReminderStatus status;
    status.m_case = Case::Next;
    status.m_date = date;
    status.m_held = held;
    return status;
}

ReminderStatus ReminderStatus::neverFires(ReminderKind kind)
{
    ReminderStatus status;
    status.m_case = Case::NeverFires;
    status.m_kind = kind;
    return status;
}

ReminderStatus ReminderStatus::off()
{
    return {};
}

ReminderStatus ReminderStatus::of(
    const Reminder &reminder, const QDateTime &now, const WorkingHours &hours, const Calendar &calendar)
{
    return of(
        reminder.isOn(), reminder.kind(), reminder.start(), reminder.intervalMinutes(), now, hours, calendar);
}

ReminderStatus ReminderStatus::of(bool isOn, ReminderKind kind, TimeOfDay start, int intervalMinutes,
    const QDateTime &now, const WorkingHours &hours, const Calendar &calendar)
{
    if (!isOn)
        return off();
    const bool isPrivate = kind == ReminderKind::Private;
    const ReminderWindow window
        = isPrivate ? ReminderWindow::outsideWorkingHours(hours) : ReminderWindow::workingHours(hours);
    const int interval = std::max(1, intervalMinutes);
    const ReminderSchedule schedule { start, interval };
    const std::optional<QDateTime> next = schedule.nextFireDate(now, window, calendar);
    if (!next)
        return neverFires(kind);
    const QDateTime previous = next->addSecs(-qint64(interval) * 60);
    const QDateTime first = start.dateOn(calendar.startOfDay(*next), calendar);
    const bool inHours = hours.contains(previous, calendar);
    const bool previousOutside = isPrivate ? inHours : !inHours;
    if (previous >= first && previousOutside)
        return ReminderStatus::next(*next, isPrivate ? Hold::UntilWorkEnds : Hold::UntilWorkStarts);
    return ReminderStatus::next(*next);
}

QString ReminderStatus::text(
    const QDateTime &now, const WorkingHours &hours, const Calendar &calendar, const QLocale &locale) const
{
    switch (m_case) {
    case Case::Off:
        return QStringLiteral("Off");
    case Case::NeverFires:
        if (m_kind == ReminderKind::Private)
            return QStringLiteral("Never fires: none of its times are outside working hours");
        return QStringLiteral("Never fires: none of its times are within working hours (%1\u2013%2)")
            .arg(hours.start.formatted(locale), hours.end.formatted(locale));
    case Case::Next:
        break;
    }
    const QString time = TimeText::of(m_date, calendar, locale);
    const QDate day = calendar.localDate(m_date);
    QString text;
    if (day == calendar.localDate(now))
        text = QStringLiteral("Next at ") + time;
    else if (day == calendar.localDate(calendar.addingDays(now, 1)))
        text = QStringLiteral("Next tomorrow at ") + time;
    else
        text = QStringLiteral("Next %1 at %2").arg(TimeText::weekday(m_date, calendar, locale), time);
    if (m_held == Hold::UntilWorkStarts)
        text += QStringLiteral(" \u00B7 work starts at ") + hours.start.formatted(locale);
    else if (m_held == Hold::UntilWorkEnds)
        text += QStringLiteral(" \u00B7 work ends at ") + hours.end.formatted(locale);
    return text;
}

bool operator==(const ReminderStatus &a, const ReminderStatus &b)
{
    if (a.m_case != b.m_case)
        return false;
    switch (a.m_case) {
    case ReminderStatus::Case::Next:
        return a.m_date == b.m_date && a.m_held == b.m_held;
    case ReminderStatus::Case::NeverFires:
        return a.m_kind == b.m_kind;
    case ReminderStatus::Case::Off:
        return true;
    }
    return true;
}
