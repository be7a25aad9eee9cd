#include "App/QuitSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

// A quit signal reaches the event loop as a request, in order, instead of
// ending the process where it stands.
TEST(QuitSignals, EachSignalBecomesAQuitRequest)
{
    QuitSignals quit;
    ASSERT_TRUE(quit.isInstalled());
    QSignalSpy requests(&quit, &QuitSignals::quitRequested);

    for (int signal : { SIGTERM, SIGINT, SIGHUP })
        ASSERT_EQ(std::raise(signal), 0);
    for (int i = 0; i < 10 && requests.count() < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    ASSERT_EQ(requests.count(), 3);
    EXPECT_EQ(requests.at(0).at(0).toInt(), SIGTERM);
    EXPECT_EQ(requests.at(1).at(0).toInt(), SIGINT);
    EXPECT_EQ(requests.at(2).at(0).toInt(), SIGHUP);
}

// A signal that comes while no event loop runs (a launch step under way)
// waits until poll() reads it, once.
TEST(QuitSignals, ASignalBeforeAnyLoopWaitsForPoll)
{
    ASSERT_TRUE(QuitSignals::catchSignals());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QuitSignals quit;
    QSignalSpy requests(&quit, &QuitSignals::quitRequested);
    EXPECT_TRUE(quit.poll());
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toInt(), SIGTERM);
    EXPECT_FALSE(quit.poll());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(requests.count(), 1) << "read once";
}

// A write to a socket whose peer has gone fails, and Zorvik goes on to end
// in order: the X server going away at logout must not end it mid-write.
TEST(QuitSignals, AWriteToAPeerThatWentFailsInsteadOfEndingTheProcess)
{
    ASSERT_TRUE(QuitSignals::catchSignals());
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ::close(fds[1]);
    const char byte = 0;
    EXPECT_EQ(::write(fds[0], &byte, 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(fds[0]);
}
