// What a hostile or broken model server costs Zorvik: for each kind of
// answer, how long until the exchange ends and the connection is closed,
// the CPU the client spends (the fake server's own thread left out) and the
// growth of the process's peak resident memory. Each case runs once with
// real timers against the fake server on a thread of its own.
//
//   HeaderLine / Headers: the models-list probe (1 s limit) meets a header
//     line that never ends, or header lines that never stop.
//   GzipBomb: a chat answer of 1 MB that inflates to 1 GB of spaces.
//   HugeTitle / SixLongTitles: a plan whose custom titles run to 3.5 MB, or
//     six of 600 KB, taken through the planner into its rows and the store.
//
// Run each case in a process of its own (--benchmark_filter=^HeaderLine$):
// work a case leaves running on another thread would be counted in the next.

#include "Domain/WorkingHours.h"
#include "Features/Library/PlannerModel.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Platform/BootTimerService.h"
#include "Services/Intelligence/LocalModelIntelligence.h"
#include "Services/Intelligence/LocalModelProbe.h"
#include "Services/Intelligence/ModelServerClient.h"
#include "Support/FakeModelServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sys/resource.h>
#include <time.h>

using namespace std::chrono_literals;

namespace {

// How long a case may run before it counts as never ending: past the chat
// request's 60 s limit.
constexpr qint64 windowMs = 75000;

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The peak starts again from the current resident size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The fake server on a thread of its own, so that its work is not counted
// as the client's and a busy client cannot starve it.
class ServerThread
{
public:
    ServerThread()
    {
        m_thread.start();
        call([this] {
            m_server = new FakeModelServer;
            m_server->start();
            m_base = m_server->apiBase();
            m_handle = pthread_self();
        });
    }
    ~ServerThread()
    {
        call([this] { delete m_server; });
        m_thread.quit();
        m_thread.wait();
    }
    void call(const std::function<void()> &work)
    {
        QObject context;
        context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(&context, work, Qt::BlockingQueuedConnection);
    }
    FakeModelServer &server() { return *m_server; }
    QUrl apiBase() const { return m_base; }
    int openConnections()
    {
        int open = 0;
        call([&] { open = m_server->openConnections(); });
        return open;
    }
    double cpuSeconds() const
    {
        clockid_t clock {};
        timespec time {};
        if (pthread_getcpuclockid(m_handle, &clock) != 0 || clock_gettime(clock, &time) != 0)
            return 0;
        return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
    }

private:
    QThread m_thread;
    FakeModelServer *m_server = nullptr;
    QUrl m_base;
    pthread_t m_handle {};
};

struct Figures
{
    double replySeconds = -1; // -1: no reply within the window
    double closedSeconds = -1; // -1: the connection was still open at the end
    double clientCpuSeconds = 0;
    double peakGrowthMb = 0;
};

// Runs `start` (which calls `done` once the client has its answer) until
// the answer came, the connection is closed and the client has gone quiet,
// or the window is over.
Figures measure(ServerThread &thread, const std::function<void(std::function<void()> done)> &start)
{
    QCoreApplication::processEvents();
    resetPeak();
    const qint64 residentBefore = statusKb("VmRSS:");
    const double cpuBefore = processCpuSeconds() - thread.cpuSeconds();
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    bool replied = false;
    start([&] {
        replied = true;
        figures.replySeconds = double(clock.elapsed()) / 1000;
    });
    double quietSince = -1;
    double lastCpu = cpuBefore;
    while (clock.elapsed() < windowMs) {
        // Sleeps in the event loop between events, as the application does:
        // the wait itself costs no CPU.
        QEventLoop slice;
        QTimer::singleShot(250, &slice, &QEventLoop::quit);
        slice.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (figures.closedSeconds < 0 && thread.openConnections() == 0)
            figures.closedSeconds = double(clock.elapsed()) / 1000;
        const double cpu = processCpuSeconds() - thread.cpuSeconds();
        // Quiet: under a tenth of a core over the last sample.
        const bool quiet = cpu - lastCpu < 0.025;
        lastCpu = cpu;
        quietSince = quiet ? (quietSince < 0 ? double(clock.elapsed()) : quietSince) : -1;
        if (replied && figures.closedSeconds >= 0 && quietSince >= 0 && clock.elapsed() - quietSince >= 1000)
            break;
    }
    figures.clientCpuSeconds = processCpuSeconds() - thread.cpuSeconds() - cpuBefore;
    figures.peakGrowthMb = double(statusKb("VmHWM:") - residentBefore) / 1024;
    return figures;
}

void report(benchmark::State &state, const Figures &figures)
{
    state.counters["reply_s"] = figures.replySeconds;
    state.counters["closed_s"] = figures.closedSeconds;
    state.counters["client_cpu_s"] = figures.clientCpuSeconds;
    state.counters["peak_growth_MB"] = figures.peakGrowthMb;
}

void probeAgainst(benchmark::State &state, FakeModelServer::Answer answer)
{
    for (auto _ : state) {
        ServerThread thread;
        thread.call([&] { thread.server().setModelsAnswer(answer); });
        BootTimerService timers;
        LocalModelProbe probe({ { thread.apiBase() }, {} }, timers);
        report(state, measure(thread, [&](std::function<void()> done) {
            probe.find([done](std::optional<LocalModelServer>) { done(); });
        }));
    }
}

void HeaderLine(benchmark::State &state)
{
    probeAgainst(state, FakeModelServer::endlessHeaderLine());
}
BENCHMARK(HeaderLine)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void Headers(benchmark::State &state)
{
    probeAgainst(state, FakeModelServer::endlessHeaders());
}
BENCHMARK(Headers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void GzipBomb(benchmark::State &state)
{
    const FakeModelServer::Answer bomb = FakeModelServer::gzipBomb(qint64(1) << 30);
    state.counters["compressed_MB"] = double(bomb.body.size()) / (1024 * 1024);
    for (auto _ : state) {
        ServerThread thread;
        thread.call([&] { thread.server().queueChatAnswer(bomb); });
        BootTimerService timers;
        ModelServerClient client(timers);
        report(state, measure(thread, [&](std::function<void()> done) {
            client.post(QUrl(thread.apiBase().toString() + QStringLiteral("/chat/completions")), "{}", 60s,
                [done](std::optional<QByteArray>) { done(); });
        }));
    }
}
BENCHMARK(GzipBomb)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A plan through the planner: its rows as the checklist reads them, then
// "Add" into a store of its own.
void planAgainst(benchmark::State &state, int items, qsizetype titleLength)
{
    const QByteArray answer = FakeModelServer::hugePlan(items, titleLength);
    for (auto _ : state) {
        ServerThread thread;
        thread.call([&] { thread.server().queueChatAnswer(FakeModelServer::ok(answer)); });
        BootTimerService timers;
        LocalModelIntelligence intelligence({ thread.apiBase(), QStringLiteral("m") }, timers);
        QTemporaryDir folder;
        auto container = ModelContainer::open(folder.path(), nullptr);
        PlannerModel planner;
        planner.setRequest(QStringLiteral("plan my day"));
        qsizetype shown = 0;
        qsizetype stored = 0;
        report(state, measure(thread, [&](std::function<void()> done) {
            QObject::connect(&planner, &PlannerModel::phaseChanged, &planner, [&, done] {
                // Once, when the plan is in: adding it resets the planner.
                if (planner.isPlanning() || shown > 0)
                    return;
                for (const QVariant &row : planner.rows())
                    shown += row.toMap().value(QStringLiteral("title")).toString().size();
                planner.addChecked(
                    container->mainContext(), WorkingHours::standard(), QDateTime::currentDateTimeUtc());
                for (Reminder *reminder : container->mainContext().fetchReminders())
                    stored += reminder->title().size();
                done();
            });
            planner.plan(intelligence, {}, std::nullopt);
        }));
        state.counters["title_chars_shown"] = double(shown);
        state.counters["title_chars_stored"] = double(stored);
    }
}

void HugeTitle(benchmark::State &state)
{
    planAgainst(state, 1, 3'500'000);
}
BENCHMARK(HugeTitle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void SixLongTitles(benchmark::State &state)
{
    planAgainst(state, 6, 600'000);
}
BENCHMARK(SixLongTitles)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
