#include "App/DisplayLoss.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <cstdio>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <utility>

// After Qt's headers: Xlib's macros (None, Bool, Status) clash with them.
#include <X11/Xlib.h>

namespace {

std::function<int()> quitInOrder;
std::chrono::milliseconds handOver = DisplayLoss::defaultHandOver;
pthread_t guiThread;
QtMessageHandler previousHandler = nullptr;
std::atomic<bool> handedOver { false };
bool endingOnGuiThread = false;

[[noreturn]] void endOnGuiThread()
{
    // A quit hook meeting the dead display again ends the process there.
    if (std::exchange(endingOnGuiThread, true))
        _exit(1);
    std::fputs("zorvik: the X display went away: Zorvik ends in order\n", stderr);
    const int status = quitInOrder ? quitInOrder() : 1;
    std::fflush(stdout);
    _exit(status);
}

[[noreturn]] void displayLost()
{
    if (pthread_equal(pthread_self(), guiThread))
        endOnGuiThread();
    if (!handedOver.exchange(true)) {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { endOnGuiThread(); }, Qt::QueuedConnection);
    }
    // This thread touches nothing more: the GUI thread ends the process.
    std::this_thread::sleep_for(handOver);
    std::fputs("zorvik: the X display went away and the GUI thread does not answer: Zorvik ends\n", stderr);
    _exit(1);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    // Qt's xcb plugin calls exit() right after saying so.
    if (type == QtWarningMsg && DisplayLoss::isConnectionBroken(message))
        displayLost();
}

// Xlib calls this for every display of the process whose connection broke,
// and ends the process itself should it return.
int handleIOError(Display *)
{
    displayLost();
}

} // namespace

namespace DisplayLoss {

void install(std::function<int()> quit, std::chrono::milliseconds wait)
{
    quitInOrder = std::move(quit);
    handOver = wait;
    guiThread = pthread_self();
    const QtMessageHandler previous = qInstallMessageHandler(handleMessage);
    if (previous != handleMessage)
        previousHandler = previous;
    XSetIOErrorHandler(handleIOError);
}

bool isConnectionBroken(const QString &message)
{
    return message.startsWith(QLatin1String("The X11 connection broke"));
}

} // namespace DisplayLoss
