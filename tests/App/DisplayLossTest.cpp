#include "App/DisplayLoss.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const char qtsBrokenConnection[] = "The X11 connection broke (error 1). Did the X11 server die?";
const char qtsBrokenXlibConnection[] = "The X11 connection broke: I/O error (code 1)";

// Qt's xcb plugin says so on both its paths, then calls exit().
TEST(DisplayLoss, KnowsQtsWordsForABrokenConnection)
{
    EXPECT_TRUE(DisplayLoss::isConnectionBroken(QString::fromLatin1(qtsBrokenConnection)));
    EXPECT_TRUE(DisplayLoss::isConnectionBroken(QString::fromLatin1(qtsBrokenXlibConnection)));
    EXPECT_FALSE(DisplayLoss::isConnectionBroken(QStringLiteral("QXcbConnection: XCB error: 3 (BadWindow)")));
}

// Each case ends its process: it runs in a child of its own.
class DisplayLossEnds : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void reportThread()
{
    std::fputs(QThread::currentThread() == QCoreApplication::instance()->thread()
            ? "quit on the GUI thread\n"
            : "quit on another thread\n",
        stderr);
}

// Runs the GUI thread's loop until the process ends, or fails after a while.
[[noreturn]] void runEventLoop()
{
    const QDeadlineTimer deadline(30s);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    std::fputs("still running\n", stderr);
    std::exit(3);
}

// On the GUI thread the quit runs at once, and its status ends the process
// where it stands.
TEST_F(DisplayLossEnds, OnTheGuiThreadTheQuitRunsThere)
{
    EXPECT_EXIT(
        {
            DisplayLoss::install([] {
                reportThread();
                return 1;
            });
            qWarning("%s", qtsBrokenConnection);
            std::fputs("went on\n", stderr);
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "quit on the GUI thread");
}

// A render thread that meets the broken connection hands it to the GUI
// thread, which quits in order.
TEST_F(DisplayLossEnds, FromAnotherThreadTheGuiThreadQuits)
{
    EXPECT_EXIT(
        {
            DisplayLoss::install([] {
                reportThread();
                return 0;
            });
            std::thread([] { qWarning("%s", qtsBrokenXlibConnection); }).detach();
            runEventLoop();
        },
        ::testing::ExitedWithCode(0), "quit on the GUI thread");
}

// A GUI thread that waits for that very thread (as a render loop may) does
// not answer: the process ends from the other thread once the hand-over
// time is up.
TEST_F(DisplayLossEnds, AGuiThreadThatDoesNotAnswerIsNotWaitedFor)
{
    EXPECT_EXIT(
        {
            DisplayLoss::install(
                [] {
                    reportThread();
                    return 0;
                },
                50ms);
            std::thread([] { qWarning("%s", qtsBrokenXlibConnection); }).join();
            std::fputs("went on\n", stderr);
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "GUI thread does not answer");
}

} // namespace
