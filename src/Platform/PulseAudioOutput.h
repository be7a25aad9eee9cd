#pragma once

#include "Platform/AudioOutput.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <cstdint>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// The sound device through libpulse's asynchronous API on its threaded main
// loop (PipeWire's PulseAudio service serves it too): one float32 stereo
// playback stream at the default output's own rate, whose write callback
// renders the mixer. The loop, its thread and the stream exist only between
// start() and stop(), so a silent application does no audio work at all.
class PulseAudioOutput final : public QObject, public AudioOutput
{
    Q_OBJECT
public:
    // `server` is a PulseAudio server address; empty means the usual one.
    explicit PulseAudioOutput(QByteArray server = {}, QObject *parent = nullptr);
    ~PulseAudioOutput() override;

    // Ambient sound needs no low latency, so the stream asks for a long
    // buffer, refilled in large pieces: the server and the render thread
    // wake a few times a second instead of dozens. A change of level is
    // heard about half a second after it is set (the queue and the device
    // buffer behind it); a fade keeps its length and only starts later. That
    // stays well below the time the engine keeps a faded-out stream open,
    // so a fade-out is heard to its end before the stream is released.
    static constexpr double bufferSeconds = 0.4;
    static constexpr double requestSeconds = 0.1;

    // The buffer the server granted the running stream, in seconds of
    // sound; zeros until the stream is ready.
    struct Buffer
    {
        double target = 0;
        double request = 0;
    };
    Buffer grantedBuffer() const;
    // How often the server asked for sound since this output was made.
    std::uint64_t writeRequests() const { return m_writeRequests.load(std::memory_order_relaxed); }
    // How often the server ran out of sound from us since this output was
    // made; every one is a gap the listener hears.
    std::uint64_t underflows() const { return m_underflows.load(std::memory_order_relaxed); }

    double sampleRate() const override { return m_rate.load(); }
    QString start(SoundMixer &mixer) override;
    void stop() override;
    bool isRunning() const override { return m_loop != nullptr; }

    // Pulse thread only; public for the C callbacks.
    void contextChanged();
    void serverListed(const char *defaultSink, std::uint32_t serverRate);
    void sinkListed(const char *name, std::uint32_t index, std::uint32_t rate);
    void streamChanged();
    void streamMoved();
    void sinkEvent(int facility, int type, std::uint32_t index);
    void writeRequested(size_t bytes);
    void underflowed() { m_underflows.fetch_add(1, std::memory_order_relaxed); }

private:
    enum class Ending { Failed, Lost };
    // Hands an ending over to the main thread; later ones of the same run
    // and ones of a run that was stopped meanwhile are dropped.
    void post(Ending ending, const QString &why);
    void createStream(const char *sinkName, std::uint32_t rate);

    QByteArray m_server;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    SoundMixer *m_mixer = nullptr;
    std::atomic<double> m_rate { 0 };
    double m_rateAtStart = 0;
    QByteArray m_sinkName;
    std::uint32_t m_sinkIndex = UINT32_MAX;
    bool m_streamReady = false;
    bool m_posted = false;
    std::atomic<std::uint64_t> m_run { 0 };
    std::atomic<std::uint32_t> m_grantedTarget { 0 }; // bytes
    std::atomic<std::uint32_t> m_grantedRequest { 0 }; // bytes
    std::atomic<std::uint64_t> m_writeRequests { 0 };
    std::atomic<std::uint64_t> m_underflows { 0 };
    bool m_failureLogged = false;
};
