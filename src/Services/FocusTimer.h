#pragma once

#include "Domain/FocusBlock.h"
#include "Domain/FocusSession.h"
#include "Domain/Presence.h"
#include "Platform/Clock.h"
#include "Platform/TimerService.h"
#include "Services/FocusAlertPresenting.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class AppSettings;
class ModelContext;
class ReminderScheduler;
class SystemClockWatcher;
class SystemSoundPlaying;

// What the focus timer runs on besides the settings, the store and the
// reminder scheduler.
struct FocusTimerPlatform
{
    // Every wake-up sleeps here; it keeps counting while the machine sleeps,
    // so a phase end passed during suspend is caught up on waking.
    TimerService &timers;
    // Wall time: every transition is decided by it.
    const Clock &clock;
    // The "Glass" and "Hero" event sounds.
    SystemSoundPlaying &sounds;
    // Clock sets re-arm the wake-up; none means they are not followed.
    SystemClockWatcher *clockWatcher = nullptr;
};

// Runs Focus sessions: focus, a short or long break, then ready until the
// user starts the next round. Records every focus run as a focus block,
// holds reminder alerts while a focus phase runs unpaused, and raises the two
// focus alerts with their sounds. Main thread; one instance for the life of
// the application, and every launch begins idle (sessions are never stored).
//
// Every operation but start() does nothing without a session; with one, it
// also withdraws the focus alerts and drops a held one, even when the session
// itself does not change.
class FocusTimer final : public QObject, public FocusAlertAnswering
{
    Q_OBJECT
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    Q_PROPERTY(FocusSession::Phase phase READ phase NOTIFY sessionChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY sessionChanged)
    Q_PROPERTY(int round READ round NOTIFY sessionChanged)
    Q_PROPERTY(QDateTime endsAt READ endsAt NOTIFY sessionChanged)
    Q_PROPERTY(double phaseDuration READ phaseDuration NOTIFY sessionChanged)

public:
    using Platform = FocusTimerPlatform;
    using PresenceProvider = std::function<Presence()>;

    // How long a session waits in ready before it stops by itself.
    static constexpr qint64 readyTimeoutSeconds = 1800;
    // What extendFocus() and extendBreak() add.
    static constexpr int extensionMinutes = 5;

    // Starts idle, with no wake-up; closes the blocks an earlier run left
    // open (a crash, a kill) and commits them.
    FocusTimer(AppSettings &settings, ModelContext &context, ReminderScheduler &scheduler,
        const Platform &platform, PresenceProvider presence, QObject *parent = nullptr);
    ~FocusTimer() override;

    const std::optional<FocusSession> &session() const { return m_session; }
    QDateTime now() const { return m_now; }
    bool hasSession() const { return m_session.has_value(); }
    FocusSession::Phase phase() const { return m_session ? m_session->phase : FocusSession::Phase::Focus; }
    bool isPaused() const { return m_session && m_session->isPaused(); }
    int round() const { return m_session ? m_session->round : 0; }
    QDateTime endsAt() const { return m_session ? m_session->endsAt.value_or(QDateTime()) : QDateTime(); }
    double phaseDuration() const { return m_session ? m_session->phaseDuration : 0; }

    // Shows and withdraws the focus alerts; `lifetime` is the presenter's
    // object, whose destruction makes the presenter absent.
    void setPresenter(FocusAlertPresenting *presenter, QObject *lifetime);
    FocusAlertPresenting *presenter() const;
    // Called at the end of every update (every change of the session, every
    // wake-up that found something to do).
    std::function<void()> onUpdate;

    // An alert held because the user was away or busy when it came due.
    const std::optional<FocusAlert> &pendingAlert() const { return m_pendingAlert; }
    // The block of the current focus run; it stays after closing until the
    // next run begins or the session stops, so an extension can reopen it.
    const std::optional<FocusBlock> &block() const { return m_block; }
    // When the timer wakes next, if at all.
    std::optional<QDateTime> wakeTime() const { return m_wakeTime; }

    // A first round from the settings' plan; nothing while a session exists.
    Q_INVOKABLE void start();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Focus: the block closes unfinished and the break starts now. A break:
    // ready now. Ready: the next round.
    Q_INVOKABLE void skip() override;
    // Closes a focus block unfinished and forgets the session.
    Q_INVOKABLE void stop();
    // Ready: the next round, with a new block.
    Q_INVOKABLE void startNextFocus() override;
    // Ready: a five-minute short break from now.
    Q_INVOKABLE void extendBreak() override;
    // A break: five minutes more focus, added to the block of the round.
    Q_INVOKABLE void extendFocus() override;

    // What the user is doing changed: coming back shows the alert that is
    // still true (a running break's, or ready's). Never changes the session.
    void presenceDidChange(const Presence &presence);

    // The quit hook: the application is ending (a normal quit, or SIGTERM,
    // SIGINT or SIGHUP). During focus the block is closed unfinished at now
    // and committed. The session is not kept. Only the first call acts, and
    // afterwards the timer never wakes again.
    void appWillTerminate();

signals:
    void nowChanged();
    void sessionChanged();

private:
    template<class Change> void operate(Change change);
    void setSession(std::optional<FocusSession> session);
    void update();
    void scheduleWake(const QDateTime &now);
    void tick();
    void announce(FocusSession::Transition transition, const FocusSession &session);
    void present(const FocusAlert &alert);
    void withdrawAlerts();

    // Focus blocks; every change is committed before it returns.
    void beginBlock(const FocusSession &session, const QDateTime &at);
    void endBlock(const FocusSession &session, const QDateTime &at, bool finished);
    void reopenBlock();
    void keepBlockCurrent();
    void storeBlock();
    void closeBlocksLeftRunning();

    AppSettings &m_settings;
    ModelContext &m_context;
    ReminderScheduler &m_scheduler;
    Platform m_platform;
    PresenceProvider m_presence;

    std::optional<FocusSession> m_session;
    QDateTime m_now;
    FocusAlertPresenting *m_presenter = nullptr;
    QPointer<QObject> m_presenterLifetime;
    std::optional<FocusAlert> m_pendingAlert;
    std::optional<FocusBlock> m_block;
    int m_blockSecondsBefore = 0;
    TimerSlot m_ticker;
    std::optional<QDateTime> m_wakeTime;
    bool m_terminated = false;
};
