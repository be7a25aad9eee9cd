// Plays ambient sounds through Zorvik's own sound engine and output for a
// while, the way a Focus session plays its mix, then prints what that cost
// this process and how the server fed the stream. bench/sound-stream runs it
// on a private sound server beside a plain noise player.
//
//   zorvik_sound_stream_load SERVER SECONDS [SOUND...]
//       plays the sounds (default: rain fireplace fan) at 0.6 each with the
//       usual 1 s fade, waits 3 s for the stream to settle, measures over
//       SECONDS, and prints "requests", "underflows", "buffer" and "cpu"
//       lines per minute, and "start": milliseconds from asking to play to
//       the first sound handed to the server
//   zorvik_sound_stream_load --brown
//       writes brown noise (32-bit float, stereo) to standard output until
//       the reader goes away, for the reference player
#include "Audio/NoiseSource.h"
#include "Domain/FocusSound.h"
#include "Platform/BootTimerService.h"
#include "Platform/PulseAudioOutput.h"
#include "Services/SoundEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int writeBrownNoise()
{
    NoiseSource noise(NoiseChannel::Color::Brown, 1);
    constexpr std::int64_t frames = 4800;
    std::vector<float> left(frames), right(frames), interleaved(2 * frames);
    for (;;) {
        noise.render(left.data(), right.data(), frames);
        for (std::int64_t i = 0; i < frames; ++i) {
            interleaved[size_t(2 * i)] = 0.5f * left[size_t(i)];
            interleaved[size_t(2 * i + 1)] = 0.5f * right[size_t(i)];
        }
        if (std::fwrite(interleaved.data(), sizeof(float), interleaved.size(), stdout) != interleaved.size())
            return 0;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--brown")
        return writeBrownNoise();
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SERVER SECONDS [SOUND...] | --brown\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QByteArray server = argv[1];
    const double seconds = QByteArray(argv[2]).toDouble();
    QMap<FocusSound, float> levels;
    for (int i = 3; i < argc; ++i) {
        const auto sound = focusSoundFromRaw(QString::fromUtf8(argv[i]));
        if (!sound) {
            std::fprintf(stderr, "no such sound: %s\n", argv[i]);
            return 2;
        }
        levels.insert(*sound, 0.6f);
    }
    if (levels.isEmpty())
        levels = { { FocusSound::Rain, 0.6f }, { FocusSound::Fireplace, 0.6f }, { FocusSound::Fan, 0.6f } };

    PulseAudioOutput output(server);
    BootTimerService timers;
    SoundEngine engine(output, timers);
    QElapsedTimer sincePlay;
    sincePlay.start();
    engine.play(levels, 1.0);
    // The first sound the stream hands over, polled: nothing to wait on
    // besides the render thread.
    qint64 firstRequestMs = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (output.writeRequests() > 0) {
            firstRequestMs = sincePlay.elapsed();
            poll.stop();
        }
    });
    poll.start(1);

    double cpuAtStart = 0;
    std::uint64_t requestsAtStart = 0;
    std::uint64_t underflowsAtStart = 0;
    QTimer::singleShot(3000, &app, [&] {
        if (!output.isRunning()) {
            std::fprintf(stderr, "no sound output\n");
            app.exit(1);
            return;
        }
        cpuAtStart = cpuSeconds();
        requestsAtStart = output.writeRequests();
        underflowsAtStart = output.underflows();
        QTimer::singleShot(int(seconds * 1000), &app, [&] {
            const double perMinute = 60 / seconds;
            const PulseAudioOutput::Buffer buffer = output.grantedBuffer();
            std::printf("requests %.0f\n", double(output.writeRequests() - requestsAtStart) * perMinute);
            std::printf("underflows %.0f\n", double(output.underflows() - underflowsAtStart) * perMinute);
            std::printf("buffer %.0f %.0f\n", buffer.target * 1000, buffer.request * 1000);
            std::printf("start %lld\n", static_cast<long long>(firstRequestMs));
            std::printf("cpu %.3f\n", (cpuSeconds() - cpuAtStart) * perMinute);
            std::fflush(stdout);
            app.quit();
        });
    });
    return app.exec();
}
