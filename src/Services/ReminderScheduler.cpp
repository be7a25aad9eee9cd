#include "Services/ReminderScheduler.h"

#include "Domain/ExerciseSuggestion.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderEvent.h"
#include "Domain/ReminderSchedule.h"
#include "Domain/ReminderSymbol.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Platform/SystemClockWatcher.h"

#include <algorithm>
#include <utility>

namespace {

std::chrono::milliseconds delayUntil(const QDateTime &from, const QDateTime &to)
{
    return std::chrono::milliseconds(std::max<qint64>(0, from.msecsTo(to)));
}

} // namespace

ReminderScheduler::ReminderScheduler(AppSettings &settings, ModelContext &context, const Platform &platform,
    PresenceProvider presence, std::chrono::milliseconds releaseDelay, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_context(context)
    , m_platform(platform)
    , m_presence(std::move(presence))
    , m_releaseDelay(releaseDelay)
    , m_now(platform.clock.now())
    , m_timer(platform.timers)
    , m_minuteTicker(platform.timers)
    , m_releaseTask(platform.timers)
{
    if (!m_platform.calendar)
        m_platform.calendar = &Calendar::current;
    if (!m_presence)
        m_presence = [] { return Presence::present(); };
}

ReminderScheduler::~ReminderScheduler() = default;

void ReminderScheduler::start()
{
    if (m_isStarted)
        return;
    m_isStarted = true;
    observeChanges();
    startMinuteTicker();
    reschedule();
}

void ReminderScheduler::observeChanges()
{
    // Saves arrive queued, and the reschedule is queued once more: a save made
    // while the scheduler fires (a break event) can never re-enter it.
    connect(
        &m_context, &ModelContext::didSave, this, [this] { reschedule(); }, Qt::QueuedConnection);
    connect(
        &m_settings, &AppSettings::workingHoursChanged, this, [this] { reschedule(); }, Qt::QueuedConnection);
    if (SystemClockWatcher *watcher = m_platform.clockWatcher) {
        connect(watcher, &SystemClockWatcher::clockChanged, this, &ReminderScheduler::clockWasSet);
        connect(watcher, &SystemClockWatcher::timeZoneChanged, this, [this] { reschedule(); });
    }
}

void ReminderScheduler::startMinuteTicker()
{
    const QDateTime systemNow = m_platform.systemClock.now();
    const Calendar calendar = m_platform.calendar();
    // Second 0 of the next minute in the user's zone (zones whose offset is
    // not whole minutes put it elsewhere than UTC's).
    const QDateTime secondStart = systemNow.addMSecs(-(systemNow.time().msec()));
    QDateTime boundary = secondStart.addSecs(60 - calendar.second(secondStart));
    if (boundary <= systemNow)
        boundary = systemNow.addSecs(60);
    m_minuteTicker.start(delayUntil(systemNow, boundary), [this] {
        setNow(m_platform.systemClock.now());
        startMinuteTicker();
        // A store that could not be read is asked again on the ticker's wake
        // rather than on a timer of its own.
        if (m_readFailed)
            reschedule();
    });
}

void ReminderScheduler::reschedule(std::optional<QDateTime> notBefore)
{
    if (m_rescheduling || m_firing) {
        // Asked again from inside (a pause-change callback, a save delivered
        // by a nested event loop of the presenter): run once more when this
        // one, or the firing, is done, with the looser bound.
        if (!m_rescheduleAgain)
            m_againNotBefore = notBefore;
        else if (!notBefore || !m_againNotBefore)
            m_againNotBefore.reset();
        else
            m_againNotBefore = std::min(*m_againNotBefore, *notBefore);
        m_rescheduleAgain = true;
        return;
    }
    m_rescheduling = true;
    // The date of an alert handled here: the search goes on after it.
    std::optional<QDateTime> handledUpTo;
    for (;;) {
        // Saves reach this through queued hops, which the loop delivers before
        // the fire timer's wake: when this runs after the armed alert's time,
        // searching on from now would lose that alert. Its wake is taken
        // over instead.
        if (const std::optional<Upcoming> due = takeDueAlert()) {
            deliver(*due);
            handledUpTo = due->fireDate;
        }
        if (handledUpTo && (!notBefore || *notBefore < *handledUpTo))
            notBefore = handledUpTo;
        disarm();
        const QDateTime now = m_platform.clock.now();
        setNow(now);
        if (m_pausedUntil && *m_pausedUntil <= now) {
            setPauseDates(std::nullopt, std::nullopt);
            notifyPauseChange();
        }
        QDateTime searchStart = now;
        if (notBefore) {
            // The search goes on from the alert just handled. A wake that
            // came late (a stopped process, a clock stepped forward without
            // a notice) may have passed further slots: those still within
            // the lateness allowance are due now; none earlier is.
            searchStart
                = std::max(*notBefore, now.addMSecs(-(std::chrono::milliseconds(lateness).count() + 1)));
        }
        if (m_pausedUntil)
            searchStart = std::max(searchStart, *m_pausedUntil);

        m_searchStart = searchStart;
        bool read = true;
        std::optional<Upcoming> next = nextUpcoming(searchStart, &read);
        m_readFailed = !read;
        if (read && next && next->fireDate <= now) {
            // Each such slot once, in order; the search then goes on from it.
            deliver(*next);
            handledUpTo = next->fireDate;
            continue;
        }
        if (!read) {
            // The reminders could not be read, which says nothing about
            // them: the alert already planned stays planned while it is not
            // past (one due this very moment still fires), after the pause
            // and not the one that just fired.
            next = m_upcoming;
            std::optional<QDateTime> after = m_pausedUntil;
            if (notBefore && (!after || *after < *notBefore))
                after = notBefore;
            if (next && (next->fireDate < now || (after && next->fireDate <= *after)))
                next.reset();
        }
        if (next != m_upcoming) {
            m_upcoming = std::move(next);
            emit upcomingChanged();
        }

        std::optional<QDateTime> wake;
        if (m_upcoming)
            wake = m_upcoming->fireDate;
        if (m_pausedUntil && (!wake || *m_pausedUntil < *wake))
            wake = *m_pausedUntil;
        if (wake) {
            m_wakeTime = wake;
            m_timer.start(delayUntil(m_platform.systemClock.now(), *wake),
                [this, wakeAt = *wake, carried = m_upcoming] { fireTimerWoke(wakeAt, carried); });
        }

        if (!m_rescheduleAgain)
            break;
        m_rescheduleAgain = false;
        notBefore = m_againNotBefore;
        m_againNotBefore.reset();
    }
    m_rescheduling = false;
}

void ReminderScheduler::fireTimerWoke(const QDateTime &wake, const std::optional<Upcoming> &carried)
{
    m_wakeTime.reset();
    // The sleep was measured when it was armed, on a clock that a set wall
    // clock does not move; set back without a notice, the wake comes before
    // its time. Nothing is shown early: the search starts again from the
    // clock as it reads now, so the slots that the clock has yet to pass
    // again come before the one armed, which comes at its time. The clock
    // was set some time before the wake: a slot it passed again less than the
    // lateness allowance ago (with a set back of whole hours, the one at the
    // wake itself) is due now, as after a late wake, unless the last search
    // had already gone past it on this side of the step.
    const QDateTime now = m_platform.clock.now();
    if (now < wake) {
        QDateTime from = now.addSecs(-lateness.count());
        if (m_searchStart && *m_searchStart <= now)
            from = std::max(from, *m_searchStart);
        reschedule(from);
        return;
    }
    if (carried && carried->fireDate == wake)
        fire(*carried);
    else
        reschedule(wake); // the end of a pause: the search goes on from it
}

std::optional<ReminderScheduler::Upcoming> ReminderScheduler::takeDueAlert()
{
    // While the timer is armed, upcoming is the copy it carries (only a
    // reschedule changes either, and it arms the timer afresh); a wake at
    // another time is the end of a pause, which the reschedule ends itself.
    if (!m_timer.isActive() || !m_wakeTime || !m_upcoming || m_upcoming->fireDate != *m_wakeTime
        || *m_wakeTime > m_platform.clock.now())
        return std::nullopt;
    disarm();
    return m_upcoming;
}

void ReminderScheduler::disarm()
{
    m_timer.cancel();
    m_wakeTime.reset();
}

void ReminderScheduler::clockWasSet()
{
    // The slots a set clock jumped over are skipped, the armed one with
    // them: a backlog of alerts is no use. A wake that is merely late (a busy
    // loop, a machine waking from sleep) does not come here: resuming moves
    // the wall clock and the sleeping clock alike, which is not reported as a
    // set.
    if (m_wakeTime && *m_wakeTime <= m_platform.clock.now())
        disarm();
    reschedule();
}

void ReminderScheduler::fire(const Upcoming &upcoming)
{
    deliver(upcoming);
    reschedule(upcoming.fireDate);
}

void ReminderScheduler::deliver(const Upcoming &upcoming)
{
    Upcoming alive { {}, upcoming.fireDate };
    for (const Upcoming::Item &item : upcoming.items) {
        bool readFailed = false;
        const Reminder *reminder = m_context.findReminder(item.id, &readFailed);
        // An alert whose reminder cannot be read now is shown as planned:
        // only a reminder known to be gone or off drops it.
        if (readFailed || (reminder && reminder->isOn()))
            alive.items.append(item);
    }
    const qint64 lateMs = upcoming.fireDate.msecsTo(m_platform.clock.now());
    if (lateMs <= std::chrono::milliseconds(lateness).count() && !alive.items.isEmpty()) {
        const bool firing = std::exchange(m_firing, true);
        handle(alive);
        m_firing = firing;
    }
}

void ReminderScheduler::handle(const Upcoming &upcoming)
{
    const Presence presence = m_presence();
    switch (presence.kind()) {
    case Presence::Kind::Present:
        if (m_isHoldingReminders)
            keep(upcoming.items, KeptReason::Focus, upcoming.fireDate);
        else if (ReminderAlertPresenting *target = presenter())
            target->present(upcoming);
        break;
    case Presence::Kind::Busy:
        keep(upcoming.items,
            presence.busyKind() == Presence::Busy::Call ? KeptReason::Call : KeptReason::Presentation,
            upcoming.fireDate);
        break;
    case Presence::Kind::Away: {
        QList<Upcoming::Item> breaks;
        QList<Upcoming::Item> held;
        for (const Upcoming::Item &item : upcoming.items)
            (item.skipsWhenAway ? breaks : held).append(item);
        countAsBreaks(breaks, upcoming.fireDate);
        keep(held, KeptReason::Away, upcoming.fireDate);
        break;
    }
    }
}

void ReminderScheduler::keep(const QList<Upcoming::Item> &items, KeptReason reason, const QDateTime &dueAt)
{
    for (Upcoming::Item item : items) {
        const auto earlier = std::find_if(
            m_kept.cbegin(), m_kept.cend(), [&](const Upcoming::Item &entry) { return entry.id == item.id; });
        if (!item.missedAt)
            item.missedAt = dueAt;
        KeptReason weightiest = reason;
        if (item.keptReason)
            weightiest = std::max(weightiest, *item.keptReason);
        if (earlier != m_kept.cend() && earlier->keptReason)
            weightiest = std::max(weightiest, *earlier->keptReason);
        item.keptReason = weightiest;
        if (m_kept.removeIf([&](const Upcoming::Item &entry) { return entry.id == item.id; }) > 0)
            emit keptChanged();
        m_kept.append(item);
        emit keptChanged();
    }
}

void ReminderScheduler::keepWhileBusy(const QList<Upcoming::Item> &items, Presence::Busy busy)
{
    keep(items, busy == Presence::Busy::Call ? KeptReason::Call : KeptReason::Presentation,
        m_platform.clock.now());
}

void ReminderScheduler::keepAfterAway(const QList<Upcoming::Item> &items)
{
    const QDateTime at = m_platform.clock.now();
    QList<Upcoming::Item> breaks;
    QList<Upcoming::Item> held;
    for (const Upcoming::Item &item : items)
        (item.skipsWhenAway ? breaks : held).append(item);
    countAsBreaks(breaks, at);
    keep(held, KeptReason::Away, at);
}

void ReminderScheduler::countAsBreaks(const QList<Upcoming::Item> &items, const QDateTime &dueAt)
{
    bool tried = false;
    for (const Upcoming::Item &item : items) {
        const Reminder *reminder = m_context.findReminder(item.id);
        if (!reminder)
            continue;
        ReminderEvent event = ReminderEvent::make(*reminder, item.missedAt.value_or(dueAt),
            ReminderEvent::Outcome::BreakTaken, m_platform.systemClock.now());
        m_context.insert(event);
        tried = true;
    }
    // Nothing saves on its own here: commit now, or the breaks would wait for
    // some unrelated save (or be lost at a crash). A failed insert is saved
    // too, which ends its transaction and keeps the breaks in memory. A
    // failed save is ignored, as every store save of the scheduler is.
    if (tried)
        m_context.save();
}

void ReminderScheduler::setHoldingReminders(bool holding)
{
    if (holding == m_isHoldingReminders)
        return;
    const bool ended = m_isHoldingReminders && !holding;
    m_isHoldingReminders = holding;
    emit isHoldingRemindersChanged();
    if (ended && m_presence().isPresent())
        releaseKept();
}

void ReminderScheduler::presenceDidChange(const Presence &presence)
{
    m_releaseTask.cancel();
    if (!presence.isPresent() || m_isHoldingReminders || m_kept.isEmpty())
        return;
    m_releaseTask.start(m_releaseDelay, [this] {
        if (m_presence().isPresent() && !m_isHoldingReminders)
            releaseKept();
    });
}

void ReminderScheduler::releaseKept()
{
    m_releaseTask.cancel();
    const QDateTime now = m_platform.clock.now();
    const Calendar calendar = m_platform.calendar();
    const WorkingHours hours = m_settings.workingHours();
    Upcoming released { {}, now };
    for (const Upcoming::Item &item : QList<Upcoming::Item>(m_kept)) {
        bool readFailed = false;
        const Reminder *reminder = m_context.findReminder(item.id, &readFailed);
        if (readFailed) {
            // Its schedule cannot be read: a held alert is still owed.
            released.items.append(item);
            continue;
        }
        if (!reminder || !reminder->isOn())
            continue;
        const ReminderSchedule schedule = reminder->schedule();
        const std::optional<QDateTime> next = schedule.nextFireDate(now, reminder->window(hours), calendar);
        // Shown only when its next regular time is at least half an interval
        // away; otherwise that time comes soon enough.
        if (next && now.msecsTo(*next) < schedule.intervalMs() / 2)
            continue;
        released.items.append(item);
    }
    m_kept.clear();
    emit keptChanged();
    if (released.items.isEmpty())
        return;
    if (ReminderAlertPresenting *target = presenter())
        target->present(released);
}

void ReminderScheduler::snooze(qint64 reminderId, std::chrono::seconds delay)
{
    m_snoozes.insert(reminderId, m_platform.clock.now().addSecs(delay.count()));
    emit snoozesChanged();
    reschedule();
}

void ReminderScheduler::pause(const QDateTime &end)
{
    // Every alert due before the end is suppressed, also one whose time has
    // come but whose wake has not run yet.
    disarm();
    setPauseDates(m_platform.clock.now(), end);
    notifyPauseChange();
    m_kept.clear();
    emit keptChanged();
    m_releaseTask.cancel();
    if (ReminderAlertPresenting *target = presenter())
        target->dismissAll();
    reschedule();
}

void ReminderScheduler::resume()
{
    setPauseDates(std::nullopt, std::nullopt);
    notifyPauseChange();
    reschedule();
}

std::optional<ReminderScheduler::Upcoming> ReminderScheduler::nextUpcoming(const QDateTime &after)
{
    return nextUpcoming(after, nullptr);
}

std::optional<ReminderScheduler::Upcoming> ReminderScheduler::nextUpcoming(const QDateTime &after, bool *ok)
{
    // Only switched-on reminders matter. The store's sorted fetch makes SQLite
    // sort every full row; ordering the objects here is several times cheaper.
    ReminderQuery query;
    query.isOn = true;
    query.order = ReminderQuery::Order::None;
    bool read = false;
    QList<Reminder *> reminders = m_context.fetchReminders(query, &read);
    if (ok)
        *ok = read;
    if (!read)
        return std::nullopt; // snoozes stay: nothing is known about their reminders
    QList<std::pair<qint64, Reminder *>> byCreation;
    byCreation.reserve(reminders.size());
    for (Reminder *reminder : reminders)
        byCreation.append({ reminder->createdAt().toMSecsSinceEpoch(), reminder });
    std::sort(byCreation.begin(), byCreation.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second->id() < b.second->id();
    });
    for (qsizetype i = 0; i < byCreation.size(); ++i)
        reminders[i] = byCreation[i].second;
    const WorkingHours hours = m_settings.workingHours();
    const Calendar calendar = m_platform.calendar();

    QList<ReminderFire> fires;
    fires.reserve(reminders.size());
    for (Reminder *reminder : reminders) {
        if (const auto fire = reminder->schedule().nextFireDate(after, reminder->window(hours), calendar))
            fires.append({ reminder, *fire });
    }

    if (!m_snoozes.isEmpty()) {
        QHash<qint64, qsizetype> firstFire;
        firstFire.reserve(fires.size());
        for (qsizetype i = 0; i < fires.size(); ++i) {
            if (!firstFire.contains(fires[i].reminder->id()))
                firstFire.insert(fires[i].reminder->id(), i);
        }
        bool removed = false;
        for (auto it = m_snoozes.begin(); it != m_snoozes.end();) {
            const auto found = firstFire.constFind(it.key());
            if (found != firstFire.cend() && it.value() > after) {
                fires[*found].fire = it.value();
                ++it;
            } else {
                it = m_snoozes.erase(it);
                removed = true;
            }
        }
        if (removed)
            emit snoozesChanged();
    }

    const std::optional<SoonestReminders> group = soonest(fires);
    if (!group)
        return std::nullopt;
    Upcoming upcoming { {}, group->fire };
    upcoming.items.reserve(group->reminders.size());
    for (const Reminder *reminder : group->reminders)
        upcoming.items.append(itemFor(*reminder));
    return upcoming;
}

