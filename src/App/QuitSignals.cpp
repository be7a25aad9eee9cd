#include "App/QuitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int pipeFds[2] = { -1, -1 };

void handleSignal(int signal)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(signal, &action, nullptr);
}

} // namespace

bool QuitSignals::catchSignals()
{
    if (pipeFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeFds) != 0)
        return false;
    setHandler(handleSignal);
    // A write to a peer that is gone, such as the X server at logout, fails
    // with EPIPE where the caller sees it: by default it ended Zorvik on the
    // spot, before the display's loss could end it in order.
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    if (!catchSignals())
        return;
    m_notifier = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignals::poll);
}

QuitSignals::~QuitSignals()
{
    if (m_notifier)
        setHandler(SIG_DFL);
}

bool QuitSignals::poll()
{
    if (pipeFds[0] < 0)
        return false;
    bool any = false;
    unsigned char byte = 0;
    while (::read(pipeFds[0], &byte, 1) == 1) {
        any = true;
        emit quitRequested(byte);
    }
    return any;
}
