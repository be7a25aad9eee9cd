/*
 * Tests StatusNotifierItem over a private session bus. A MockPeer plays the StatusNotifierWatcher:
 * it records each RegisterStatusNotifierItem and can answer Get with whether a host runs. A
 * separate host connection reads the item's properties, sends Activate and ContextMenu, and
 * follows its signals through DBusSignalRecorder. The cases cover registration and property
 * contents, signals sent only for real changes, clicks merged per loop turn, registering again
 * after the watcher restarts, hiding while no host runs, and ignoring a host answer older than the
 * latest host signal.
 */
#include "Platform/StatusNotifierItem.h"
#include "Platform/StatusNotifierItemAdaptor.h"
#include "Platform/StatusNotifierToolTip.h"
#include "Support/PresenceMockBus.h"

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

// Records the D-Bus signals a connection receives from one peer, the way a
// tray host follows an item.
class DBusSignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Returns whether the connection accepted the match. Every matching signal then reaches
    // record.
    bool follow(QDBusConnection &connection, const QString &service, const QString &path,
        const QString &interface, const QString &name)
    {
        return connection.connect(service, path, interface, name, this, SLOT(record(QDBusMessage)));
    }

    // The received signals called `name`.
    QList<QDBusMessage> named(const QString &name) const
    {
        // Keeps arrival order, so a test can check both the values and their sequence.
        QList<QDBusMessage> result;
        for (const QDBusMessage &message : received) {
            if (message.member() == name)
                result.append(message);
        }
        return result;
    }

    // Every matching signal, in arrival order, whatever its name.
    QList<QDBusMessage> received;

public slots:
    void record(const QDBusMessage &message) { received.append(message); }
};

namespace {

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// A private session bus with a mock StatusNotifierWatcher, and a third
// connection that reads the item as a tray host does.
class StatusNotifierItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipped before anything touches the bus, because the bus member has already tried to
        // start a daemon that is missing.
        if (!PrivateBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus.isRunning());
        startWatcher();
    }

    void startWatcher()
    {
        watcher = std::make_unique<MockPeer>(bus);
        // The first argument is the service name the item registers under; the test compares it
        // with item.serviceName().
        watcher->handle(StatusNotifierItem::watcherPath, QStringLiteral("RegisterStatusNotifierItem"),
            [this](const QDBusMessage &call) {
                // Written here and read by registrationCount, always under the same mutex.
                QMutexLocker lock(&mutex);
                registrations.append(call.arguments().value(0).toString());
                return call.createReply();
            });
        // The handler is installed before the name is taken, so the item's first registration is
        // never missed.
        ASSERT_TRUE(watcher->own(StatusNotifierItem::watcherService));
    }

    int registrationCount()
    {
        QMutexLocker lock(&mutex);
        return int(registrations.size());
    }

    // Reads a property of the item from the host's side.
    QVariant property(const StatusNotifierItem &item, const QString &name)
    {
        // Properties.Get returns the value wrapped in a QDBusVariant, which the last step unwraps.
        QDBusMessage get = QDBusMessage::createMethodCall(
            item.serviceName(), StatusNotifierItem::itemPath, propertiesInterface, QStringLiteral("Get"));
        get.setArguments({ StatusNotifierItem::itemInterface, name });
        return callFromHost(get).arguments().value(0).value<QDBusVariant>().variant();
    }

    QDBusMessage callFromHost(const QDBusMessage &call)
    {
        // Asynchronously: the item answers from this thread's event loop.
        QDBusPendingCall pending = host.asyncCall(call);
        // The event loop has to run so the item, on this thread, can answer its own call.
        processEventsUntil([&] { return pending.isFinished(); });
        return pending.reply();
    }

    // bus is declared before host, and members are built in declaration order, so host connects to
    // a bus that is already running.
    PrivateBus bus;
    QDBusConnection host = bus.connect();
    std::unique_ptr<MockPeer> watcher;
    QMutex mutex;
    QStringList registrations;
};

