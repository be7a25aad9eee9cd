#include "Services/SoundEngine.h"

#include "Platform/PulseAudioOutput.h"
#include "Support/ManualClock.h"
#include "Support/PresenceSoundServer.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Records what the private server's speaker plays, as 16-bit stereo.
class MonitorRecording
{
public:
    static constexpr int rate = 8000;

    explicit MonitorRecording(const PrivateSoundServer &server)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(server.serverAddress()));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral("parec"),
            { QStringLiteral("--device=speakers.monitor"), QStringLiteral("--format=s16le"),
                QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=2"),
                QStringLiteral("--latency-msec=20") });
        m_process.waitForStarted(5000);
    }
    ~MonitorRecording()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // The RMS level of the last `seconds` recorded.
    double recentLevel(double seconds)
    {
        m_samples += m_process.readAllStandardOutput();
        const qsizetype wanted = qsizetype(seconds * rate) * 2 * 2;
        const qsizetype from = std::max<qsizetype>(0, m_samples.size() - wanted) & ~qsizetype(3);
        const auto *samples = reinterpret_cast<const qint16 *>(m_samples.constData() + from);
        const qsizetype count = (m_samples.size() - from) / 2;
        if (count == 0)
            return 0;
        double squares = 0;
        for (qsizetype i = 0; i < count; ++i)
            squares += double(samples[i]) * samples[i];
        return std::sqrt(squares / double(count)) / 32768.0;
    }

private:
    QProcess m_process;
    QByteArray m_samples;
};

int playbackStreams(const PrivateSoundServer &server)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
        { QStringLiteral("--server=%1").arg(QString::fromUtf8(server.serverAddress())),
            QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs") });
    pactl.waitForFinished(5000);
    return int(pactl.readAllStandardOutput().count('\n'));
}

// Lets the sound server's thread and the queued hand-overs run until
// `done` holds, for at most ten seconds of real time.
template<typename Condition> bool waitFor(Condition done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(50);
    return done();
}

} // namespace

// The whole road on a real (private) sound server: a stream appears when
// sound is wanted, the speaker really plays it, it fades to silence, and the
// stream is gone a few seconds after the fade.
TEST(SoundEngineEndToEnd, PlaysFadesOutAndClosesTheStream)
{
    if (!PrivateSoundServer::available() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        GTEST_SKIP() << "needs pulseaudio, parec and pactl";
    PrivateSoundServer server;
    ASSERT_TRUE(server.isRunning());
    MonitorRecording recording(server);
    ManualClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC));
    PulseAudioOutput output(server.serverAddress());
    SoundEngine engine(output, clock);
    engine.setVolume(1);
    EXPECT_EQ(playbackStreams(server), 0);

    engine.play({ { FocusSound::White, 1.0f } }, 0.05);
    ASSERT_TRUE(waitFor([&] { return playbackStreams(server) == 1; }));
    EXPECT_TRUE(waitFor([&] { return recording.recentLevel(0.25) > 0.05; }))
        << "level " << recording.recentLevel(0.25);

    engine.play({}, 0.05);
    EXPECT_TRUE(waitFor([&] { return recording.recentLevel(0.25) < 0.001; }))
        << "level " << recording.recentLevel(0.25);
    EXPECT_EQ(playbackStreams(server), 1); // open until the fade has settled

    clock.advance(3050ms);
    EXPECT_FALSE(output.isRunning());
    EXPECT_TRUE(waitFor([&] { return playbackStreams(server) == 0; }));
}

// The stream asks for a long buffer, so what is heard lags what is rendered
// by up to about two buffers (the queue and the device buffer behind it).
// That stays well inside the time the engine keeps a faded-out stream open:
// the fade-out is heard to its end before the stream is released.
TEST(SoundEngineEndToEnd, LongBufferKeepsTheFadeOutWholeBeforeTheStreamCloses)
{
    if (!PrivateSoundServer::available() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        GTEST_SKIP() << "needs pulseaudio, parec and pactl";
    PrivateSoundServer server;
    ASSERT_TRUE(server.isRunning());
    MonitorRecording recording(server);
    ManualClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC));
    PulseAudioOutput output(server.serverAddress());
    SoundEngine engine(output, clock);
    engine.setVolume(1);

    engine.play({ { FocusSound::White, 1.0f } }, 0.05);
    ASSERT_TRUE(waitFor([&] { return recording.recentLevel(0.25) > 0.05; }));
    const PulseAudioOutput::Buffer buffer = output.grantedBuffer();
    EXPECT_GE(buffer.target, 0.3);
    EXPECT_GE(buffer.request, 0.05);
    // The queue and the device buffer behind it, each at most the target.
    EXPECT_LT(2 * buffer.target, SoundEngine::lingerSeconds);

    constexpr double fade = 1.0;
    engine.play({}, fade);
    ASSERT_TRUE(waitFor([&] { return recording.recentLevel(0.1) < 0.001; }));

    // Heard to its end while the stream is still open, which it stays for
    // the fade and the engine's lingering time.
    EXPECT_TRUE(output.isRunning());
    clock.advance(std::chrono::milliseconds(qint64((fade + SoundEngine::lingerSeconds) * 1000) + 10));
    EXPECT_FALSE(output.isRunning());
}

// Without a server the engine plays nothing, and nothing waits for one.
TEST(SoundEngineEndToEnd, NoServerPlaysNothing)
{
    ManualClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC));
    QTemporaryDir dir;
    PulseAudioOutput output("unix:" + QFile::encodeName(dir.filePath(QStringLiteral("none"))));
    SoundEngine engine(output, clock);
    engine.play({ { FocusSound::Rain, 1.0f } }, 1.0);
    EXPECT_TRUE(waitFor([&] { return !output.isRunning(); }));
    EXPECT_EQ(engine.playingSounds(), QSet<FocusSound> { FocusSound::Rain });
}
