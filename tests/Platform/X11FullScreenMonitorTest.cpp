#include "Platform/X11FullScreenMonitor.h"

#include "Support/CaseName.h"
#include "Support/ManualClock.h"
#include "Support/PresenceMockBus.h"
#include "Support/PresenceXvfb.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr qint64 ownPid = 777;
const QRect left(0, 0, 1280, 800);
const QRect right(1280, 0, 1280, 800);

// An X server two screens wide, with a window-manager-style client list.
class X11FullScreenMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateXServer::available())
            GTEST_SKIP() << "Xvfb is not installed";
        x = std::make_unique<PrivateXServer>(2560, 800);
        ASSERT_TRUE(x->isRunning());
        monitor = std::make_unique<X11FullScreenMonitor>(clock, x->name(), ownPid);
    }

    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    std::unique_ptr<PrivateXServer> x;
    std::unique_ptr<X11FullScreenMonitor> monitor;
};

TEST_F(X11FullScreenMonitorTest, NoClientListIsUnknown)
{
    EXPECT_EQ(monitor->isFullScreen(left), std::nullopt);
}

struct WindowCase
{
    const char *name;
    PrivateXServer::WindowOptions window;
    bool onLeft;
    bool onRight;
};

const WindowCase windowCases[] = {
    { "ExactlyCovering", { 0, 0, 1280, 800 }, true, false },
    { "OnePixelShortOnTheLeft", { 1, 0, 1279, 800 }, true, false },
    { "TwoPixelsShortOnTheLeft", { 2, 0, 1278, 800 }, false, false },
    { "LeavesATopPanelFree", { 0, 25, 1280, 775 }, true, false },
    { "ShortOfTheBottom", { 0, 0, 1280, 790 }, false, false },
    { "OnTheRightScreen", { 1280, 0, 1280, 800 }, false, true },
    { "SpansBoth", { 0, 0, 2560, 800 }, true, true },
    { "OurOwnWindow", { 0, 0, 1280, 800, ownPid }, false, false },
    { "KeptAbove", { 0, 0, 1280, 800, 4242, nullptr, "_NET_WM_STATE_ABOVE" }, false, false },
    { "Hidden", { 0, 0, 1280, 800, 4242, nullptr, "_NET_WM_STATE_HIDDEN" }, false, false },
    { "Unmapped", { 0, 0, 1280, 800, 4242, nullptr, nullptr, false }, false, false },
    { "Desktop", { 0, 0, 2560, 800, 4242, "_NET_WM_WINDOW_TYPE_DESKTOP" }, false, false },
    { "Dock", { 0, 0, 2560, 800, 4242, "_NET_WM_WINDOW_TYPE_DOCK" }, false, false },
    { "Splash", { 0, 0, 1280, 800, 4242, "_NET_WM_WINDOW_TYPE_SPLASH" }, false, false },
    { "NormalType", { 0, 0, 1280, 800, 4242, "_NET_WM_WINDOW_TYPE_NORMAL" }, true, false },
};

class X11FullScreenWindows : public X11FullScreenMonitorTest, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(X11FullScreenWindows, FillsTheScreensItCovers)
{
    x->createWindow({ 100, 100, 300, 200 }); // an ordinary small window
    x->createWindow(GetParam().window);
    EXPECT_EQ(monitor->isFullScreen(left), GetParam().onLeft);
    EXPECT_EQ(monitor->isFullScreen(right), GetParam().onRight);
}

INSTANTIATE_TEST_SUITE_P(Table, X11FullScreenWindows, ::testing::ValuesIn(windowCases), CaseName());

TEST_F(X11FullScreenMonitorTest, WindowGoneFromTheServerIsSkipped)
{
    const Window gone = x->createWindow({ 0, 0, 1280, 800 });
    x->createWindow({ 0, 0, 640, 400 });
    XDestroyWindow(x->display(), gone);
    XSync(x->display(), 0); // still listed: the manager has not caught up
    const auto windows = monitor->windows();
    ASSERT_TRUE(windows);
    EXPECT_EQ(windows->size(), 1);
    EXPECT_EQ(monitor->isFullScreen(left), false);
}

TEST_F(X11FullScreenMonitorTest, BurstOfSwitchesReportsOnce)
{
    int changes = 0;
    monitor->onChange = [&] { ++changes; };
    for (long window = 1; window <= 3; ++window) {
        if (window > 1)
            clock.advance(300ms);
        x->setActiveWindow(window);
        ASSERT_TRUE(processEventsUntil([&] { return clock.nextDeadline() == 800ms; }));
    }
    clock.advance(799ms);
    EXPECT_EQ(changes, 0);
    clock.advance(1ms);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(X11FullScreenMonitorTest, SwitchRightAfterStartIsSeen)
{
    // Repeated, because an unseen switch depends on the server's timing.
    for (long round = 1; round <= 50; ++round) {
        monitor = std::make_unique<X11FullScreenMonitor>(clock, x->name(), ownPid);
        x->setActiveWindow(round);
        ASSERT_TRUE(processEventsUntil([&] { return clock.nextDeadline() == 800ms; })) << "round " << round;
        clock.advance(800ms);
    }
}

TEST_F(X11FullScreenMonitorTest, ServerGoneIsUnknown)
{
    x->createWindow({ 0, 0, 1280, 800 });
    EXPECT_EQ(monitor->isFullScreen(left), true);
    x.reset();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(monitor->isFullScreen(left), std::nullopt);
}

TEST(X11FullScreenMonitorNoServer, IsUnknown)
{
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    X11FullScreenMonitor monitor(clock, ":none"); // no server can have this name
    EXPECT_EQ(monitor.isFullScreen(left), std::nullopt);
}

// The decision over a window list, including the dock rule.
struct DetectionCase
{
    const char *name;
    QList<FullScreenDetection::Window> windows;
    bool expected;
};

const QRectF screen(0, 0, 1440, 900);
const DetectionCase detectionCases[] = {
    { "NoWindows", {}, false },
    { "Covering", { { 0, screen, false } }, true },
    { "HigherLayer", { { 25, screen, false } }, false },
    { "DockCoveringWithinAPixel", { { 0, screen, false }, { 20, QRectF(1, 1, 1438, 898), true } }, false },
    { "DockNotCovering", { { 20, QRectF(0, 850, 1440, 50), true }, { 0, screen, false } }, true },
    { "OneShortOnTheRight", { { 0, QRectF(0, 0, 1439, 900), false } }, true },
    { "TwoShortOnTheRight", { { 0, QRectF(0, 0, 1438, 900), false } }, false },
};

class FullScreenDetectionTable : public ::testing::TestWithParam<DetectionCase>
{
};

TEST_P(FullScreenDetectionTable, Decides)
{
    EXPECT_EQ(FullScreenDetection::isFullScreen(GetParam().windows, screen), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FullScreenDetectionTable, ::testing::ValuesIn(detectionCases), CaseName());

} // namespace
