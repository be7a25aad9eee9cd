#include "Platform/DBusReadLimit.h"
#include "Platform/StatusNotifierItem.h"
#include "Support/PresenceMockBus.h"

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Just over the 63 MiB that libdbus reads ahead unless told otherwise, and
// within the 64 MiB one array may hold.
constexpr qsizetype largeCallBytes = 64 * 1024 * 1024 - 4096;

// Waits, running this thread's loop, for an answer until the call's own
// timeout has passed: the item under test answers from this same thread.
QDBusMessage answerTo(QDBusPendingCall pending, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs + 1000);
    while (!pending.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pending.isFinished() ? pending.reply() : QDBusMessage();
}

// The tray item on a connection set up as the application sets up its
// session bus, and a host that calls it.
TEST(DBusReadLimit, TheTrayItemAnswersAfterACallLargerThanLibdbusReadsAhead)
{
    if (!PrivateBus::available())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection application = bus.connect();
    ASSERT_TRUE(DBusReadLimit::lift(application));
    StatusNotifierItem item(application, QStringLiteral("zorvik"));
    std::optional<QPoint> clicked;
    int clicks = 0;
    QObject::connect(&item, &TrayItem::activated, [&](std::optional<QPoint> at) {
        clicked = at;
        ++clicks;
    });
    QDBusConnection host = bus.connect();

    // To an interface the item does not have: any call does.
    QDBusMessage large = QDBusMessage::createMethodCall(item.serviceName(), StatusNotifierItem::itemPath,
        QStringLiteral("org.example.Unknown"), QStringLiteral("Take"));
    large.setArguments({ QByteArray(largeCallBytes, 'x') });
    // Copying the bytes through the bus takes seconds on a busy machine.
    constexpr int largeCallMs = 60000;
    QDBusPendingCall pending = host.asyncCall(large, largeCallMs);
    large = QDBusMessage(); // the bytes are in the sent message now
    const QDBusMessage answer = answerTo(pending, largeCallMs);
    ASSERT_EQ(answer.type(), QDBusMessage::ErrorMessage);
    ASSERT_EQ(answer.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));

    // Within seconds rather than the 25 s a call waits by default.
    constexpr int waitMs = 10000;
    const QDBusMessage ping = QDBusMessage::createMethodCall(application.baseService(), QStringLiteral("/"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    const QDBusMessage pong = answerTo(host.asyncCall(ping, waitMs), waitMs);
    EXPECT_EQ(pong.type(), QDBusMessage::ReplyMessage) << qPrintable(pong.errorMessage());

    QDBusMessage click = QDBusMessage::createMethodCall(item.serviceName(), StatusNotifierItem::itemPath,
        StatusNotifierItem::itemInterface, QStringLiteral("Activate"));
    click.setArguments({ 1200, 30 });
    const QDBusMessage clickAnswer = answerTo(host.asyncCall(click, waitMs), waitMs);
    EXPECT_EQ(clickAnswer.type(), QDBusMessage::ReplyMessage) << qPrintable(clickAnswer.errorMessage());
    processEventsUntil([&] { return clicks > 0; });
    EXPECT_EQ(clicked, QPoint(1200, 30));
}

} // namespace
