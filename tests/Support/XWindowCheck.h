#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>

class QCommandLineParser;
class QWindow;

// What the checks of a window on a real X display (Xvfb in CTest) share: a
// report of the expectations, which also fails on any warning a QML file
// printed while the check ran; waiting on the event loop, with the views'
// animations on the check's own clock (AnimationClock) where one runs; the
// frame the X server has for a window; and real clicks through the server.
class XWindowCheck
{
public:
    // Starts collecting QML warnings and says whether a compositing manager
    // runs.
    XWindowCheck();
    // Stops collecting QML warnings.
    ~XWindowCheck();
    XWindowCheck(const XWindowCheck &) = delete;
    XWindowCheck &operator=(const XWindowCheck &) = delete;

    bool composited() const { return m_composited; }

    // Prints the expectation and counts it when it failed.
    void expect(bool ok, const QString &what);
    // Expects that no QML file printed a warning since the check began, and
    // stops collecting them; `whose` names the QML in the report.
    void expectNoQmlWarnings(const QString &whose);
    // The process's exit code: 0 when every expectation held.
    int exitCode() const { return m_failures == 0 ? 0 : 1; }

    // How long a wait for something the check needs may take: far beyond
    // what a loaded machine takes, so that only a real failure meets it.
    static constexpr std::chrono::seconds deadline { 60 };

    // Plays `duration` of the views' animations on the running
    // AnimationClock, every shown Qt Quick window presenting each frame.
    static void play(std::chrono::milliseconds duration);
    // Plays them until none runs any more, for at most `longest`.
    static void playToRest(std::chrono::milliseconds longest);
    // Runs the event loop, and plays the animations a frame at a time, until
    // `predicate` holds; false once `deadline` of real time has passed.
    static bool waitFor(const std::function<bool()> &predicate);
    // Reads the command line of a check's tool: --check, --expect-compositor
    // (wait for a compositing manager) and `more`. False,
    // with a message, when an awaited compositing manager did not come up.
    static bool readCommandLine(QCommandLineParser &parser, const QList<QCommandLineOption> &more = {});
    // The window's frame as the X server has it, in root coordinates.
    static QRect serverFrame(QWindow &window);
    // A real click through the X server (XTEST), so that the server's own
    // routing, input shapes included, decides which window gets it.
    static bool clickAt(const QPoint &point);

private:
    bool m_composited = false;
    int m_failures = 0;
    bool m_collecting = false;
};
