/*
 * Runs a pulseaudio process of its own in a temporary directory that serves as its home and
 * runtime directory. The constructor returns only once the socket accepts connections, the
 * deadline passes or the server dies. record starts parecord clients pointed at that socket, each
 * kept by the object and found again by process id. On destruction every recorder is killed before
 * the server.
 */
#pragma once

// A PulseAudio server of our own, with one speaker (whose monitor records
// what it plays) and one microphone, for the microphone-user tests.

#include "Support/PresenceMockBus.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class PrivateSoundServer
{
public:
    // Both programs are needed, since record runs parecord against the server.
    static bool available()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("parecord")).isEmpty();
    }

    PrivateSoundServer()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Home and runtime directory both point into the temporary directory, so the server's
        // files stay there and go with it.
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        // With these removed, the server finds no session bus or X display through its
        // environment.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("DISPLAY"));
        m_server.setProcessEnvironment(environment);
        // The server's error output reaches the test's own; its standard output is never read.
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endsWithTheTest(m_server);
        // -n skips the default startup script, so only the three modules listed load; an idle time
        // of -1 keeps the server up with no clients; anonymous authentication lets clients connect
        // without a cookie.
        m_server.start(QStringLiteral("pulseaudio"),
            { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--log-level=error"),
                QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket()),
                QStringLiteral("--load=module-null-sink sink_name=speakers"),
                QStringLiteral("--load=module-null-source source_name=mic") });
        // The result is not checked: if the start failed, the state is not Running and the wait
        // below ends at once.
        m_server.waitForStarted(5000);
        QDeadlineTimer deadline(10000);
        // The socket file appears before the server listens on it; a client
        // refused then would not try again for a while.
        while (!accepts() && !deadline.hasExpired() && m_server.state() == QProcess::Running)
            QThread::msleep(20); // waiting for the server to come up
    }
    ~PrivateSoundServer()
    {
        // Every recorder is killed, including those already stopped, before the server itself.
        for (auto &recorder : m_recorders) {
            recorder->kill();
            recorder->waitForFinished(5000);
        }
        stop();
    }
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    // Requires the socket file as well, though the file alone does not prove the server accepts
    // connections.
    bool isRunning() const { return m_server.state() == QProcess::Running && QFile::exists(socket()); }
    QString socket() const { return m_dir.filePath(QStringLiteral("native")); }
    // In the form PULSE_SERVER takes, which record passes to its clients.
    QByteArray serverAddress() const { return "unix:" + QFile::encodeName(socket()); }
    void stop()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    // Starts a program recording from `device`; returns its process id.
    qint64 record(const QString &device)
    {
        // Starting from the server's environment gives the recorder the same home and runtime
        // directory; PULSE_SERVER then names the socket.
        auto recorder = std::make_unique<QProcess>();
        QProcessEnvironment environment = m_server.processEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(serverAddress()));
        recorder->setProcessEnvironment(environment);
        endsWithTheTest(*recorder);
        // Samples go to /dev/null: only the act of recording from the device matters.
        recorder->start(QStringLiteral("parecord"),
            { QStringLiteral("--device=%1").arg(device), QStringLiteral("/dev/null") });
        recorder->waitForStarted(5000);
        m_recorders.push_back(std::move(recorder));
        // QProcess gives 0 as the id when the program is not running, so a failed start returns 0.
        return m_recorders.back()->processId();
    }
    // Kills every recorder with this id; each stays in the list until the object goes.
    void stopRecording(qint64 pid)
    {
        for (auto &recorder : m_recorders) {
            if (recorder->processId() == pid) {
                recorder->kill();
                recorder->waitForFinished(5000);
            }
        }
    }

private:
    // Tries a real connection, since the socket file exists before the server listens on it.
    bool accepts() const
    {
        const QByteArray path = QFile::encodeName(socket());
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // sun_path needs room for the terminating zero, which the zeroed address already supplies
        // behind the copied bytes.
        if (path.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool connected
            = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    // Destroyed after the server member, the last member to go.
    QTemporaryDir m_dir;
    QProcess m_server;
    std::vector<std::unique_ptr<QProcess>> m_recorders;
};
