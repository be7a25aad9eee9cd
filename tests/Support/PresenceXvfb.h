#pragma once

// An Xvfb server of our own for the full-screen and idle-time tests and the
// benchmark, and windows on it made through Xlib as an application would.
// Header-only so that the benchmark can use it.

#include "Support/PresenceMockBus.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

class PrivateXServer
{
public:
    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

    // One X screen of `width` × `height` pixels.
    explicit PrivateXServer(int width = 1280, int height = 800)
    {
        // The server picks a free display itself and tells its number, so
        // that test processes running side by side never collide.
        endsWithTheTest(m_server);
        m_server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        m_server.waitForStarted(5000);
        QDeadlineTimer deadline(10000);
        while (!m_server.canReadLine() && !deadline.hasExpired() && m_server.state() == QProcess::Running)
            m_server.waitForReadyRead(100);
        const QByteArray number = m_server.readLine().trimmed();
        if (number.isEmpty())
            return;
        m_name = ':' + number;
        while (!m_display && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
            m_display = XOpenDisplay(m_name.constData());
            if (!m_display)
                QThread::msleep(20); // waiting for the server to come up
        }
    }
    ~PrivateXServer()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    bool isRunning() const { return m_display != nullptr; }
    QByteArray name() const { return m_name; }
    Display *display() const { return m_display; }
    Window root() const { return DefaultRootWindow(m_display); }
    Atom atom(const char *name) const { return XInternAtom(m_display, name, 0); }

    struct WindowOptions
    {
        int x = 0, y = 0, width = 0, height = 0;
        long pid = 4242;
        const char *type = nullptr; // e.g. "_NET_WM_WINDOW_TYPE_DOCK"
        const char *state = nullptr; // e.g. "_NET_WM_STATE_HIDDEN"
        bool mapped = true;
    };

    // Creates a window as its application would, and lists it in the
    // window manager's stacking list as the manager would.
    Window createWindow(const WindowOptions &window)
    {
        const Window w = XCreateSimpleWindow(
            m_display, root(), window.x, window.y, unsigned(window.width), unsigned(window.height), 0, 0, 0);
        XChangeProperty(m_display, w, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char *>(&window.pid), 1);
        if (window.type) {
            const long type = long(atom(window.type));
            XChangeProperty(m_display, w, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char *>(&type), 1);
        }
        if (window.state) {
            const long state = long(atom(window.state));
            XChangeProperty(m_display, w, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char *>(&state), 1);
        }
        if (window.mapped)
            XMapWindow(m_display, w);
        m_stacking.push_back(long(w));
        publishStacking();
        return w;
    }
    void publishStacking()
    {
        XChangeProperty(m_display, root(), atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW, 32, PropModeReplace,
            reinterpret_cast<const unsigned char *>(m_stacking.data()), int(m_stacking.size()));
        XSync(m_display, 0);
    }
    void setActiveWindow(long window)
    {
        XChangeProperty(m_display, root(), atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32, PropModeReplace,
            reinterpret_cast<const unsigned char *>(&window), 1);
        XSync(m_display, 0);
    }

private:
    QProcess m_server;
    QByteArray m_name;
    Display *m_display = nullptr;
    std::vector<long> m_stacking;
};

// Xlib's short macro names collide with GoogleTest and Qt.
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Always
#undef Success
#undef CursorShape
#undef Unsorted
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef FontChange
