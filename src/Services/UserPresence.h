#pragma once

#include "Domain/Presence.h"
#include "Platform/TimerService.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

class CallMonitor;
class Clock;
class DisplayWakeRequests;
class FullScreenMonitor;
class IdleTime;
class SystemActivity;

// Decides on demand whether the user is present, away, or busy in a call or
// a presentation, from the system's signals weighed by three settings. It
// does not poll on a rhythm: every evaluation plans at most one next one.
class UserPresence : public QObject
{
    Q_OBJECT

public:
    // Where the oracle gets its signals. Every pointer must outlive it.
    struct Sources
    {
        // The three settings the decision reads, taken afresh at each use.
        std::function<PresenceRules::Options()> options;
        SystemActivity *activity = nullptr;
        IdleTime *idle = nullptr;
        CallMonitor *calls = nullptr;
        DisplayWakeRequests *displayWake = nullptr;
        FullScreenMonitor *fullScreen = nullptr;
        // The screens in root-window pixels, in order.
        std::function<QList<QRect>()> screens;
        Clock *clock = nullptr;
        TimerService *timers = nullptr;
        qint64 ownPid = 0;
    };

    explicit UserPresence(Sources sources, QObject *parent = nullptr);
    ~UserPresence() override;

    Presence state() const { return m_state; }

    // Called after `state` changed.
    std::function<void(Presence)> onChange = [](Presence) {};
    // Relays only the lock, screensaver, display-sleep and session edges.
    std::function<void(bool)> onSystemAwayChange = [](bool) {};

    bool watchesForBusy() const { return m_watchesForBusy; }
    // While on (and alerts are held when busy), a present user is evaluated
    // again at least every 15 s. A real change evaluates at once.
    void setWatchesForBusy(bool on);

    // Starts following the settings, then evaluates for the first time.
    void start();
    // Evaluates presence now, plans the next evaluation, publishes a change.
    Presence refresh();
    // To be called whenever one of the three settings changed; several
    // changes in a row cause one evaluation.
    void settingsDidChange();

    // What the scheduler and the focus timer ask: present once the oracle
    // is gone.
    static std::function<Presence()> asker(UserPresence *oracle);

signals:
    void stateChanged();

private:
    Presence decide(double idleSeconds, const PresenceRules::Options &options);
    bool anyScreenFullScreen();
    void scheduleCheck(const Presence &presence, double idleSeconds);
    void checkAgain(double seconds);
    void waitForReturn(double threshold);
    void pollForReturn(double threshold);
    double idleSeconds();

    Sources m_sources;
    Presence m_state = Presence::present();
    bool m_watchesForBusy = false;
    bool m_started = false;
    bool m_inWatchCall = false;
    std::optional<QDateTime> m_callStart;
    TimerSlot m_check;
    TimerSlot m_settingsTask;
};