TEST_F(StatusNotifierItemTest, RegistersWithTheWatcherAndShowsItsProperties)
{
    // The item counts as shown once the watcher has accepted its registration.
    StatusNotifierItem item(bus.connect(), QStringLiteral("zorvik"));
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown(); }));
    EXPECT_EQ(registrations, QStringList { item.serviceName() });

    item.setTitle(QStringLiteral("Zorvik"));
    item.setToolTip(QStringLiteral("Zorvik"), QStringLiteral("Eye break in 12m"));
    item.setLabel(QStringLiteral("Eye break in 12m"));
    // A 2×1 red image at alpha 128. The expected first pixel is alpha 0x80, then red ff, green 00
    // and blue 00, unchanged by any premultiplying.
    QImage red(2, 1, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0, 128));
    item.setIcon({ red });

    EXPECT_EQ(property(item, QStringLiteral("Id")).toString(), QStringLiteral("zorvik"));
    EXPECT_EQ(property(item, QStringLiteral("Title")).toString(), QStringLiteral("Zorvik"));
    EXPECT_EQ(property(item, QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    EXPECT_EQ(property(item, QStringLiteral("Category")).toString(), QStringLiteral("ApplicationStatus"));
    EXPECT_EQ(property(item, QStringLiteral("XAyatanaLabel")).toString(), QStringLiteral("Eye break in 12m"));
    EXPECT_FALSE(property(item, QStringLiteral("ItemIsMenu")).toBool());

    StatusNotifierToolTip tip;
    qvariant_cast<QDBusArgument>(property(item, QStringLiteral("ToolTip"))) >> tip;
    EXPECT_EQ(tip.title, QStringLiteral("Zorvik"));
    EXPECT_EQ(tip.text, QStringLiteral("Eye break in 12m"));

    StatusNotifierPixmaps icon;
    qvariant_cast<QDBusArgument>(property(item, QStringLiteral("IconPixmap"))) >> icon;
    ASSERT_EQ(icon.size(), 1);
    EXPECT_EQ(icon[0].width, 2);
    EXPECT_EQ(icon[0].height, 1);
    // ARGB in network byte order: alpha first. (Premultiplied by no one.)
    EXPECT_EQ(icon[0].bytes.left(4), QByteArray::fromHex("80ff0000"));
}

// A setter called with the current value must not emit. Two identical icons give one NewIcon;
// labels 12m, 12m, 11m give two XAyatanaNewLabel; the repeated tooltip gives one NewToolTip. That
// makes four signals in all, which the wait below counts to.
TEST_F(StatusNotifierItemTest, SignalsChangesOnlyWhenTheyChange)
{
    StatusNotifierItem item(bus.connect(), QStringLiteral("zorvik"));
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown(); }));
    DBusSignalRecorder recorder;
    ASSERT_TRUE(recorder.follow(host, item.serviceName(), StatusNotifierItem::itemPath,
        StatusNotifierItem::itemInterface, QStringLiteral("XAyatanaNewLabel")));
    ASSERT_TRUE(recorder.follow(host, item.serviceName(), StatusNotifierItem::itemPath,
        StatusNotifierItem::itemInterface, QStringLiteral("NewToolTip")));
    ASSERT_TRUE(recorder.follow(host, item.serviceName(), StatusNotifierItem::itemPath,
        StatusNotifierItem::itemInterface, QStringLiteral("NewIcon")));

    QImage mark(2, 2, QImage::Format_ARGB32);
    mark.fill(Qt::black);
    item.setIcon({ mark });
    item.setIcon({ mark });
    item.setLabel(QStringLiteral("12m"));
    item.setLabel(QStringLiteral("12m"));
    item.setLabel(QStringLiteral("11m"));
    item.setToolTip(QStringLiteral("Zorvik"), QStringLiteral("11m"));
    item.setToolTip(QStringLiteral("Zorvik"), QStringLiteral("11m"));
    ASSERT_TRUE(processEventsUntil([&] { return recorder.received.size() >= 4; }));
    // A ping through the bus: anything sent after would have arrived.
    property(item, QStringLiteral("Id"));
    const QList<QDBusMessage> labels = recorder.named(QStringLiteral("XAyatanaNewLabel"));
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0].arguments().value(0).toString(), QStringLiteral("12m"));
    EXPECT_EQ(labels[1].arguments().value(0).toString(), QStringLiteral("11m"));
    EXPECT_EQ(recorder.named(QStringLiteral("NewToolTip")).size(), 1);
    EXPECT_EQ(recorder.named(QStringLiteral("NewIcon")).size(), 1);
}

// method and x, y are what the host sends; at is the position the activated signal is expected to
// carry.
struct ClickCase
{
    const char *method;
    int x;
    int y;
    std::optional<QPoint> at;
};

