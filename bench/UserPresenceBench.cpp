// One presence evaluation with every probe asked, against mock desktop
// services on a private D-Bus bus, an Xvfb server and a small process table.

#include "Domain/SystemActivity.h"
#include "Platform/Clock.h"
#include "Platform/LinuxCallMonitor.h"
#include "Platform/LinuxDisplayWakeRequests.h"
#include "Platform/LinuxIdleTime.h"
#include "Platform/X11FullScreenMonitor.h"
#include "Services/UserPresence.h"

#include "Support/PresenceMockBus.h"
#include "Support/PresenceXvfb.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <unistd.h>

namespace {

// A timer service whose timers never fire. start hands out 1, 2, 3… so each call still gets its
// own id, and cancel has nothing to undo. The full-screen monitor is given it, so none of its
// scheduled work runs between timed calls.
class NoTimers final : public TimerService
{
public:
    TimerId start(std::chrono::milliseconds, Callback) override { return ++m_next; }
    void cancel(TimerId) override { }

private:
    TimerId m_next = 0;
};

// Builds one fake /proc entry under root: a pid directory with comm, an exe symlink and fds links
// in fd/. Even fds link to "socket:[1]" and odd ones to /dev/null, so fds = 4 gives 0 and 2 as
// sockets and 1 and 3 as /dev/null. Failed mkpath, open or symlink calls are not reported.
void makeProcess(const QString &root, int pid, const QByteArray &comm, const QByteArray &exe, int fds)
{
    const QString dir = QStringLiteral("%1/%2").arg(root).arg(pid);
    QDir().mkpath(dir + "/fd");
    QFile file(dir + "/comm");
    if (file.open(QIODevice::WriteOnly))
        file.write(comm + '\n');
    [[maybe_unused]] int ignored = ::symlink(exe.constData(), QFile::encodeName(dir + "/exe").constData());
    for (int fd = 0; fd < fds; ++fd) {
        const QByteArray link = QFile::encodeName(QStringLiteral("%1/fd/%2").arg(dir).arg(fd));
        ignored = ::symlink(fd % 2 ? "/dev/null" : "socket:[1]", link.constData());
    }
}

// Skips with an error when the tools are missing, cannot start, or the mock cannot own a name.
// Otherwise it times each iteration itself and reports p50 and p99 from the sorted samples.
void BM_RefreshAskingEveryProbe(benchmark::State &state)
{
    if (!PrivateBus::available() || !PrivateXServer::available()) {
        state.SkipWithError("dbus-daemon or Xvfb is not installed");
        return;
    }
    PrivateBus bus;
    PrivateXServer x(2560, 800);
    if (!bus.isRunning() || !x.isRunning()) {
        state.SkipWithError("could not start dbus-daemon or Xvfb");
        return;
    }
    // Eight overlapping 800x600 windows, each stepped by (40, 30). None of them is as large as a
    // 1280x800 screen.
    for (int i = 0; i < 8; ++i)
        x.createWindow({ 40 * i, 30 * i, 800, 600 });

    LinuxDisplayWakeRequests::registerTypes();
    MockPeer peer(bus);
    for (const char *name : { "org.gnome.Mutter.IdleMonitor", "org.freedesktop.login1",
             "org.gnome.SessionManager", "org.kde.Solid.PowerManagement" }) {
        // Without its name the mock answers nothing and the figure times
        // the probes' failures instead.
        if (!peer.own(QString::fromLatin1(name))) {
            state.SkipWithError(("the mock could not take " + std::string(name)).c_str());
            return;
        }
    }
    // The canned replies report an idle user whose display is kept awake: a logind idle block held
    // by pid 4242, a session-manager inhibitor of totem, and a KDE inhibition by vlc.
    peer.reply(
        "/org/gnome/Mutter/IdleMonitor/Core", "GetIdletime", { QVariant::fromValue(qulonglong(600000)) });
    peer.reply("/org/freedesktop/login1", "ListInhibitors",
        { QVariant::fromValue(QList<LogindInhibitor> { { "sleep", "Updates", "Installing", "delay", 0, 300 },
            { "idle", "Videos", "Playing", "block", 1000, 4242 } }) });
    const QString inhibitor = "/org/gnome/SessionManager/Inhibitor1";
    peer.reply("/org/gnome/SessionManager", "GetInhibitors",
        { QVariant::fromValue(QList<QDBusObjectPath> { QDBusObjectPath(inhibitor) }) });
    peer.reply(inhibitor, "GetFlags", { QVariant::fromValue(uint(8)) });
    peer.reply(inhibitor, "GetAppId", { QString("totem") });
    const QString agent = "/org/kde/Solid/PowerManagement/PolicyAgent";
    peer.reply(agent, "HasInhibition", { true });
    peer.reply(
        agent, "ListInhibitions", { QVariant::fromValue(QList<KdeInhibition> { { "vlc", "Playing" } }) });

    // A process table of 100 ordinary processes with 20 fds each. It also holds pid 4242 (totem,
    // the pid of the logind inhibitor) and pid 20 (pipewire, the one pid the call monitor is
    // given).
    QTemporaryDir proc;
    for (int pid = 1000; pid < 1100; ++pid)
        makeProcess(proc.path(), pid, "app", "/usr/bin/app", 20);
    makeProcess(proc.path(), 4242, "totem", "/usr/bin/totem", 4);
    makeProcess(proc.path(), 20, "pipewire", "/usr/bin/pipewire", 4);

    QDBusConnection client = bus.connect();
    SystemActivity activity;
    LinuxIdleTime idle(client, x.name());
    LinuxCallMonitor calls([] { return QList<qint64> { 20 }; }, ProcFs(proc.path()));
    LinuxDisplayWakeRequests wake(client, client, ProcFs(proc.path()));
    NoTimers timers;
    X11FullScreenMonitor fullScreen(timers, x.name());
    SystemClock clock;
    // The two 1280x800 screens sit side by side and together fill the 2560x800 X server.
    UserPresence oracle({ [] {
                             return PresenceRules::Options { true, 300, true };
                         },
        &activity, &idle, &calls, &wake, &fullScreen,
        [] {
            return QList<QRect> { QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800) };
        },
        &clock, &timers, ::getpid() });

