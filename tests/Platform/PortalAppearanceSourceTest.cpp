#include "Platform/PortalAppearanceSource.h"
#include "Support/PresenceMockBus.h"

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

namespace {

const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// What the portal sends for a color-scheme: 1 prefers dark, 2 prefers light.
QVariant scheme(uint value)
{
    return QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
}

// A portal that answers the launch's Read with dark and then changes its
// colour scheme while the application runs: each change is followed, with
// no further Read.
TEST(PortalAppearanceSourceTest, FollowsTheColourSchemeAsItChanges)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "no dbus-daemon";
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    MockPeer desktop(bus);
    ASSERT_TRUE(desktop.own(portal));
    desktop.handle(portalPath, QStringLiteral("Read"), [](const QDBusMessage &call) {
        const QString nameSpace = call.arguments().value(0).toString();
        if (nameSpace != QLatin1String("org.freedesktop.appearance"))
            return call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), {});
        // Read wraps the value in a second variant.
        return call.createReply({ QVariant::fromValue(QDBusVariant(scheme(1))) });
    });

    QGuiApplication::setPalette(QPalette(QColor(240, 240, 240)));
    QDBusConnection client = bus.connect();
    PortalAppearanceSource source(nullptr, client);
    ASSERT_TRUE(processEventsUntil([&] { return source.isDark(); })) << "the launch's Read";

    QSignalSpy changes(&source, &AppearanceSource::changed);
    const struct
    {
        uint scheme;
        bool dark;
    } steps[] = { { 2, false }, { 1, true }, { 0, false } };
    for (const auto &step : steps) {
        desktop.emitSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"),
            { QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                scheme(step.scheme) });
        EXPECT_TRUE(processEventsUntil([&] { return source.isDark() == step.dark; }))
            << "color-scheme " << step.scheme;
    }
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(desktop.calls(QStringLiteral("Read")), 2) << "the two settings read at launch, no more";

    // Another application's setting changes nothing.
    desktop.emitSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"),
        { QStringLiteral("org.example.other"), QStringLiteral("color-scheme"), scheme(1) });
    desktop.flush(client);
    EXPECT_FALSE(source.isDark());
    QGuiApplication::setPalette(QPalette());
}

} // namespace
