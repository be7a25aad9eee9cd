#include "Services/UserPresence.h"

#include "Domain/SystemActivity.h"
#include "Platform/CallMonitor.h"
#include "Platform/Clock.h"
#include "Platform/DisplayWakeRequests.h"
#include "Platform/FullScreenMonitor.h"
#include "Platform/IdleTime.h"

#include <QLoggingCategory>

#include <chrono>
#include <cmath>

Q_LOGGING_CATEGORY(lcPresence, "zorvik.presence")

namespace {

constexpr double busyPollSeconds = 15;
constexpr double idleRecheckSeconds = 30;
constexpr std::chrono::milliseconds idlePollInterval(2000);

std::chrono::milliseconds toMs(double seconds)
{
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

const char *describe(const Presence &presence)
{
    if (presence.isAway())
        return "away";
    if (presence.busyKind() == Presence::Busy::Call)
        return "busy in a call";
    if (presence.isBusy())
        return "busy presenting";
    return "present";
}

} // namespace

UserPresence::UserPresence(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_check(*m_sources.timers)
    , m_settingsTask(*m_sources.timers)
{
    QPointer<UserPresence> self(this);
    m_sources.activity->onAway = [self] {
        if (!self)
            return;
        auto relay = self->onSystemAwayChange;
        relay(true);
        if (self)
            self->refresh();
    };
    m_sources.activity->onReturn = [self] {
        if (!self)
            return;
        self->refresh();
        if (!self)
            return;
        auto relay = self->onSystemAwayChange;
        relay(false);
    };
}

UserPresence::~UserPresence()
{
    m_sources.idle->stopWatching();
    m_sources.activity->onAway = [] {};
    m_sources.activity->onReturn = [] {};
}

void UserPresence::start()
{
    m_started = true;
    refresh();
}

void UserPresence::setWatchesForBusy(bool on)
{
    if (m_watchesForBusy == on)
        return;
    m_watchesForBusy = on;
    refresh();
}

void UserPresence::settingsDidChange()
{
    if (!m_started)
        return;
    // Restarting the slot folds a burst of changes into one evaluation.
    m_settingsTask.start(std::chrono::milliseconds(0), [this] { refresh(); });
}

std::function<Presence()> UserPresence::asker(UserPresence *oracle)
{
    QPointer<UserPresence> weak(oracle);
    return [weak] { return weak ? weak->refresh() : Presence::present(); };
}

double UserPresence::idleSeconds()
{
    // No source can tell: the user counts as active, so a missing idle
    // source never sends anyone away.
    return m_sources.idle->secondsSinceLastInput().value_or(0);
}

Presence UserPresence::refresh()
{
    const double idle = idleSeconds();
    const Presence decided = decide(idle, m_sources.options());
    const Presence result = PresenceRules::cappingLongCalls(decided, m_callStart, m_sources.clock->now());
    scheduleCheck(result, idle);
    if (!(result == m_state)) {
        qCInfo(lcPresence, "the user is %s", describe(result));
        m_state = result;
        emit stateChanged();
        auto callback = onChange;
        callback(result);
    }
    return result;
}

bool UserPresence::anyScreenFullScreen()
{
    const QList<QRect> screens = m_sources.screens ? m_sources.screens() : QList<QRect>();
    for (const QRect &screen : screens) {
        if (m_sources.fullScreen->isFullScreen(screen).value_or(false))
            return true;
    }
    return false;
}

Presence UserPresence::decide(double idle, const PresenceRules::Options &options)
{
    if (m_sources.activity->isAway())
        return Presence::away();

    const bool holds = options.holdsAlertsWhenBusy;
    auto microphone = [this] { return m_sources.calls->isMicrophoneInUse().value_or(false); };
    auto camera = [this] { return m_sources.calls->isCameraInUse().value_or(false); };
    const Presence call = Presence::busy(Presence::Busy::Call);
    const Presence presentation = Presence::busy(Presence::Busy::Presentation);

    if (!options.countsAwayAsBreak || idle < options.idleThreshold) {
        if (!holds)
            return Presence::present();
        if (microphone() || camera())
            return call;
        const auto requests = m_sources.displayWake->current();
        if (requests && DisplayWakeRequests::keepsDisplayAwake(*requests, m_sources.ownPid)
            && anyScreenFullScreen())
            return presentation;
        return Presence::present();
    }

    // Idle for the threshold: only a call or a display-wake request keeps
    // the user here.
    if (microphone() || camera())
        return holds ? call : Presence::present();
    const auto requests = m_sources.displayWake->current();
    if (!requests || !DisplayWakeRequests::keepsDisplayAwake(*requests, m_sources.ownPid))
        return Presence::away();
    if (!holds)
        return Presence::present();
    return anyScreenFullScreen() ? presentation : Presence::present();
}

void UserPresence::scheduleCheck(const Presence &presence, double idle)
{
    m_check.cancel();
    m_sources.idle->stopWatching();
    const PresenceRules::Options options = m_sources.options();
    const double threshold = options.idleThreshold;
    const bool busyPoll = m_watchesForBusy && options.holdsAlertsWhenBusy;

    if (presence.isBusy()) {
        checkAgain(busyPollSeconds);
    } else if (presence.isAway()) {
        if (!m_sources.activity->isAway())
            waitForReturn(threshold); // the return edge refreshes otherwise
    } else if (!options.countsAwayAsBreak) {
        if (busyPoll)
            checkAgain(busyPollSeconds);
    } else if (idle >= threshold) {
        checkAgain(busyPoll ? busyPollSeconds : idleRecheckSeconds);
    } else {
        const double untilIdle = threshold - idle + 1;
        checkAgain(busyPoll ? std::min(untilIdle, busyPollSeconds) : untilIdle);
    }
}

void UserPresence::checkAgain(double seconds)
{
    m_check.start(toMs(seconds), [this] { refresh(); });
}

void UserPresence::waitForReturn(double threshold)
{
    // Away is the state the program spends most time in (the night, lunch,
    // meetings). Where the idle source tells of input as it comes, the
    // return is evaluated at once and nothing wakes while the user stays
    // away; elsewhere the idle time is read every 2 s. A watch that called
    // back while the user still counts as idle (the watching source and the
    // idle time read disagree) would call back again at once: the poll then
    // takes over.
    const auto back = [this] {
        QPointer<UserPresence> self(this);
        m_inWatchCall = true;
        refresh();
        if (self)
            m_inWatchCall = false;
    };
    if (!m_inWatchCall && m_sources.idle->watchForInput(threshold, back))
        return;
    pollForReturn(threshold);
}

void UserPresence::pollForReturn(double threshold)
{
    // Sleeps 2 s at a time and evaluates only once the user is back, so it
    // never publishes anything while the user stays idle.
    m_check.start(idlePollInterval, [this, threshold] {
        if (idleSeconds() < threshold)
            refresh();
        else
            pollForReturn(threshold);
    });
}
