#pragma once

#include <QString>

#include <optional>

// What must hold before Qt starts, each with a message a person can act on.
namespace StartupChecks {

// Zorvik runs on the xcb platform (XWayland on Wayland sessions), so that its
// panels can be placed and stay on top, unless the user chose a platform
// (QT_QPA_PLATFORM or -platform).
void chooseXcb(int argc, char **argv);

// Why the chosen platform cannot start, or none. Only the xcb platform is
// checked: an unset or unreachable DISPLAY.
std::optional<QString> displayProblem();
// The same for given values (for tests).
std::optional<QString> displayProblem(
    const QByteArray &platform, const QByteArray &display, const QByteArray &waylandDisplay, bool reachable);

} // namespace StartupChecks
