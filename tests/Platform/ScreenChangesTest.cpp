/*
 * Checks that ScreenChanges reports each kind of screen change through one changed signal, sent
 * only after the event loop runs. The tests emit the QScreen and QGuiApplication signals by hand.
 * Several signals from one reconfiguration before the loop runs must give a single notice.
 */
#include "Platform/ScreenChanges.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

// The screen's own signals stand in for a reconfiguration: the offscreen
// platform cannot change its screen.
TEST(ScreenChanges, EveryKindOfScreenChangeIsToldOnceAfterTheBurst)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ScreenChanges changes;
    QSignalSpy spy(&changes, &ScreenChanges::changed);

    const std::vector<std::pair<const char *, std::function<void()>>> cases {
        { "resolution", [&] { emit screen->geometryChanged(QRect(0, 0, 1024, 768)); } },
        { "panel room", [&] { emit screen->availableGeometryChanged(QRect(0, 27, 1024, 741)); } },
        { "scale", [&] { emit screen->logicalDotsPerInchChanged(144); } },
        { "primary", [&] { emit qGuiApp->primaryScreenChanged(screen); } },
        { "added", [&] { emit qGuiApp->screenAdded(screen); } },
        { "removed", [&] { emit qGuiApp->screenRemoved(screen); } },
    };
    for (const auto &[name, change] : cases) {
        // Each case starts from zero, so its two counts belong to that change alone.
        spy.clear();
        change();
        EXPECT_EQ(spy.count(), 0) << name << ": told only once the event loop has taken the change in";
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.count(), 1) << name;
    }

    // One reconfiguration moves several values at once: one notice.
    spy.clear();
    emit screen->geometryChanged(QRect(0, 0, 1920, 1080));
    emit screen->availableGeometryChanged(QRect(0, 32, 1920, 1048));
    emit qGuiApp->primaryScreenChanged(screen);
    QCoreApplication::processEvents();
    // A second pass of the loop shows that no late second notice follows the merged one.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
}