    // The argument comes from DenseRange(0, 5). Case 0 times the whole evaluation, and cases 1 to
    // 5 time one probe each.
    const int probe = int(state.range(0));
    std::vector<double> millis;
    for (auto _ : state) {
        // Each iteration is timed with steady_clock and its sample kept, so percentiles can be
        // taken after the loop.
        const auto start = std::chrono::steady_clock::now();
        switch (probe) {
        case 0:
            benchmark::DoNotOptimize(oracle.refresh());
            break;
        case 1:
            benchmark::DoNotOptimize(idle.secondsSinceLastInput());
            break;
        case 2:
            benchmark::DoNotOptimize(calls.isMicrophoneInUse());
            break;
        case 3:
            benchmark::DoNotOptimize(calls.isCameraInUse());
            break;
        case 4:
            benchmark::DoNotOptimize(wake.current());
            break;
        case 5:
            benchmark::DoNotOptimize(fullScreen.isFullScreen(QRect(0, 0, 1280, 800)));
            break;
        }
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Only the whole evaluation has its outcome checked, once, after timing ends.
    if (probe == 0 && !oracle.state().isPresent())
        state.SkipWithError("expected present: idle, display kept awake, no full screen");
    std::sort(millis.begin(), millis.end());
    state.counters["p50_ms"] = millis[millis.size() / 2];
    // The index is clamped to the last sample. With 150 samples it is 148, and with 50 it is
    // min(49, 49) = 49.
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
}

} // namespace

// 0: the whole evaluation; then each probe alone: 1 idle time, 2 microphone,
// 3 camera, 4 display-wake requests, 5 full screen on one screen.
BENCHMARK(BM_RefreshAskingEveryProbe)->Unit(benchmark::kMillisecond)->MinTime(2.0)->DenseRange(0, 5);
