#pragma once

#include <functional>

// Whether the machine is out of use for reasons the system announces: the
// screen is locked, the screensaver runs, the displays sleep or the session
// is not the active one. Fed by a platform watcher; it reports only the edges.
class SystemActivity
{
public:
    // Called when the first reason becomes true.
    std::function<void()> onAway = [] {};
    // Called when the last reason becomes false.
    std::function<void()> onReturn = [] {};

    bool isAway() const { return m_locked || m_screensaverRunning || m_screensAsleep || m_sessionInactive; }

    void setLocked(bool on) { update(m_locked, on); }
    void setScreensaverRunning(bool on) { update(m_screensaverRunning, on); }
    void setScreensAsleep(bool on) { update(m_screensAsleep, on); }
    void setSessionInactive(bool on) { update(m_sessionInactive, on); }

private:
    void update(bool &flag, bool on);

    bool m_locked = false;
    bool m_screensaverRunning = false;
    bool m_screensAsleep = false;
    bool m_sessionInactive = false;
};
