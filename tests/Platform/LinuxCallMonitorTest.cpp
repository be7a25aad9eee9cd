/*
 * Tests how the Linux call monitor decides that a microphone or camera is in use. The pure rules
 * come first: a table of microphone users run through `countsAsCall` and `anyCall`, and a table of
 * sound-server streams reduced to the process ids that capture a microphone. `LinuxCallMonitor` is
 * then built from a function that returns the capturing ids and a `ProcFs` rooted at a fake
 * process table in a temporary folder, so the names, executables and open files it reads come from
 * entries the test writes. The last group runs against a private PulseAudio server, points
 * `PULSE_SERVER` at it and restores the old value afterwards; it is skipped when pulseaudio is
 * missing.
 */
#include "Platform/LinuxCallMonitor.h"

#include "Platform/PulseMicrophoneUsers.h"
#include "Support/CaseName.h"
#include "Support/PresenceMockBus.h"
#include "Support/PresenceSoundServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using User = CallMonitor::MicrophoneUser;
using Stream = PulseMicrophoneUsers::Stream;

namespace {

// Which microphone users count as a call.
struct UserCase
{
    const char *name;
    User user;
    bool call;
};

// Each row gives a process id, its short name and its executable path. An empty path models an
// executable link that cannot be read: "Discord" still counts, but a user with neither name nor
// path does not. The last row shows that a name and folder differing only in case from the sound
// server's are not treated as the sound server.
const UserCase userCases[] = {
    { "Browser", { 10, "firefox-esr", "/usr/lib/firefox-esr/firefox-esr" }, true },
    { "ChromeFromOpt", { 11, "chrome", "/opt/google/chrome/chrome" }, true },
    { "ConferencingApp", { 12, "zoom", "/opt/zoom/zoom" }, true },
    { "AppInUsrBin", { 13, "obs", "/usr/bin/obs" }, true },
    { "WebKitProcess", { 14, "WebKitWebProces", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitWebProcess" },
        true },
    { "ExecutableUnreadable", { 15, "Discord", "" }, true },
    { "PipeWire", { 20, "pipewire", "/usr/bin/pipewire" }, false },
    { "PipeWirePulse", { 21, "pipewire-pulse", "/usr/bin/pipewire-pulse" }, false },
    { "PulseAudio", { 22, "pulseaudio", "/usr/bin/pulseaudio" }, false },
    { "WirePlumber", { 23, "wireplumber", "/usr/bin/wireplumber" }, false },
    { "GnomeShell", { 24, "gnome-shell", "/usr/bin/gnome-shell" }, false },
    { "Plasma", { 25, "plasmashell", "/usr/bin/plasmashell" }, false },
    { "PortalTruncatedName", { 26, "xdg-desktop-por", "/usr/bin/xdg-desktop-portal-kde" }, false },
    { "SettingsDaemon", { 27, "gsd-media-keys", "/usr/libexec/gsd-media-keys" }, false },
    { "SystemHelper", { 28, "some-helper", "/usr/libexec/some-helper" }, false },
    { "SystemDaemon", { 29, "speechd", "/usr/sbin/speechd" }, false },
    { "Unreadable", { 30, "", "" }, false },
    { "NamesAreExact", { 31, "PipeWire", "/opt/PipeWire" }, true },
};

class MicrophoneUserRule : public ::testing::TestWithParam<UserCase>
{
};

TEST_P(MicrophoneUserRule, CountsAsCall)
{
    EXPECT_EQ(CallMonitor::countsAsCall(GetParam().user), GetParam().call);
    // The second argument is the caller's own pid to ignore. No row uses pid 1, so here the list
    // answer must equal the single-user rule.
    EXPECT_EQ(CallMonitor::anyCall({ GetParam().user }, 1), GetParam().call);
    // Passing the user's own pid removes it, so even a call-like user gives false.
    EXPECT_FALSE(CallMonitor::anyCall({ GetParam().user }, GetParam().user.pid)); // our own
}

INSTANTIATE_TEST_SUITE_P(Table, MicrophoneUserRule, ::testing::ValuesIn(userCases), CaseName());

TEST(CallMonitorRule, FirstCallAmongSeveralUsers)
{
    const QList<User> users { { 20, "pipewire", "/usr/bin/pipewire" }, { 1, "zorvik", "/usr/bin/zorvik" },
        { 10, "firefox-esr", "/usr/lib/firefox-esr/firefox-esr" } };
    EXPECT_TRUE(CallMonitor::anyCall(users, 1));
    // Without the browser, the list holds the sound server and pid 1, which is the ignored own
    // process; so neither is a call. This holds even though an ordinary program in /usr/bin would
    // count.
    EXPECT_FALSE(CallMonitor::anyCall(users.first(2), 1));
    EXPECT_FALSE(CallMonitor::anyCall({}, 1));
}

// Which recording streams capture a microphone.
struct StreamCase
{
    const char *name;
    QList<Stream> streams;
    QList<qint64> pids;
};

// By the case names, the flags after the pid mark a monitor of an output, a peak meter and a
// paused stream, and any of them drops the stream. Several streams from one process give its pid
// once, and pid 0 is still listed.
const StreamCase streamCases[] = {
    { "None", {}, {} },
    { "Recording", { { 10 } }, { 10 } },
    { "MonitorOfAnOutput", { { 10, true } }, {} },
    { "PeakMeter", { { 10, false, true } }, {} },
    { "Paused", { { 10, false, false, true } }, {} },
    { "OneProcessTwoStreams", { { 10 }, { 10 }, { 11, true } }, { 10 } },
    { "NoProcessId", { { 0 } }, { 0 } },
};

class PulseStreams : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P(PulseStreams, CapturingPids)
{
    EXPECT_EQ(PulseMicrophoneUsers::capturingPids(GetParam().streams), GetParam().pids);
}

INSTANTIATE_TEST_SUITE_P(Table, PulseStreams, ::testing::ValuesIn(streamCases), CaseName());

TEST(PulseMicrophoneUsers, WithoutSoundServerTheAnswerIsUnknown)
{
    const QByteArray previous = qgetenv("PULSE_SERVER");
    // The socket path does not exist, so the client cannot connect. The answer is then unknown
    // (nullopt) rather than an empty list.
    qputenv("PULSE_SERVER", "unix:/nonexistent/zorvik-test/native");
    {
        PulseMicrophoneUsers users;
        EXPECT_EQ(users.capturingPids(), std::nullopt);
    }
    // An empty previous value is treated as unset, so the variable is removed rather than set to
    // "".
    if (previous.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", previous);
}

// A process table under a temporary folder.
class FakeProc
{
public:
    QString root() const { return m_dir.path(); }

    // Writes `comm` with a trailing newline, as the kernel does. `exe` is a symlink made only when
    // a path is given, and each `fds` target becomes `fd/0`, `fd/1`, … in order. An `ASSERT`
    // failure returns only from this helper, not from the test.
    void process(qint64 pid, const QByteArray &comm, const QByteArray &exe, const QList<QByteArray> &fds = {})
    {
        const QString dir = QStringLiteral("%1/%2").arg(root()).arg(pid);
        QDir().mkpath(dir + "/fd");
        QFile file(dir + "/comm");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(comm + '\n');
        if (!exe.isEmpty()) {
            ASSERT_EQ(::symlink(exe.constData(), QFile::encodeName(dir + "/exe").constData()), 0);
        }
        int fd = 0;
        for (const QByteArray &target : fds) {
            const QByteArray link = QFile::encodeName(QStringLiteral("%1/fd/%2").arg(dir).arg(fd++));
            ASSERT_EQ(::symlink(target.constData(), link.constData()), 0);
        }
    }

private:
    QTemporaryDir m_dir;
};

TEST(LinuxCallMonitor, JudgesCapturingProcessesByTheirProcessTable)
{
    FakeProc proc;
    proc.process(20, "pipewire", "/usr/bin/pipewire");
    proc.process(10, "zoom", "/opt/zoom/zoom");
    proc.process(7, "zorvik", "/usr/bin/zorvik");
    std::optional<QList<qint64>> capturing = QList<qint64> { 20, 7 };
    // The last argument is taken as our own pid, 7. The monitor lists each capturing pid with the
    // name and executable read from the fake table.
    LinuxCallMonitor monitor([&] { return capturing; }, ProcFs(proc.root()), 7);

    EXPECT_EQ(monitor.microphoneUsers(),
        QList<User>({ { 20, "pipewire", "/usr/bin/pipewire" }, { 7, "zorvik", "/usr/bin/zorvik" } }));
    // Pid 20 is the sound server and 7 is our own, so neither makes a call.
    EXPECT_EQ(monitor.isMicrophoneInUse(), false);
    // A capturing pid with no process entry is dropped rather than judged as an unreadable user.
    capturing = QList<qint64> { 20, 99 }; // 99 has gone: not a call
    EXPECT_EQ(monitor.isMicrophoneInUse(), false);
    capturing = QList<qint64> { 20, 10 };
    EXPECT_EQ(monitor.isMicrophoneInUse(), true);
    capturing = std::nullopt;
    // An unknown capturing list makes the answer unknown, not false.
    EXPECT_EQ(monitor.isMicrophoneInUse(), std::nullopt);
}

TEST(LinuxCallMonitor, CameraInUseWhenAProcessHoldsAVideoDevice)
{
    FakeProc proc;
    // Sound devices, sockets and terminals are open here, but no `/dev/video` device, so the
    // answer stays false.
    proc.process(10, "pipewire", "/usr/bin/pipewire", { "/dev/snd/pcmC0D0c", "socket:[1234]" });
    proc.process(11, "bash", "/usr/bin/bash", { "/dev/pts/1" });
    LinuxCallMonitor monitor([] { return QList<qint64>(); }, ProcFs(proc.root()));
    EXPECT_EQ(monitor.isCameraInUse(), false);

    // A non-numeric folder in the table is skipped while scanning for processes.
    QDir().mkpath(proc.root() + "/self"); // not a process id
    proc.process(12, "chrome", "/opt/google/chrome/chrome", { "/dev/null", "/dev/video2" });
    EXPECT_EQ(monitor.isCameraInUse(), true);
}

TEST(LinuxCallMonitor, UnlistableProcessTableIsUnknown)
{
    // A process table that cannot be listed gives unknown rather than false.
    LinuxCallMonitor monitor([] { return QList<qint64>(); }, ProcFs("/nonexistent/zorvik-proc"));
    EXPECT_EQ(monitor.isCameraInUse(), std::nullopt);
}

} // namespace

namespace {

// The sound-server client against a real PulseAudio server.
class PulseMicrophoneUsersServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::available())
            GTEST_SKIP() << "pulseaudio is not installed";
        server = std::make_unique<PrivateSoundServer>();
        ASSERT_TRUE(server->isRunning());
        previous = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", server->serverAddress());
    }
    void TearDown() override
    {
        if (previous.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", previous);
    }

    // False both when the answer is unknown and when the pid is absent.
    static bool lists(PulseMicrophoneUsers &users, qint64 pid)
    {
        const auto pids = users.capturingPids();
        return pids && pids->contains(pid);
    }

    std::unique_ptr<PrivateSoundServer> server;
    QByteArray previous;
};

TEST_F(PulseMicrophoneUsersServer, FollowsRecordingStreams)
{
    PulseMicrophoneUsers users;
    // The client learns the server's state asynchronously, so events are processed until the first
    // empty answer arrives.
    ASSERT_TRUE(processEventsUntil([&] { return users.capturingPids() == QList<qint64>(); }));

    const qint64 desktopAudio = server->record("speakers.monitor");
    const qint64 microphone = server->record("mic");
    ASSERT_TRUE(processEventsUntil([&] { return lists(users, microphone); }));
    // The monitor source of the speakers records playback, not a microphone, so its recorder is
    // not listed.
    EXPECT_FALSE(lists(users, desktopAudio)); // records what the speakers play

    server->stopRecording(microphone);
    EXPECT_TRUE(processEventsUntil([&] { return !lists(users, microphone); }));
}

TEST_F(PulseMicrophoneUsersServer, RecordingProgramCountsAsACall)
{
    PulseMicrophoneUsers users;
    // Only the stream reader is given here, so the recorder is judged by its real process entry.
    LinuxCallMonitor monitor([&] { return users.capturingPids(); });
    const qint64 recorder = server->record("mic");
    ASSERT_TRUE(processEventsUntil([&] { return lists(users, recorder); }));
    EXPECT_EQ(monitor.isMicrophoneInUse(), true);
}

TEST_F(PulseMicrophoneUsersServer, ServerGoneIsUnknown)
{
    PulseMicrophoneUsers users;
    ASSERT_TRUE(processEventsUntil([&] { return users.capturingPids().has_value(); }));
    // Once the server stops, the client's answer turns unknown after the event loop notices.
    server->stop();
    EXPECT_TRUE(processEventsUntil([&] { return !users.capturingPids().has_value(); }));
}

} // namespace
