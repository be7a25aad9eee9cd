#pragma once

#include "Domain/Calendar.h"
#include "Domain/Presence.h"
#include "Platform/Clock.h"
#include "Platform/TimerService.h"
#include "Services/ReminderKeeping.h"
#include "Services/ReminderUpcoming.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

class AppSettings;
class ModelContext;
class Reminder;
class SystemClockWatcher;

// What the scheduler runs on besides the store and the settings.
struct ReminderSchedulerPlatform
{
    // Sleeps of the fire timer, minute ticker and release wait; they keep
    // counting while the machine sleeps.
    TimerService &timers;
    // The scheduler's "now": reschedules, lateness, snoozes, pauses, holds
    // and releases.
    const Clock &clock;
    // The system time as such: the minute ticker, the response time of break
    // events and the length of every sleep.
    const Clock &systemClock;
    // Clock sets and zone changes; none means they are not followed.
    SystemClockWatcher *clockWatcher = nullptr;
    // The user's calendar, asked afresh at each computation.
    std::function<Calendar()> calendar = &Calendar::current;
};

// Decides when reminder alerts come due: keeps the next due alert, sleeps
// until it (or until the end of a pause) and then shows it, holds it for
// later or counts it as a break taken, by what the user is doing. Lives on
// the main thread; one instance for the life of the application.
class ReminderScheduler final : public QObject, public ReminderKeeping
{
    Q_OBJECT
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
    Q_PROPERTY(QDateTime pausedUntil READ pausedUntilValue NOTIFY pausedUntilChanged)
    Q_PROPERTY(QDateTime pauseStartedAt READ pauseStartedAtValue NOTIFY pauseStartedAtChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY pausedUntilChanged)
    Q_PROPERTY(bool isHoldingReminders READ isHoldingReminders WRITE setHoldingReminders NOTIFY
            isHoldingRemindersChanged)
    Q_PROPERTY(QString upcomingTitle READ upcomingTitle NOTIFY upcomingChanged)
    Q_PROPERTY(QDateTime upcomingFireDate READ upcomingFireDate NOTIFY upcomingChanged)

public:
    using Upcoming = ReminderUpcoming;
    using Platform = ReminderSchedulerPlatform;
    using PresenceProvider = std::function<Presence()>;

    // How late a due alert may still be handled.
    static constexpr std::chrono::seconds lateness { 60 };

    // Registers nothing and starts no timer until start().
    ReminderScheduler(AppSettings &settings, ModelContext &context, const Platform &platform,
        PresenceProvider presence, std::chrono::milliseconds releaseDelay, QObject *parent = nullptr);
    ~ReminderScheduler() override;

    // Follows the store's saves, clock and zone changes and the working hours,
    // starts the minute ticker and computes the first alert. Only the first
    // call has an effect.
    void start();
    // Computes the next alert again, ends a pause that has passed and arms the
    // fire timer. Without `notBefore` the search starts now. `notBefore` is
    // the date of an alert just handled, of the end of a pause, or where the
    // search goes on after the clock went back: the search goes on after it,
    // and alerts it finds due already, which are no more than `lateness`
    // late, are handled at once, in order. An armed
    // alert whose time has come but whose wake has not run yet is handled
    // first, as its wake would have (see takeDueAlert()).
    void reschedule(std::optional<QDateTime> notBefore = std::nullopt);

    // Where alerts are shown and withdrawn; `lifetime` is the presenter's
    // object, whose destruction makes the presenter absent.
    void setPresenter(ReminderAlertPresenting *presenter, QObject *lifetime);
    ReminderAlertPresenting *presenter() const;
    // Called after every start and end of a pause, once both dates hold their
    // new values.
    std::function<void()> onPauseChange;

    const std::optional<Upcoming> &upcoming() const { return m_upcoming; }
    QDateTime now() const { return m_now; }
    std::optional<QDateTime> pausedUntil() const { return m_pausedUntil; }
    std::optional<QDateTime> pauseStartedAt() const { return m_pauseStartedAt; }
    bool isPaused() const { return m_pausedUntil.has_value(); }
    const QList<Upcoming::Item> &kept() const { return m_kept; }
    // Pending snooze dates by reminder id.
    const QHash<qint64, QDateTime> &snoozes() const { return m_snoozes; }

