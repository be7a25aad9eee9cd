/*
 * Helpers for checks against a live X display. Results are printed as ok/FAIL lines and failures
 * are counted. QML warnings are collected through a message handler from construction until the
 * first expectNoQmlWarnings. Window geometry comes from Xlib, and synthetic clicks from XTest,
 * which is loaded at run time. Time moves through the current AnimationClock when there is one,
 * and otherwise through event processing; waitFor polls a predicate in that way until its
 * deadline.
 */
#include "Support/XWindowCheck.h"

#include "Platform/NotchPanel.h"
#include "Support/AnimationClock.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStringList>
#include <QThread>
#include <QWindow>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>

namespace {

// Shared with the handler, a plain function that cannot capture state; the constructor clears the
// list and installs the handler.
QStringList qmlWarnings;
QtMessageHandler previousHandler = nullptr;

void collectQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only warnings and worse that mention a .qml file are kept, and every message is still passed
    // on to the handler installed before.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String(".qml")))
        qmlWarnings << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

Display *display()
{
    // Requires the application to run on the xcb platform.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

QList<QQuickWindow *> shownQuickWindows()
{
    QList<QQuickWindow *> shown;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Only windows that are both visible and exposed are handed to the clock.
        if (auto *quick = qobject_cast<QQuickWindow *>(window);
            quick && quick->isVisible() && quick->isExposed())
            shown << quick;
    }
    return shown;
}

} // namespace

XWindowCheck::XWindowCheck()
    : m_composited(NotchPanel::compositorRuns())
    , m_collecting(true)
{
    qmlWarnings.clear();
    previousHandler = qInstallMessageHandler(collectQmlWarnings);
    std::printf("compositing manager: %s\n", m_composited ? "running" : "none");
}

XWindowCheck::~XWindowCheck()
{
    // Puts the previous handler back only if expectNoQmlWarnings has not already done so.
    if (m_collecting)
        qInstallMessageHandler(previousHandler);
}

void XWindowCheck::expect(bool ok, const QString &what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", qPrintable(what));
    if (!ok)
        ++m_failures;
}

void XWindowCheck::expectNoQmlWarnings(const QString &whose)
{
    if (m_collecting) {
        // Collection stops at the first call; a later call checks the same list again.
        qInstallMessageHandler(previousHandler);
        m_collecting = false;
    }
    expect(qmlWarnings.isEmpty(),
        QStringLiteral("%1 printed no warnings: %2").arg(whose, qmlWarnings.join(QLatin1Char('\n'))));
}

void XWindowCheck::play(std::chrono::milliseconds duration)
{
    // With no AnimationClock current, a single pass of processEvents stands in for the whole
    // duration.
    if (AnimationClock *clock = AnimationClock::current())
        clock->play(duration, shownQuickWindows());
    else
        QCoreApplication::processEvents();
}

void XWindowCheck::playToRest(std::chrono::milliseconds longest)
{
    if (AnimationClock *clock = AnimationClock::current())
        clock->playToRest(longest, shownQuickWindows());
    else
        QCoreApplication::processEvents();
}

bool XWindowCheck::waitFor(const std::function<bool()> &predicate)
{
    const QDeadlineTimer timeout(deadline);
    while (!predicate()) {
        if (timeout.hasExpired())
            return false;
        // What the X server does (a window mapped, a click routed) comes in
        // as events; between them the check polls it.
        QCoreApplication::processEvents();
        // Under the clock, each poll advances one frame of animation time; without it, the loop
        // sleeps 5 ms of real time.
        if (AnimationClock::current())
            play(AnimationClock::frame);
        else
            QThread::msleep(5);
    }
    return true;
}

bool XWindowCheck::readCommandLine(QCommandLineParser &parser, const QList<QCommandLineOption> &more)
{
    const QCommandLineOption checkOption(
        QStringLiteral("check"), QStringLiteral("Check the panel on this display."));
    const QCommandLineOption compositorOption(QStringLiteral("expect-compositor"),
        QStringLiteral("Wait for a compositing manager first (up to 10 s)."));
    parser.addOptions(QList<QCommandLineOption> { checkOption, compositorOption } + more);
    parser.process(*QCoreApplication::instance());
    // Without --expect-compositor this returns true at once; with it, the result is whether a
    // compositor appeared before waitFor's deadline.
    if (!parser.isSet(compositorOption) || waitFor([] { return NotchPanel::compositorRuns(); }))
        return true;
    std::fprintf(stderr, "no compositing manager came up\n");
    return false;
}

QRect XWindowCheck::serverFrame(QWindow &window)
{
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // XGetGeometry supplies the size, but its x and y are relative to the parent;
    // XTranslateCoordinates then replaces them with the window's origin in root coordinates.
    XGetGeometry(display(), Window(window.winId()), &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display(), Window(window.winId()), root, 0, 0, &x, &y, &child);
    return QRect(x, y, int(width), int(height));
}

bool XWindowCheck::clickAt(const QPoint &point)
{
    // Loaded at run time instead of linked, so a missing library fails only this call.
    void *library = dlopen("libXtst.so.6", RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "libXtst.so.6 is missing: %s\n", dlerror());
        return false;
    }
    using Motion = int (*)(Display *, int, int, int, unsigned long);
    using Button = int (*)(Display *, unsigned int, int, unsigned long);
    auto motion = reinterpret_cast<Motion>(dlsym(library, "XTestFakeMotionEvent"));
    auto button = reinterpret_cast<Button>(dlsym(library, "XTestFakeButtonEvent"));
    if (!motion || !button)
        return false;
    // Screen -1 means the pointer's current screen, and a delay of 0 sends the event at once. A
    // press and a release of button 1 make one left click, and XFlush sends the requests without
    // waiting for a reply.
    motion(display(), -1, point.x(), point.y(), 0);
    button(display(), 1, True, 0);
    button(display(), 1, False, 0);
    XFlush(display());
    return true;
}