TEST_F(StatusNotifierItemTest, ActivateAndContextMenuAskForThePanel)
{
    StatusNotifierItem item(bus.connect(), QStringLiteral("zorvik"));
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown(); }));
    QList<std::optional<QPoint>> asked;
    QObject::connect(&item, &TrayItem::activated, [&](std::optional<QPoint> at) { asked.append(at); });

    // 0,0 is taken as a host that knows no position and gives nullopt.
    const ClickCase clicks[] = {
        { "Activate", 1200, 30, QPoint(1200, 30) }, { "ContextMenu", 40, 700, QPoint(40, 700) },
        { "Activate", 0, 0, std::nullopt }, // a host that knows no position
    };
    for (const ClickCase &click : clicks) {
        QDBusMessage call = QDBusMessage::createMethodCall(item.serviceName(), StatusNotifierItem::itemPath,
            StatusNotifierItem::itemInterface, QString::fromLatin1(click.method));
        call.setArguments({ click.x, click.y });
        // Each wait looks for a new entry beyond this count, so one slow click cannot satisfy the
        // next one's wait.
        const qsizetype before = asked.size();
        EXPECT_EQ(callFromHost(call).type(), QDBusMessage::ReplyMessage) << click.method;
        // Each click is asked for once the loop comes round.
        processEventsUntil([&] { return asked.size() > before; });
    }
    ASSERT_EQ(asked.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(asked[i], clicks[i].at) << clicks[i].method;
}

// A host, or anyone on the bus, may send clicks faster than a panel can be
// made and deleted: the calls that arrive before the loop comes round ask
// for the panel once, at the last one's position.
TEST_F(StatusNotifierItemTest, AFloodOfClicksAsksForThePanelOncePerTurn)
{
    StatusNotifierItem item(bus.connect(), QStringLiteral("zorvik"));
    // Calling the adaptor's slots directly delivers the calls back to back, as the bus would, with
    // no round trip in between.
    auto *adaptor = item.findChild<StatusNotifierItemAdaptor *>();
    ASSERT_NE(adaptor, nullptr);
    QList<std::optional<QPoint>> asked;
    QObject::connect(&item, &TrayItem::activated, [&](std::optional<QPoint> at) { asked.append(at); });

    // As the bus delivers calls that came together: one after another.
    for (int i = 0; i < 100'000; ++i)
        adaptor->Activate(1 + i % 1000, 30);
    // ContextMenu also raises activated. As the last call before the loop runs, its position,
    // 640,12, is the one expected.
    adaptor->ContextMenu(640, 12);
    ASSERT_TRUE(processEventsUntil([&] { return !asked.isEmpty(); }));
    // One more turn of the loop confirms that no second request was left queued.
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QPoint(640, 12));

    // A click after the loop came round is a click of its own.
    adaptor->Activate(0, 0);
    ASSERT_TRUE(processEventsUntil([&] { return asked.size() > 1; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], std::nullopt);
}

TEST_F(StatusNotifierItemTest, RegistersAgainWhenTheWatcherRestarts)
{
    StatusNotifierItem item(bus.connect(), QStringLiteral("zorvik"));
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown(); }));

    // Dropping the watcher's name must hide the item. Taking the name again must bring a fresh
    // registration, so the count reaches 2.
    watcher->release(StatusNotifierItem::watcherService);
    ASSERT_TRUE(processEventsUntil([&] { return !item.isShown(); })) << "no tray while no watcher runs";

    ASSERT_TRUE(watcher->own(StatusNotifierItem::watcherService));
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown(); }));
    EXPECT_EQ(registrationCount(), 2);
}

// KDE's watcher outlives the panel that draws the items: while the watcher
// says no host runs, the item counts as not shown.
TEST_F(StatusNotifierItemTest, AWatcherWithoutAHostShowsNothing)
{
    // Atomic because the mock's Get handler reads it while the test body writes it.
    std::atomic<bool> hostRuns { true };
    watcher->handle(StatusNotifierItem::watcherPath, QStringLiteral("Get"), [&](const QDBusMessage &call) {
        return call.createReply({ QVariant::fromValue(QDBusVariant(hostRuns.load())) });
    });
    StatusNotifierItem item(bus.connect(), QStringLiteral("zorvik"));
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown(); }));

    QSignalSpy shown(&item, &TrayItem::shownChanged);
    hostRuns = false;
    // The watcher's interface name is the same as its service name, so the service constant is
    // passed as the interface.
    watcher->emitSignal(StatusNotifierItem::watcherPath, StatusNotifierItem::watcherService,
        QStringLiteral("StatusNotifierHostUnregistered"), {});
    ASSERT_TRUE(processEventsUntil([&] { return !item.isShown(); })) << "the panel went away";

    hostRuns = true;
    watcher->emitSignal(StatusNotifierItem::watcherPath, StatusNotifierItem::watcherService,
        QStringLiteral("StatusNotifierHostRegistered"), {});
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown(); })) << "the panel is back";
    // One change to hidden and one back to shown. The item does not register again while the
    // watcher stays.
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(registrationCount(), 1) << "the item stayed registered throughout";
}

