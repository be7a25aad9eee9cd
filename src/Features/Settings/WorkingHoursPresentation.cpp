/*
 * Exposes the working-hours setting to the view as read-only properties and turns each edit into a
 * new WorkingHours written straight back into AppSettings. Every getter reads the settings afresh,
 * so the relayed workingHoursChanged signal is all that keeps the properties current. Handle drags
 * and key steps go through the WorkingHoursEditing helpers, which may return nothing; write() then
 * leaves the settings alone. While the pane is active, a one-shot timer fires at each minute
 * boundary to move the now marker, and each firing arms the next one.
 */
#include "Features/Settings/WorkingHoursPresentation.h"

#include "Features/Settings/WorkingHoursEditing.h"
#include "Persistence/AppSettings.h"
#include "Platform/TimerService.h"

#include <algorithm>

using namespace WorkingHoursEditing;

WorkingHoursPresentation::WorkingHoursPresentation(
    AppSettings &settings, TimerService &timers, Now now, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_minuteTimer(std::make_unique<TimerSlot>(timers))
    , m_now(std::move(now))
{
    // Relayed rather than emitted per edit: every property is read from the settings, so any
    // change there, made here or elsewhere, must notify the view.
    connect(&m_settings, &AppSettings::workingHoursChanged, this, &WorkingHoursPresentation::hoursChanged);
    const QTime time = m_now().toLocalTime().time();
    // Minutes since local midnight over the 1440 of a day: 13:30 gives 810 / 1440 = 0.5625.
    // Seconds are dropped, so the marker moves once a minute. No timer is armed until
    // setActive(true).
    m_nowFraction = (time.hour() * 60 + time.minute()) / 1440.0;
}

WorkingHoursPresentation::~WorkingHoursPresentation() = default;

int WorkingHoursPresentation::startMinutes() const
{
    return minutesOf(m_settings.workingHours().start);
}

int WorkingHoursPresentation::endMinutes() const
{
    return minutesOf(m_settings.workingHours().end);
}

QString WorkingHoursPresentation::timeText(const TimeOfDay &time)
{
    return time.formatted();
}

QString WorkingHoursPresentation::startText() const
{
    return timeText(m_settings.workingHours().start);
}

QString WorkingHoursPresentation::endText() const
{
    return timeText(m_settings.workingHours().end);
}

QVariantList WorkingHoursPresentation::workdays() const
{
    QList<int> days = m_settings.workingHours().workdays.values();
    // The days come from a set with no order; sorting gives the view the same list for the same
    // days, so {5, 1, 3} becomes [1, 3, 5].
    std::sort(days.begin(), days.end());
    QVariantList result;
    for (int day : days)
        result.append(day);
    return result;
}

bool WorkingHoursPresentation::showsWork() const
{
    const WorkingHours hours = m_settings.workingHours();
    // Start equal to or after end, or no workdays at all, means there is no working time to draw.
    return hours.start < hours.end && !hours.workdays.isEmpty();
}

QString WorkingHoursPresentation::summaryText() const
{
    const Summary result = summary(m_settings.workingHours());
    switch (result.kind) {
    case SummaryKind::InvalidSpan:
        return tr("End must be after start, or work reminders won't fire.");
    case SummaryKind::NoWorkdays:
        return tr("<b>No workdays</b>: only Private reminders fire");
    case SummaryKind::Span:
        break;
    }
    // result.days is the workday count; only 1 takes the singular unit.
    const QString unit = result.days == 1 ? tr("day") : tr("days");
    // The length is escaped because the text carries <b> markup; the day count goes in as a
    // number.
    return tr("<b>%1 a day</b>, %2 %3 a week").arg(result.length.toHtmlEscaped()).arg(result.days).arg(unit);
}

bool WorkingHoursPresentation::summaryWarns() const
{
    return summary(m_settings.workingHours()).kind != SummaryKind::Span;
}

void WorkingHoursPresentation::setActive(bool active)
{
    // A repeated value does nothing, so rebinding active neither restarts the timer nor emits
    // again.
    if (m_active == active)
        return;
    m_active = active;
    // Going active refreshes at once, so a marker left stale while off screen jumps to the current
    // minute before the timer is armed.
    if (m_active)
        refreshNow();
    else
        m_minuteTimer->cancel();
    emit activeChanged();
}

void WorkingHoursPresentation::refreshNow()
{
    const QDateTime now = m_now().toLocalTime();
    const QTime time = now.time();
    const double fraction = (time.hour() * 60 + time.minute()) / 1440.0;
    // Only a change of minute notifies, so a timer that fires slightly early within the same
    // minute emits nothing.
    if (fraction != m_nowFraction) {
        m_nowFraction = fraction;
        emit nowFractionChanged();
    }
    // Wake on the next minute boundary only.
    const qint64 intoMinute = time.second() * 1000 + time.msec();
    // Waits out the rest of the current minute: at 13:30:45.250 intoMinute is 45250 and the delay
    // is 14750 ms. The callback calls refreshNow again, which arms the next wait, so the chain
    // runs until setActive(false) cancels it.
    m_minuteTimer->start(std::chrono::milliseconds(60'000 - intoMinute), [this] { refreshNow(); });
}

void WorkingHoursPresentation::write(const std::optional<WorkingHours> &hours)
{
    // An empty optional means the edit helper had nothing to store, so the settings are not
    // touched.
    if (hours)
        m_settings.setWorkingHours(*hours);
}

void WorkingHoursPresentation::dragStart(double fraction)
{
    // The bar fraction is turned into a time of day first; the helper works on the current hours
    // and may return nothing.
    write(movedStart(m_settings.workingHours(), timeAtFraction(fraction)));
}

void WorkingHoursPresentation::dragEnd(double fraction)
{
    write(movedEnd(m_settings.workingHours(), timeAtFraction(fraction)));
}

void WorkingHoursPresentation::stepStart(int delta)
{
    // delta is in minutes and may be negative; the helper does the stepping and may refuse it.
    write(steppedStart(m_settings.workingHours(), delta));
}

void WorkingHoursPresentation::stepEnd(int delta)
{
    write(steppedEnd(m_settings.workingHours(), delta));
}

namespace {

bool withinDay(int hour, int minute)
{
    // Both bounds inclusive: 23:59 passes, 24:00 and 12:60 fail.
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

} // namespace

bool WorkingHoursPresentation::setStart(int hour, int minute)
{
    // A refused time leaves the settings untouched and reports false.
    if (!withinDay(hour, minute))
        return false;
    WorkingHours hours = m_settings.workingHours();
    // Stored as given, even at or before the end; summaryText reports such a span.
    hours.start = { hour, minute };
    m_settings.setWorkingHours(hours);
    return true;
}

bool WorkingHoursPresentation::setEnd(int hour, int minute)
{
    if (!withinDay(hour, minute))
        return false;
    WorkingHours hours = m_settings.workingHours();
    hours.end = { hour, minute };
    m_settings.setWorkingHours(hours);
    return true;
}

void WorkingHoursPresentation::setWorkdays(const QVariantList &workdays)
{
    WorkingHours hours = m_settings.workingHours();
    QSet<int> days;
    for (const QVariant &day : workdays) {
        bool ok = false;
        const int value = day.toInt(&ok);
        // Non-numbers and values outside 1 to 7 are dropped; the set folds duplicates, so [1, 1,
        // 9] stores {1}, and an empty list stores no workdays.
        if (ok && value >= 1 && value <= 7)
            days.insert(value);
    }
    hours.workdays = days;
    m_settings.setWorkingHours(hours);
}