    // The focus hold, set by the focus timer: while on, due alerts are held
    // with reason focus; turning it off while the user is present releases
    // the held alerts at once.
    bool isHoldingReminders() const { return m_isHoldingReminders; }
    void setHoldingReminders(bool holding);

    // Presence changed (after the alert controller heard of it): a return to
    // present releases held alerts after the release delay.
    void presenceDidChange(const Presence &presence);

    // ReminderKeeping
    void keepAfterAway(const QList<Upcoming::Item> &items) override;
    void keepWhileBusy(const QList<Upcoming::Item> &items, Presence::Busy busy) override;
    void snooze(qint64 reminderId, std::chrono::seconds delay) override;

    // Silences every reminder until `end`: withdraws what is shown, discards
    // held alerts and skips every alert due before the end.
    void pause(const QDateTime &end);
    // Ends a pause early.
    void resume();

    // The soonest group of switched-on reminders due strictly after `after`,
    // with snoozes in place of regular dates; drops stale snoozes.
    std::optional<Upcoming> nextUpcoming(const QDateTime &after);
    // The same; `ok` tells whether the reminders could be read (nothing is
    // found when they could not).
    std::optional<Upcoming> nextUpcoming(const QDateTime &after, bool *ok);

    // Whether the fire timer is armed, and for when (for the tray's
    // diagnostics and tests).
    std::optional<QDateTime> wakeTime() const { return m_wakeTime; }

signals:
    void upcomingChanged();
    void nowChanged();
    void pausedUntilChanged();
    void pauseStartedAtChanged();
    void isHoldingRemindersChanged();
    void keptChanged();
    void snoozesChanged();

private:
    void observeChanges();
    void startMinuteTicker();
    void fireTimerWoke(const QDateTime &wake, const std::optional<Upcoming> &carried);
    void fire(const Upcoming &upcoming);
    // Drops the items whose reminder is gone or off and the alert when it is
    // too late, and hands on the rest; what every due alert goes through.
    void deliver(const Upcoming &upcoming);
    // The armed alert, disarmed, when its time has come by the scheduler's
    // clock but its wake has not run.
    std::optional<Upcoming> takeDueAlert();
    // Forgets the armed wake, whatever it was for.
    void disarm();
    // The wall clock was set.
    void clockWasSet();
    void handle(const Upcoming &upcoming);
    void keep(const QList<Upcoming::Item> &items, KeptReason reason, const QDateTime &dueAt);
    void countAsBreaks(const QList<Upcoming::Item> &items, const QDateTime &dueAt);
    void releaseKept();
    void setNow(const QDateTime &now);
    void setPauseDates(std::optional<QDateTime> startedAt, std::optional<QDateTime> until);
    void notifyPauseChange();
    Upcoming::Item itemFor(const Reminder &reminder) const;
    QDateTime pausedUntilValue() const { return m_pausedUntil.value_or(QDateTime()); }
    QDateTime pauseStartedAtValue() const { return m_pauseStartedAt.value_or(QDateTime()); }
    QString upcomingTitle() const { return m_upcoming ? m_upcoming->title() : QString(); }
    QDateTime upcomingFireDate() const { return m_upcoming ? m_upcoming->fireDate : QDateTime(); }

    AppSettings &m_settings;
    ModelContext &m_context;
    Platform m_platform;
    PresenceProvider m_presence;
    std::chrono::milliseconds m_releaseDelay;

    std::optional<Upcoming> m_upcoming;
    std::optional<QDateTime> m_pausedUntil;
    std::optional<QDateTime> m_pauseStartedAt;
    ReminderAlertPresenting *m_presenter = nullptr;
    QPointer<QObject> m_presenterLifetime;
    QDateTime m_now;
    bool m_isHoldingReminders = false;
    QList<Upcoming::Item> m_kept;
    QHash<qint64, QDateTime> m_snoozes;

    // The last reschedule could not read the store; the minute ticker asks
    // again.
    bool m_readFailed = false;
    bool m_isStarted = false;
    bool m_rescheduling = false;
    bool m_firing = false;
    bool m_rescheduleAgain = false;
    std::optional<QDateTime> m_againNotBefore;
    std::optional<QDateTime> m_wakeTime;
    // Where the last search for the next alert started: every slot up to it
    // was dealt with, or skipped on purpose.
    std::optional<QDateTime> m_searchStart;
    TimerSlot m_timer;
    TimerSlot m_minuteTicker;
    TimerSlot m_releaseTask;
};