ReminderScheduler::Upcoming::Item ReminderScheduler::itemFor(const Reminder &reminder) const
{
    Upcoming::Item item;
    item.id = reminder.id();
    item.title = reminder.displayTitle();
    item.kind = reminder.kind();
    item.details = reminder.displayDetails();
    item.durationSeconds = reminder.durationSeconds();
    item.skipsWhenAway = reminder.skipsWhenAway();
    item.systemImage = displaySymbol(reminder.symbolName(), reminder.title());
    item.animation = displayAnimation(reminder.animationChoice(), reminder.title());
    return item;
}

void ReminderScheduler::setPresenter(ReminderAlertPresenting *presenter, QObject *lifetime)
{
    m_presenter = presenter;
    m_presenterLifetime = lifetime;
}

ReminderAlertPresenting *ReminderScheduler::presenter() const
{
    return m_presenterLifetime ? m_presenter : nullptr;
}

void ReminderScheduler::setNow(const QDateTime &now)
{
    if (now == m_now)
        return;
    m_now = now;
    emit nowChanged();
}

void ReminderScheduler::setPauseDates(std::optional<QDateTime> startedAt, std::optional<QDateTime> until)
{
    if (startedAt != m_pauseStartedAt) {
        m_pauseStartedAt = startedAt;
        emit pauseStartedAtChanged();
    }
    if (until != m_pausedUntil) {
        m_pausedUntil = until;
        emit pausedUntilChanged();
    }
}

void ReminderScheduler::notifyPauseChange()
{
    if (onPauseChange)
        onPauseChange();
}
