/*
 * Turns one reminder into the texts, ring and beads its card shows, and keeps them up to date.
 * Every input change funnels into refresh(): it rebuilds the view through recompute(), emits
 * changed only when the view differs, and re-arms the minute tick. The view is rebuilt right away
 * only if the card is active or something is connected to changed; otherwise it is only marked
 * stale, and fresh() rebuilds it when a getter next reads it. m_now and m_status are set by each
 * recompute, and scheduleTick() reads both.
 */
#include "Features/Reminders/ReminderCardPresentation.h"

#include "Domain/IntervalText.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderSymbol.h"
#include "Domain/TimeText.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"

#include <QMetaMethod>

#include <algorithm>

ReminderCardPresentation::ReminderCardPresentation(
    Reminder &reminder, ModelContext *context, const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_reminder(&reminder)
    , m_id(reminder.id())
    , m_context(context)
    , m_clock(clock)
    , m_tick(timers)
{
    // Every value the card shows; a write to any other one changes nothing here.
    for (const auto signal : { &Reminder::isOnChanged, &Reminder::titleChanged, &Reminder::detailsChanged,
             &Reminder::intervalMinutesChanged, &Reminder::startHourChanged, &Reminder::startMinuteChanged,
             &Reminder::kindRawChanged, &Reminder::symbolNameChanged })
        connect(&reminder, signal, this, &ReminderCardPresentation::refresh);
    // A new card is inactive and has no listeners yet, so this call only marks it stale; the first
    // read builds the view.
    refresh();
}

void ReminderCardPresentation::setActive(bool active)
{
    // Returning early keeps a repeated write from emitting activeChanged or restarting the tick.
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    // Coming back on screen shows the minute it is now, not the one it left.
    if (active)
        refresh();
    else
        m_tick.cancel();
}

// Hidden is only stored and signalled; it does not take part in recompute or the tick.
void ReminderCardPresentation::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    emit hiddenChanged();
}

void ReminderCardPresentation::setRow(const std::optional<TodayAlerts::Row> &row)
{
    // Equal rows are skipped, so the host can pass the same row every minute without causing any
    // work.
    if (m_row == row)
        return;
    m_row = row;
    refresh();
}

void ReminderCardPresentation::setWorkingHours(const WorkingHours &hours)
{
    if (m_hours == hours)
        return;
    m_hours = hours;
    refresh();
}

void ReminderCardPresentation::setCalendar(const Calendar &calendar)
{
    if (m_calendar == calendar)
        return;
    m_calendar = calendar;
    refresh();
}

bool ReminderCardPresentation::update(const std::optional<Calendar> &calendar, const WorkingHours &hours,
    const std::optional<TodayAlerts::Row> &row)
{
    // A missing calendar keeps the current one rather than clearing it, so passing nullopt never
    // counts as a change.
    const bool calendarMoved = calendar && m_calendar != calendar;
    if (!calendarMoved && m_hours == hours && m_row == row)
        return false;
    if (calendar)
        m_calendar = calendar;
    m_hours = hours;
    m_row = row;
    refresh();
    return true;
}

Calendar ReminderCardPresentation::calendar() const
{
    return m_calendar ? *m_calendar : Calendar::current();
}

std::optional<double> ReminderCardPresentation::ringProgress(
    const ReminderStatus &status, int intervalMinutes, const QDateTime &now)
{
    // Only the Next case falls through to the arithmetic below; Off has no ring, and NeverFires
    // shows an empty one.
    switch (status.which()) {
    case ReminderStatus::Case::Off:
        return std::nullopt;
    case ReminderStatus::Case::NeverFires:
        return 0.0;
    case ReminderStatus::Case::Next:
        break;
    }
    // The interval is raised to at least one minute so that a zero interval cannot divide by zero.
    // Example: with a 30-minute interval and the alert 12 minutes away, 1 − 720/1800 gives 0.6.
    const double span = double(std::max(intervalMinutes, 1)) * 60.0;
    const double remaining = double(now.msecsTo(status.date())) / 1000.0;
    // The clamp handles an alert already past (negative remaining) and one more than a whole
    // interval away.
    return std::clamp(1.0 - remaining / span, 0.0, 1.0);
}

QString ReminderCardPresentation::nextTextFor(
    const QDateTime &date, const QDateTime &now, const Calendar &calendar)
{
    const QString time = TimeText::of(date, calendar);
    // Days are compared by local date in the given calendar, so an alert just after midnight reads
    // as tomorrow rather than by elapsed hours.
    const QDate day = calendar.localDate(date);
    if (day == calendar.localDate(now))
        return QStringLiteral("Next ") + time;
    if (day == calendar.localDate(calendar.addingDays(now, 1)))
        return QStringLiteral("Next tomorrow ") + time;
    return QStringLiteral("Next %1 %2").arg(TimeText::weekday(date, calendar), time);
}

