#pragma once

#include "Platform/IdleTime.h"

#include <QByteArray>
#include <QDBusConnection>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QDBusServiceWatcher;
class QSocketNotifier;
struct xcb_connection_t;

// Idle time from GNOME's Mutter idle monitor, else the freedesktop
// screensaver service (KDE), else the X server's screensaver extension.
//
// The first source in that order that answers is kept, and every later read
// asks it alone: the presence oracle polls every 2 s while the user is away,
// and on a desktop where the services above it exist but cannot tell (Xfce
// owns the screensaver name and answers with an error) asking them first
// each time would double the cost of every poll. A source that failed is
// not asked again until the services on the bus change: when one of the two
// names gets or loses its owner the choice is made afresh at the next read.
//
// The X server is asked on a connection of our own, straight through XCB: a
// read is one request and its reply, with none of the X library's looks for
// queued events on top.
//
// While the user is away, the X server itself tells of their return: an
// alarm on its IDLETIME counter (the SYNC extension) sends an event on that
// connection when input brings the counter below the threshold, and nothing
// runs until then. Only when the X server is the source in use: a desktop
// that answers over the bus may be a Wayland compositor, whose X server sees
// only the input its own clients get.
class LinuxIdleTime final : public IdleTime
{
public:
    enum class Source { Mutter, ScreenSaver, X11 };

    // `x11Display` names the X display; empty means $DISPLAY.
    explicit LinuxIdleTime(QDBusConnection session, QByteArray x11Display = {});
    ~LinuxIdleTime() override;
    LinuxIdleTime(const LinuxIdleTime &) = delete;
    LinuxIdleTime &operator=(const LinuxIdleTime &) = delete;

    std::optional<double> secondsSinceLastInput() override;
    bool watchForInput(double seconds, std::function<void()> back) override;
    void stopWatching() override;

    // The source that answered the last read; none before the first read,
    // when none could tell, and once the bus's services changed.
    std::optional<Source> source() const { return m_chosen; }

private:
    std::optional<double> read(Source source);
    std::optional<double> choose();
    std::optional<double> fromMutter();
    std::optional<double> fromScreenSaver();
    std::optional<double> fromX11();
    void servicesChanged();
    bool findIdleCounter();
    void readEvents();
    void takeQueuedEvents();
    void connectionBroke();
    void callBackLater();

    QDBusConnection m_session;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    QByteArray m_displayName;
    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
    bool m_x11Tried = false;
    bool m_hasExtension = false;
    // The SYNC extension's idle counter, looked for at the first watch; 0
    // when the server has none or an alarm on it was refused.
    bool m_syncTried = false;
    std::uint32_t m_idleCounter = 0;
    std::uint8_t m_alarmEvent = 0;
    std::unique_ptr<QSocketNotifier> m_events;
    // The alarm of the watch held, and what it calls; a call posted for a
    // watch that has ended since finds another number and does nothing.
    std::uint32_t m_alarm = 0;
    std::function<void()> m_back;
    std::uint64_t m_watch = 0;
    std::optional<Source> m_chosen;
    // Sources that failed since the services last changed, one bit each:
    // once all have, a read answers none without asking anything.
    unsigned m_failed = 0;
};
