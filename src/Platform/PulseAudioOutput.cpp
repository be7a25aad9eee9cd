#include "Platform/PulseAudioOutput.h"

#include "Audio/SoundMixer.h"
#include "Platform/PulseContext.h"

#include <QLoggingCategory>

#include <pulse/pulseaudio.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSound, "zorvik.sound")

namespace {

void contextStateChanged(pa_context *, void *userdata)
{
    static_cast<PulseAudioOutput *>(userdata)->contextChanged();
}

void serverInfoListed(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *output = static_cast<PulseAudioOutput *>(userdata);
    if (!info) {
        output->serverListed(nullptr, 0);
        return;
    }
    output->serverListed(info->default_sink_name, info->sample_spec.rate);
}

void sinkInfoListed(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    auto *output = static_cast<PulseAudioOutput *>(userdata);
    if (eol < 0) {
        output->sinkListed(nullptr, PA_INVALID_INDEX, 0);
        return;
    }
    if (eol > 0 || !info)
        return;
    output->sinkListed(info->name, info->index, info->sample_spec.rate);
}

void subscribed(pa_context *, pa_subscription_event_type_t type, uint32_t index, void *userdata)
{
    static_cast<PulseAudioOutput *>(userdata)->sinkEvent(
        int(type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK), int(type & PA_SUBSCRIPTION_EVENT_TYPE_MASK), index);
}

void streamStateChanged(pa_stream *, void *userdata)
{
    static_cast<PulseAudioOutput *>(userdata)->streamChanged();
}

void streamMovedTo(pa_stream *, void *userdata)
{
    static_cast<PulseAudioOutput *>(userdata)->streamMoved();
}

void streamWantsData(pa_stream *, size_t bytes, void *userdata)
{
    static_cast<PulseAudioOutput *>(userdata)->writeRequested(bytes);
}

void streamUnderflowed(pa_stream *, void *userdata)
{
    static_cast<PulseAudioOutput *>(userdata)->underflowed();
}

} // namespace

PulseAudioOutput::PulseAudioOutput(QByteArray server, QObject *parent)
    : QObject(parent)
    , m_server(std::move(server))
{ }

PulseAudioOutput::~PulseAudioOutput()
{
    stop();
}

QString PulseAudioOutput::start(SoundMixer &mixer)
{
    if (m_loop)
        return {};
    m_mixer = &mixer;
    m_rateAtStart = m_rate.load();
    m_streamReady = false;
    m_posted = false;
    m_sinkName.clear();
    m_sinkIndex = PA_INVALID_INDEX;
    ++m_run;

    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return QStringLiteral("no sound server main loop");
    m_context = PulseContext::make(m_loop);
    if (!m_context) {
        stop();
        return QStringLiteral("no sound server context");
    }
    pa_context_set_state_callback(m_context, contextStateChanged, this);
    pa_context_set_subscribe_callback(m_context, subscribed, this);
    if (pa_context_connect(
            m_context, m_server.isEmpty() ? nullptr : m_server.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr)
        < 0) {
        const QString why = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        stop();
        return why;
    }
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        stop();
        return QStringLiteral("the sound server thread did not start");
    }
    return {};
}