void ReminderCardPresentation::recompute(View &view) const
{
    const Reminder &reminder = *m_reminder;
    const Calendar cal = calendar();
    // The clock is read here, so a stale card built at read time shows the minute of that read.
    m_now = m_clock.now();
    m_status = ReminderStatus::of(reminder, m_now, m_hours, cal);
    view = View();
    view.title = reminder.displayTitle();
    view.details = reminder.details();
    view.symbol = displaySymbol(reminder);
    view.isOn = reminder.isOn();
    view.progress = ringProgress(m_status, reminder.intervalMinutes(), m_now);

    // Without a row, the beads are empty and the counts read "None yet today" (or "Off").
    const QList<TodayAlerts::State> beads = m_row ? m_row->beads : QList<TodayAlerts::State>();
    const auto done = std::count(beads.begin(), beads.end(), TodayAlerts::State::Done);
    // Past counts every alert that is no longer coming, both done and missed. Example: beads done,
    // missed, coming give "1 of 2".
    const auto past = beads.size() - std::count(beads.begin(), beads.end(), TodayAlerts::State::Coming);
    for (const TodayAlerts::State state : beads)
        view.beads << TodayAlerts::stateName(state);
    if (!view.isOn)
        view.countsText = QStringLiteral("Off");
    else if (past > 0)
        view.countText = QStringLiteral("%1 of %2").arg(qint64(done)).arg(qint64(past));
    else
        view.countsText = QStringLiteral("None yet today");
    if (view.isOn && !beads.isEmpty())
        view.totalText = QStringLiteral("%1 today").arg(beads.size());

    switch (m_status.which()) {
    case ReminderStatus::Case::Next:
        view.nextKind = QStringLiteral("next");
        view.nextText = nextTextFor(m_status.date(), m_now, cal);
        break;
    case ReminderStatus::Case::NeverFires:
        view.nextKind = QStringLiteral("neverFires");
        view.nextText = QStringLiteral("Never fires");
        break;
    case ReminderStatus::Case::Off:
        view.nextKind = QStringLiteral("off");
        view.nextText = QStringLiteral("Off");
        break;
    }
    view.intervalText = IntervalText::every(reminder.intervalMinutes()).toLower();
    view.statusText = m_status.text(m_now, m_hours, cal);

    QStringList spoken { view.title, view.isOn ? QStringLiteral("on") : QStringLiteral("off"),
        view.statusText };
    if (view.isOn && past > 0)
        spoken << QStringLiteral("%1 of %2 done so far").arg(qint64(done)).arg(qint64(past));
    view.accessibilityText = spoken.join(QStringLiteral(", "));
}

const ReminderCardPresentation::View &ReminderCardPresentation::fresh() const
{
    // Once the reminder is gone, the last view built is returned unchanged.
    if (m_stale && m_reminder) {
        recompute(m_view);
        m_stale = false;
    }
    return m_view;
}

bool ReminderCardPresentation::isWatched() const
{
    // The signal lookup is made once and then reused on each call.
    static const QMetaMethod changedSignal = QMetaMethod::fromSignal(&ReminderCardPresentation::changed);
    return isSignalConnected(changedSignal);
}

void ReminderCardPresentation::refresh()
{
    if (!m_reminder)
        return;
    if (!m_active && !isWatched()) {
        // Nothing shows it: whoever reads it next works it out.
        m_stale = true;
        m_tick.cancel();
        return;
    }
    View view;
    recompute(view);
    m_stale = false;
    // Comparing whole views means a tick that changes no text emits nothing, even though the
    // status was recomputed.
    if (!(view == m_view)) {
        m_view = std::move(view);
        emit changed();
    }
    scheduleTick();
}

void ReminderCardPresentation::scheduleTick()
{
    // Only a card on screen that counts down to an alert has a reason to wake.
    if (!m_active || m_status.which() != ReminderStatus::Case::Next) {
        m_tick.cancel();
        return;
    }
    // Example: at 10:15:42.300, intoMinute is 42300, so the tick fires 17700 ms later, on the
    // whole minute. The adjustment keeps the wait in range for times before the epoch, where %
    // gives a negative remainder.
    const qint64 intoMinute = m_now.toMSecsSinceEpoch() % 60000;
    m_tick.start(std::chrono::milliseconds(60000 - (intoMinute < 0 ? intoMinute + 60000 : intoMinute)),
        [this] { refresh(); });
}

void ReminderCardPresentation::setSwitchedOn(bool on)
{
    // Writing the same value is skipped, which also avoids a save.
    if (!m_reminder || m_reminder->isOn() == on)
        return;
    m_reminder->setIsOn(on);
    // Without a context, the write stays in the reminder unsaved and no error is reported.
    if (!m_context || m_context->save())
        return;
    // The failed save took the context back to the store's values, this
    // switch included, so the card already shows what the store holds.
    const QString error = m_context->lastError();
    // The card is refreshed before the signal, so its handlers see the card already showing the
    // restored value.
    refresh();
    emit saveFailed(error);
}
