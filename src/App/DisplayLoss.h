#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Losing the X display (the server ending at logout, a crash, a remote
// connection dropped) ends Zorvik in order, as a quit signal does. Left to
// themselves, Xlib and Qt's xcb plugin end the process with exit() on the
// thread that noticed: the static destructors then run while the other
// threads (the GUI thread, a render thread, the sound server's) go on using
// what they destroy -- a crash in QFontDatabase at logout.
//
// Noticed on the GUI thread, the loss runs `quitInOrder` there (the quit
// hooks: a running Focus block is closed, the store saved) and ends the
// process at once with the status it returns, running no destructor: with
// the display gone the windows cannot be taken down, and the store has
// committed all it holds. Noticed on another thread (a render thread drawing
// into the display), that thread hands the loss to the GUI thread and waits;
// should the GUI thread not take it within `handOver` (it may be waiting for
// that very thread), the process ends from there with status 1.
namespace DisplayLoss {

inline constexpr std::chrono::milliseconds defaultHandOver { 3000 };

// Call on the GUI thread once the QGuiApplication exists: its xcb plugin sets
// Xlib's handlers as it connects, and these take their place.
void install(std::function<int()> quitInOrder, std::chrono::milliseconds handOver = defaultHandOver);

// Whether a log message is Qt's word that the X connection broke (its xcb
// plugin says so, and then calls exit(), on both its paths).
bool isConnectionBroken(const QString &message);

} // namespace DisplayLoss