void PulseAudioOutput::stop()
{
    if (!m_loop)
        return;
    ++m_run;
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_moved_callback(m_stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    PulseContext::release(m_context);
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
    m_mixer = nullptr;
    m_streamReady = false;
    m_grantedTarget.store(0);
    m_grantedRequest.store(0);
}

void PulseAudioOutput::post(Ending ending, const QString &why)
{
    if (m_posted)
        return;
    m_posted = true;
    const std::uint64_t run = m_run.load();
    QMetaObject::invokeMethod(
        this,
        [this, run, ending, why] {
            if (run != m_run.load() || !m_loop)
                return;
            stop();
            if (ending == Ending::Failed) {
                // No server or no output: say so once, not at every attempt.
                if (!m_failureLogged)
                    qCWarning(lcSound, "No sound output: %s", qUtf8Printable(why));
                m_failureLogged = true;
                return;
            }
            if (onConfigurationChange)
                onConfigurationChange();
        },
        Qt::QueuedConnection);
}

void PulseAudioOutput::contextChanged()
{
    switch (pa_context_get_state(m_context)) {
    case PA_CONTEXT_READY:
        pa_context_subscribe(m_context,
            pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
            nullptr);
        pa_operation_unref(pa_context_get_server_info(m_context, serverInfoListed, this));
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: {
        const QString why = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        post(m_streamReady ? Ending::Lost : Ending::Failed, why);
        break;
    }
    default:
        break;
    }
}

void PulseAudioOutput::serverListed(const char *defaultSink, std::uint32_t serverRate)
{
    if (!m_stream) {
        if (!defaultSink || !*defaultSink) {
            post(Ending::Failed, QStringLiteral("the sound server has no output"));
            return;
        }
        m_sinkName = defaultSink;
        pa_operation_unref(pa_context_get_sink_info_by_name(m_context, defaultSink, sinkInfoListed, this));
        return;
    }
    // A server change event: the default output may have moved away from ours.
    Q_UNUSED(serverRate)
    if (m_streamReady && defaultSink && m_sinkName != defaultSink)
        post(Ending::Lost, {});
}

void PulseAudioOutput::sinkListed(const char *name, std::uint32_t index, std::uint32_t rate)
{
    if (m_stream)
        return;
    if (!name || rate == 0) {
        post(Ending::Failed, QStringLiteral("the default output is gone"));
        return;
    }
    m_sinkIndex = index;
    createStream(name, rate);
}

void PulseAudioOutput::createStream(const char *sinkName, std::uint32_t rate)
{
    const pa_sample_spec format { PA_SAMPLE_FLOAT32NE, rate, 2 };
    pa_channel_map map;
    pa_channel_map_init_stereo(&map);
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
    m_stream = pa_stream_new_with_proplist(m_context, "Ambient sound", &format, &map, properties);
    pa_proplist_free(properties);
    if (!m_stream) {
        post(Ending::Failed, QString::fromUtf8(pa_strerror(pa_context_errno(m_context))));
        return;
    }
    m_rate.store(double(rate));
    pa_stream_set_state_callback(m_stream, streamStateChanged, this);
    pa_stream_set_moved_callback(m_stream, streamMovedTo, this);
    pa_stream_set_write_callback(m_stream, streamWantsData, this);
    pa_stream_set_underflow_callback(m_stream, streamUnderflowed, this);
    // Our queue at the server holds `bufferSeconds`; without latency
    // adjustment the server lets its device buffer run to what is left of
    // that beyond two requests, so both wake up a few times a second (with
    // adjustment it would keep the device buffer at half of that and wake
    // twice as often). What is heard lags what is rendered by about the
    // queue and the device buffer together, half a second. Playback starts
    // once the first request has filled the queue, which the render thread
    // does at once.
    const auto bytesOf
        = [&](double seconds) { return std::uint32_t(pa_usec_to_bytes(pa_usec_t(seconds * 1e6), &format)); };
    pa_buffer_attr attributes;
    attributes.maxlength = UINT32_MAX;
    attributes.tlength = bytesOf(bufferSeconds);
    attributes.prebuf = UINT32_MAX;
    attributes.minreq = bytesOf(requestSeconds);
    attributes.fragsize = UINT32_MAX;
    if (pa_stream_connect_playback(m_stream, sinkName, &attributes, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        post(Ending::Failed, QString::fromUtf8(pa_strerror(pa_context_errno(m_context))));
}

void PulseAudioOutput::streamChanged()
{
    switch (pa_stream_get_state(m_stream)) {
    case PA_STREAM_READY: {
        m_streamReady = true;
        m_failureLogged = false;
        if (const pa_buffer_attr *granted = pa_stream_get_buffer_attr(m_stream)) {
            m_grantedTarget.store(granted->tlength);
            m_grantedRequest.store(granted->minreq);
        }
        // Voices made before the rate was known were made for another one.
        // (An output that knew no rate yet had them made at 48 kHz.)
        const double rate = m_rate.load();
        const double assumed = m_rateAtStart > 0 ? m_rateAtStart : 48000.0;
        if (rate != assumed) {
            const std::uint64_t run = m_run.load();
            QMetaObject::invokeMethod(
                this,
                [this, run] {
                    if (run == m_run.load() && onConfigurationChange)
                        onConfigurationChange();
                },
                Qt::QueuedConnection);
        }
        break;
    }
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        post(m_streamReady ? Ending::Lost : Ending::Failed,
            QString::fromUtf8(pa_strerror(pa_context_errno(m_context))));
        break;
    default:
        break;
    }
}

void PulseAudioOutput::streamMoved()
{
    post(Ending::Lost, {});
}

void PulseAudioOutput::sinkEvent(int facility, int type, std::uint32_t index)
{
    if (!m_streamReady)
        return;
    if (facility == PA_SUBSCRIPTION_EVENT_SINK && type == PA_SUBSCRIPTION_EVENT_REMOVE
        && index == m_sinkIndex) {
        post(Ending::Lost, {});
        return;
    }
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER && type == PA_SUBSCRIPTION_EVENT_CHANGE)
        pa_operation_unref(pa_context_get_server_info(m_context, serverInfoListed, this));
}

PulseAudioOutput::Buffer PulseAudioOutput::grantedBuffer() const
{
    const double bytesPerSecond = m_rate.load() * 2 * sizeof(float);
    if (!(bytesPerSecond > 0) || !m_loop)
        return {};
    return { m_grantedTarget.load() / bytesPerSecond, m_grantedRequest.load() / bytesPerSecond };
}

void PulseAudioOutput::writeRequested(size_t bytes)
{
    m_writeRequests.fetch_add(1, std::memory_order_relaxed);
    constexpr size_t frameBytes = 2 * sizeof(float);
    while (bytes >= frameBytes) {
        void *data = nullptr;
        size_t available = bytes;
        if (pa_stream_begin_write(m_stream, &data, &available) < 0 || !data)
            return;
        const size_t frames = std::min(available, bytes) / frameBytes;
        if (frames == 0) {
            pa_stream_cancel_write(m_stream);
            return;
        }
        m_mixer->renderInterleaved(static_cast<float *>(data), std::int64_t(frames));
        if (pa_stream_write(m_stream, data, frames * frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= frames * frameBytes;
    }
}
