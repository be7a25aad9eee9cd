#include "App/SingleInstance.h"
#include "Support/PresenceMockBus.h"

#include <QDBusPendingCall>

#include <gtest/gtest.h>

namespace {

const QString instanceInterface = QStringLiteral("app.zorvik.Zorvik");

class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus.isRunning());
        ASSERT_EQ(instance.claim(true), SingleInstance::Claim::First);
        QObject::connect(&instance, &SingleInstance::openRequested, [this] { ++opened; });
    }

    QDBusMessage openCall() const
    {
        return QDBusMessage::createMethodCall(SingleInstance::serviceName, SingleInstance::objectPath,
            instanceInterface, QStringLiteral("OpenMainWindow"));
    }

    PrivateBus bus;
    SingleInstance instance { bus.connect() };
    QDBusConnection other = bus.connect();
    int opened = 0;
};

TEST_F(SingleInstanceTest, AHandOffOpensTheMainWindow)
{
    QDBusPendingCall pending = other.asyncCall(openCall());
    ASSERT_TRUE(processEventsUntil([&] { return pending.isFinished() && opened > 0; }));
    EXPECT_FALSE(pending.isError()) << pending.error().message().toStdString();
    EXPECT_EQ(opened, 1);
}

// Anyone on the bus may call as often as it likes: the calls that arrive
// before the loop comes round open the window once.
TEST_F(SingleInstanceTest, AFloodOfHandOffsOpensTheWindowOncePerTurn)
{
    // As the bus delivers calls that came together: one after another.
    for (int i = 0; i < 100'000; ++i)
        instance.OpenMainWindow();
    ASSERT_TRUE(processEventsUntil([&] { return opened > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);

    instance.OpenMainWindow();
    ASSERT_TRUE(processEventsUntil([&] { return opened > 1; }));
    EXPECT_EQ(opened, 2);
}

} // namespace
