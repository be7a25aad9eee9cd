#include "Platform/PortalAppearanceSource.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Without a reachable portal the palette's lightness decides, and a palette
// change is followed at once.
TEST(PortalAppearanceSourceTest, WithoutPortalFollowsThePalette)
{
    const QPalette original = QGuiApplication::palette();
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    QGuiApplication::setPalette(light);

    PortalAppearanceSource source(nullptr, QDBusConnection(QStringLiteral("no-bus")));
    EXPECT_FALSE(source.isDark());
    EXPECT_FALSE(source.reducesMotion());

    QSignalSpy spy(&source, &AppearanceSource::changed);
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 35));
    QGuiApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_TRUE(source.isDark());
    EXPECT_EQ(spy.count(), 1);

    QGuiApplication::setPalette(original);
}

} // namespace
