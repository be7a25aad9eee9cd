/*
 * Before Qt starts, picks the xcb platform unless the user chose one, and checks that the xcb
 * platform has an X display it can reach. The argument-free displayProblem reads the environment,
 * opens a test connection only when DISPLAY is set, and hands those facts to the overload that
 * picks the message.
 */
#include "App/StartupChecks.h"

#include <QByteArray>

#include <cstring>
#include <xcb/xcb.h>

namespace StartupChecks {

void chooseXcb(int argc, char **argv)
{
    // Counting starts at 1 because argv[0] is the program's own name; either spelling of the
    // platform option leaves the environment untouched.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return;
    }
    // A QT_QPA_PLATFORM already set, wayland included, is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

namespace {
bool displayReachable(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    // A failed connection shows in its error flag, not only in a null pointer, so both are
    // checked.
    const bool ok = connection && !xcb_connection_has_error(connection);
    if (connection)
        xcb_disconnect(connection);
    return ok;
}
} // namespace

std::optional<QString> displayProblem(
    const QByteArray &platform, const QByteArray &display, const QByteArray &waylandDisplay, bool reachable)
{
    // A platform with options after its name, such as "xcb:…", still counts as xcb; any other
    // platform passes unchecked.
    if (!platform.startsWith("xcb"))
        return std::nullopt;
    if (display.isEmpty()) {
        if (!waylandDisplay.isEmpty())
            return QStringLiteral("Zorvik needs an X display, and this Wayland session offers none "
                                  "(DISPLAY is not set). Turn on XWayland, or start Zorvik with "
                                  "QT_QPA_PLATFORM=wayland.");
        return QStringLiteral("Zorvik needs a graphical session: DISPLAY is not set.");
    }
    if (!reachable)
        return QStringLiteral("Zorvik can't reach the X display \"%1\".")
            .arg(QString::fromLocal8Bit(display));
    return std::nullopt;
}

std::optional<QString> displayProblem()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    // Tested here as well, so that no X connection is tried for another platform.
    if (!platform.startsWith("xcb"))
        return std::nullopt;
    // An empty DISPLAY is never probed: the message for an unset display answers before
    // reachability is looked at.
    return displayProblem(
        platform, display, qgetenv("WAYLAND_DISPLAY"), display.isEmpty() ? false : displayReachable(display));
}

} // namespace StartupChecks
