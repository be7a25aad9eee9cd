#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QCommandLineParser;
class QWindow;

// What the checks of a window on a real X display (Xvfb in CTest) share: a
// report of the expectations, which also fails on any warning a QML file
// printed while the check ran; waiting on the event loop; the frame the X
// server has for a window; and real clicks through the server.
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

    // Runs the event loop for `ms` of real time (the views' own animations).
    static void spin(int ms);
    // Runs the event loop until `predicate` holds; false after `timeoutMs`.
    static bool waitFor(const std::function<bool()> &predicate, int timeoutMs = 5000);
    // Reads the command line of a check's tool: --check, --expect-compositor
    // (wait up to ten seconds for a compositing manager) and `more`. False,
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
