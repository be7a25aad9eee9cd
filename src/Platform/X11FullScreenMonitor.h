#pragma once

#include "Domain/FullScreenDetection.h"
#include "Platform/FullScreenMonitor.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <memory>

struct xcb_connection_t;

// Full-screen windows from the X window manager's EWMH client list, and
// desktop and active-window switches from the root window's properties.
// Our own windows, desktop and dock windows and hidden windows are left
// out. Without an X server (a pure Wayland session) or a window manager
// that keeps the list, the answer is unknown.
class X11FullScreenMonitor final : public FullScreenMonitor
{
public:
    // `display` names the X display; empty means $DISPLAY.
    X11FullScreenMonitor(TimerService &timers, QByteArray display = {}, qint64 ownPid = 0);
    ~X11FullScreenMonitor() override;
    X11FullScreenMonitor(const X11FullScreenMonitor &) = delete;
    X11FullScreenMonitor &operator=(const X11FullScreenMonitor &) = delete;

    std::optional<bool> isFullScreen(const QRect &screen) override;

    // The on-screen windows of other programs, bottom to top.
    std::optional<QList<FullScreenDetection::Window>> windows();

private:
    struct Atoms;
    void readEvents(bool queuedOnly);

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    qint64 m_ownPid;
    std::unique_ptr<Atoms> m_atoms;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
