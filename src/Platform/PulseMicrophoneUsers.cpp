#include "Platform/PulseMicrophoneUsers.h"

#include "Platform/PulseContext.h"

#include <QSet>

#include <pulse/pulseaudio.h>

#include <cstring>

// One listing in progress: the sources and the recording streams, which are
// combined once both lists have ended.
struct PulseMicrophoneUsers::Listing
{
    PulseMicrophoneUsers *owner = nullptr;
    QSet<quint32> monitorSources;
    struct Raw
    {
        quint32 source;
        Stream stream;
    };
    QList<Raw> outputs;
    int listsPending = 2;
    bool failed = false;

    void listEnded()
    {
        if (--listsPending > 0)
            return;
        if (!failed) {
            QList<Stream> streams;
            for (Raw raw : std::as_const(outputs)) {
                raw.stream.fromMonitor = monitorSources.contains(raw.source);
                streams.append(raw.stream);
            }
            owner->publish(std::move(streams));
        }
        owner->m_listing = nullptr;
        const bool again = owner->m_relistWanted;
        PulseMicrophoneUsers *self = owner;
        delete this;
        if (again)
            self->requestLists();
    }
};

namespace {

void sourceListed(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    auto *listing = static_cast<PulseMicrophoneUsers::Listing *>(userdata);
    if (eol < 0)
        listing->failed = true;
    if (eol != 0) {
        listing->listEnded();
        return;
    }
    if (info->monitor_of_sink != PA_INVALID_INDEX)
        listing->monitorSources.insert(info->index);
}

void outputListed(pa_context *, const pa_source_output_info *info, int eol, void *userdata)
{
    auto *listing = static_cast<PulseMicrophoneUsers::Listing *>(userdata);
    if (eol < 0)
        listing->failed = true;
    if (eol != 0) {
        listing->listEnded();
        return;
    }
    PulseMicrophoneUsers::Stream stream;
    if (const char *pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID))
        stream.pid = QByteArray(pid).toLongLong();
    const char *streamMonitor = pa_proplist_gets(info->proplist, "stream.monitor");
    stream.peakMeter = (info->resample_method && std::strcmp(info->resample_method, "peaks") == 0)
        || (streamMonitor && std::strcmp(streamMonitor, "true") == 0);
    stream.corked = info->corked != 0;
    listing->outputs.append({ info->source, stream });
}

} // namespace

PulseMicrophoneUsers::PulseMicrophoneUsers()
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) {
        setUnavailable();
        return;
    }
    pa_threaded_mainloop_set_name(m_loop, "zorvik-pulse");
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        setUnavailable();
        return;
    }
    pa_threaded_mainloop_lock(m_loop);
    connectToServer();
    pa_threaded_mainloop_unlock(m_loop);
}

PulseMicrophoneUsers::~PulseMicrophoneUsers()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    PulseContext::release(m_context);
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    delete m_listing; // its callbacks can no longer run
    pa_threaded_mainloop_free(m_loop);
}

void PulseMicrophoneUsers::connectToServer()
{
    // Its pending listings are cancelled without their callbacks.
    PulseContext::release(m_context);
    delete m_listing;
    m_listing = nullptr;
    m_relistWanted = false;
    {
        std::lock_guard lock(m_mutex);
        m_failed = false;
        m_lastAttempt = std::chrono::steady_clock::now();
    }
    m_context = PulseContext::make(m_loop);
    if (!m_context) {
        setUnavailable();
        return;
    }
    pa_context_set_state_callback(m_context, &PulseMicrophoneUsers::contextStateChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        setUnavailable();
}

void PulseMicrophoneUsers::contextStateChanged(pa_context *context, void *userdata)
{
    auto *self = static_cast<PulseMicrophoneUsers *>(userdata);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        pa_context_set_subscribe_callback(
            context,
            [](pa_context *, pa_subscription_event_type_t, uint32_t, void *owner) {
                auto *users = static_cast<PulseMicrophoneUsers *>(owner);
                users->requestLists();
            },
            self);
        pa_operation_unref(pa_context_subscribe(context,
            pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT), nullptr,
            nullptr));
        self->requestLists();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        self->setUnavailable();
        break;
    default:
        break;
    }
}

void PulseMicrophoneUsers::requestLists()
{
    if (m_listing) {
        m_relistWanted = true; // once the running listing ends
        return;
    }
    m_relistWanted = false;
    auto *listing = new Listing;
    listing->owner = this;
    m_listing = listing;
    // The callbacks run later, on this thread's next loop iteration.
    pa_operation *sources = pa_context_get_source_info_list(m_context, &sourceListed, listing);
    pa_operation *outputs = pa_context_get_source_output_info_list(m_context, &outputListed, listing);
    const int failures = int(!sources) + int(!outputs);
    if (sources)
        pa_operation_unref(sources);
    if (outputs)
        pa_operation_unref(outputs);
    if (failures > 0) {
        listing->failed = true;
        for (int i = 0; i < failures; ++i)
            listing->listEnded();
    }
}

void PulseMicrophoneUsers::publish(QList<Stream> streams)
{
    std::lock_guard lock(m_mutex);
    m_streams = std::move(streams);
}

void PulseMicrophoneUsers::setUnavailable()
{
    std::lock_guard lock(m_mutex);
    m_streams.reset();
    m_failed = true;
}

std::optional<QList<qint64>> PulseMicrophoneUsers::capturingPids()
{
    bool reconnect = false;
    std::optional<QList<Stream>> streams;
    {
        std::lock_guard lock(m_mutex);
        streams = m_streams;
        // At most one attempt every few seconds while the server is away.
        reconnect = m_failed && m_loop
            && std::chrono::steady_clock::now() - m_lastAttempt >= std::chrono::seconds(5);
    }
    if (reconnect) {
        // The server went away or was not there yet; connecting is
        // asynchronous, so this answers "unknown" at once.
        pa_threaded_mainloop_lock(m_loop);
        connectToServer();
        pa_threaded_mainloop_unlock(m_loop);
    }
    if (!streams)
        return std::nullopt;
    return capturingPids(*streams);
}

QList<qint64> PulseMicrophoneUsers::capturingPids(const QList<Stream> &streams)
{
    QList<qint64> pids;
    for (const Stream &stream : streams) {
        if (!stream.fromMonitor && !stream.peakMeter && !stream.corked && !pids.contains(stream.pid))
            pids.append(stream.pid);
    }
    return pids;
}
