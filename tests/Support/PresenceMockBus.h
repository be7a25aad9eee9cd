#pragma once

// A private D-Bus bus for the platform tests and the presence benchmark, and
// mock desktop services on it. Header-only but for the bus configuration's
// path (PrivateBusConfig.cpp, in the test support library).

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

#include <csignal>
#include <sys/prctl.h>

// Makes `process`, once started, end with the test process even when the
// test crashes or is killed, so no server outlives its test run.
inline void endsWithTheTest(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// A dbus-daemon of our own, stopped with this object. It runs on the
// project's bus configuration, which activates nothing installed on the
// machine: a desktop's own screensaver, portal or tray watcher would
// otherwise start on the first call to it and hold the name a mock takes.
class PrivateBus
{
public:
    static bool available()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
    }

    // The project's configuration, tests/Support/private-bus.conf.
    static QString configFile();

    PrivateBus()
    {
        endsWithTheTest(m_daemon);
        if (!QFileInfo::exists(configFile())) {
            qWarning("no bus configuration at %s", qPrintable(configFile()));
            return;
        }
        m_daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--config-file=") + configFile(), QStringLiteral("--print-address"),
                QStringLiteral("--nofork") });
        if (!m_daemon.waitForStarted(5000))
            return;
        QDeadlineTimer deadline(5000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired())
            m_daemon.waitForReadyRead(100);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString &name : std::as_const(m_connections))
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }

    // A new client connection to the bus.
    QDBusConnection connect()
    {
        static std::atomic<int> counter { 0 };
        const QString name = QStringLiteral("zorvik-test-%1").arg(counter++);
        m_connections.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

// Mock services on their own connection and thread, so that they answer
// while the code under test blocks the main thread in a call.
class MockPeer
{
public:
    // Returns the reply to send, or an invalid message to never answer.
    using Handler = std::function<QDBusMessage(const QDBusMessage &)>;

    explicit MockPeer(PrivateBus &bus)
        : m_bus(bus.connect())
    {
        m_thread.start();
    }
    ~MockPeer()
    {
        for (auto &object : m_objects)
            m_bus.unregisterObject(object->path);
        m_thread.quit();
        m_thread.wait();
    }
    MockPeer(const MockPeer &) = delete;
    MockPeer &operator=(const MockPeer &) = delete;

    QDBusConnection &connection() { return m_bus; }
    bool own(const QString &service) { return m_bus.registerService(service); }
    void release(const QString &service) { m_bus.unregisterService(service); }

    // Answers `member` calls at `path` (any interface).
    void handle(const QString &path, const QString &member, Handler handler)
    {
        Object *object = objectAt(path);
        QMutexLocker lock(&object->mutex);
        object->handlers.insert(member, std::move(handler));
    }
    // Answers `member` calls at `path` with these arguments.
    void reply(const QString &path, const QString &member, const QList<QVariant> &arguments)
    {
        handle(path, member, [arguments](const QDBusMessage &call) { return call.createReply(arguments); });
    }
    void emitSignal(
        const QString &path, const QString &interface, const QString &name, const QList<QVariant> &arguments)
    {
        QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
        message.setArguments(arguments);
        m_bus.send(message);
    }
    int calls(const QString &member) const
    {
        QMutexLocker lock(&m_callsMutex);
        return m_calls.value(member);
    }
    // Returns once every message this peer sent before has reached `client`.
    void flush(const QDBusConnection &client)
    {
        reply(QStringLiteral("/zorvik/test/ping"), QStringLiteral("Ping"), {});
        client.call(QDBusMessage::createMethodCall(m_bus.baseService(), QStringLiteral("/zorvik/test/ping"),
            QStringLiteral("zorvik.Test"), QStringLiteral("Ping")));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

private:
    struct Object : QDBusVirtualObject
    {
        QString path;
        QMutex mutex;
        QHash<QString, Handler> handlers;
        QHash<QString, int> *calls = nullptr;
        QMutex *callsMutex = nullptr;

        QString introspect(const QString &) const override { return {}; }
        bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
        {
            Handler handler;
            {
                QMutexLocker lock(&mutex);
                handler = handlers.value(message.member());
            }
            {
                QMutexLocker lock(callsMutex);
                ++(*calls)[message.member()];
            }
            if (!handler)
                return false;
            const QDBusMessage reply = handler(message);
            if (reply.type() != QDBusMessage::InvalidMessage)
                connection.send(reply);
            return true;
        }
    };

    Object *objectAt(const QString &path)
    {
        for (auto &object : m_objects) {
            if (object->path == path)
                return object.get();
        }
        auto object = std::make_unique<Object>();
        object->path = path;
        object->calls = &m_calls;
        object->callsMutex = &m_callsMutex;
        object->moveToThread(&m_thread);
        m_bus.registerVirtualObject(path, object.get());
        m_objects.push_back(std::move(object));
        return m_objects.back().get();
    }

    QDBusConnection m_bus;
    QThread m_thread;
    std::vector<std::unique_ptr<Object>> m_objects;
    QHash<QString, int> m_calls;
    mutable QMutex m_callsMutex;
};

// Runs the main thread's events until `done` holds or ten seconds passed
// (generous, for a loaded build machine; it returns as soon as `done` holds).
inline bool processEventsUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}