// An answer about hosts asked before the watcher's latest host signal is
// older news than that signal: the panel that went away stays gone.
TEST_F(StatusNotifierItemTest, AnAnswerOlderThanTheLastHostSignalChangesNothing)
{
    QMutex heldMutex;
    // Each held call is a Get that the item sends when it asks whether a host runs.
    QList<QDBusMessage> held; // questions the test answers itself, later
    const auto heldCount = [&] {
        QMutexLocker lock(&heldMutex);
        return held.size();
    };
    watcher->handle(StatusNotifierItem::watcherPath, QStringLiteral("Get"), [&](const QDBusMessage &call) {
        QMutexLocker lock(&heldMutex);
        held.append(call);
        // An empty message sends no reply here; the test answers the held calls itself further
        // down.
        return QDBusMessage();
    });
    QDBusConnection connection = bus.connect();
    StatusNotifierItem item(connection, QStringLiteral("zorvik"));
    // The first Get is sent when the item registers.
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown() && heldCount() == 1; }));

    QSignalSpy shown(&item, &TrayItem::shownChanged);
    watcher->emitSignal(StatusNotifierItem::watcherPath, StatusNotifierItem::watcherService,
        QStringLiteral("StatusNotifierHostUnregistered"), {});
    // The unregistered signal hides the item straight away and makes it ask again, so a second Get
    // is held.
    ASSERT_TRUE(processEventsUntil([&] { return !item.isShown() && heldCount() == 2; }));

    {
        QMutexLocker lock(&heldMutex);
        // Asked at registration, while the panel still ran.
        watcher->connection().send(held[0].createReply({ QVariant::fromValue(QDBusVariant(true)) }));
        watcher->connection().send(held[1].createReply({ QVariant::fromValue(QDBusVariant(false)) }));
    }
    // Both replies have reached the item's connection before its state is checked.
    watcher->flush(connection);
    EXPECT_FALSE(item.isShown());
    EXPECT_EQ(shown.count(), 1) << "the older answer showed the item again";
}

// A watcher that says from the start that no host runs shows nothing.
TEST_F(StatusNotifierItemTest, AWatcherThatKnowsNoHostShowsNothing)
{
    // Every Get answers false: a watcher with no host from the start.
    watcher->handle(StatusNotifierItem::watcherPath, QStringLiteral("Get"), [](const QDBusMessage &call) {
        return call.createReply({ QVariant::fromValue(QDBusVariant(false)) });
    });
    StatusNotifierItem item(bus.connect(), QStringLiteral("zorvik"));
    QSignalSpy shown(&item, &TrayItem::shownChanged);
    // Registered, then told no host runs: shown for the moment between.
    EXPECT_TRUE(processEventsUntil([&] { return shown.count() >= 2; }));
    EXPECT_EQ(registrationCount(), 1);
    EXPECT_FALSE(item.isShown());
}

TEST_F(StatusNotifierItemTest, WithoutAWatcherTheItemIsNotShownUntilOneAppears)
{
    watcher->release(StatusNotifierItem::watcherService);
    QDBusConnection connection = bus.connect();
    // Releasing the name takes effect on the bus separately, so the test waits until the item's
    // own connection no longer sees a watcher.
    ASSERT_TRUE(processEventsUntil([&] { return !StatusNotifierItem::watcherRuns(connection); }));
    StatusNotifierItem item(connection, QStringLiteral("zorvik"));
    EXPECT_FALSE(item.isShown());
    EXPECT_EQ(registrationCount(), 0);

    QSignalSpy shown(&item, &TrayItem::shownChanged);
    ASSERT_TRUE(watcher->own(StatusNotifierItem::watcherService));
    ASSERT_TRUE(processEventsUntil([&] { return item.isShown(); }));
    // When the watcher appears, the item registers and shows with exactly one shownChanged.
    EXPECT_EQ(shown.count(), 1);
}

} // namespace

#include "StatusNotifierItemTest.moc"
