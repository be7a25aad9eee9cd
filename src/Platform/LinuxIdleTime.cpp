#include "Platform/LinuxIdleTime.h"

#include "Platform/DBusCall.h"

#include <QDBusServiceWatcher>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <xcb/screensaver.h>
#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

Q_LOGGING_CATEGORY(lcIdleTime, "zorvik.idletime")

namespace {

const QString mutterService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");

constexpr std::array preference { LinuxIdleTime::Source::Mutter, LinuxIdleTime::Source::ScreenSaver,
    LinuxIdleTime::Source::X11 };

unsigned bit(LinuxIdleTime::Source source)
{
    return 1u << unsigned(source);
}

const char *nameOf(LinuxIdleTime::Source source)
{
    switch (source) {
    case LinuxIdleTime::Source::Mutter:
        return "Mutter's idle monitor";
    case LinuxIdleTime::Source::ScreenSaver:
        return "the freedesktop screensaver service";
    case LinuxIdleTime::Source::X11:
        break;
    }
    return "the X server's screensaver extension";
}

// Whether `event`, which it frees, is `alarm` going off.
bool isAlarm(xcb_generic_event_t *event, std::uint8_t alarmEvent, std::uint32_t alarm)
{
    const bool ours = alarm && (event->response_type & 0x7f) == alarmEvent
        && reinterpret_cast<xcb_sync_alarm_notify_event_t *>(event)->alarm == alarm;
    std::free(event);
    return ours;
}

} // namespace

LinuxIdleTime::LinuxIdleTime(QDBusConnection session, QByteArray x11Display)
    : m_session(std::move(session))
    , m_displayName(std::move(x11Display))
{
    // Only owner changes of these two names wake us; nothing is polled.
    m_watcher = std::make_unique<QDBusServiceWatcher>(
        mutterService, m_session, QDBusServiceWatcher::WatchForOwnerChange);
    m_watcher->addWatchedService(screenSaverService);
    QObject::connect(m_watcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, m_watcher.get(),
        [this] { servicesChanged(); });
}

LinuxIdleTime::~LinuxIdleTime()
{
    m_events.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

void LinuxIdleTime::servicesChanged()
{
    // A service that came may be preferred to the one in use, and one that
    // went, or got a new owner, may answer differently now.
    m_chosen.reset();
    m_failed = 0;
}

std::optional<double> LinuxIdleTime::secondsSinceLastInput()
{
    if (m_chosen) {
        if (auto seconds = read(*m_chosen))
            return seconds;
        qCInfo(lcIdleTime, "%s stopped answering", nameOf(*m_chosen));
        m_failed |= bit(*m_chosen);
        m_chosen.reset();
    }
    return choose();
}

std::optional<double> LinuxIdleTime::choose()
{
    for (const Source source : preference) {
        if (m_failed & bit(source))
            continue;
        if (auto seconds = read(source)) {
            m_chosen = source;
            qCInfo(lcIdleTime, "idle time from %s", nameOf(source));
            return seconds;
        }
        m_failed |= bit(source);
    }
    return std::nullopt;
}

std::optional<double> LinuxIdleTime::read(Source source)
{
    switch (source) {
    case Source::Mutter:
        return fromMutter();
    case Source::ScreenSaver:
        return fromScreenSaver();
    case Source::X11:
        break;
    }
    return fromX11();
}

std::optional<double> LinuxIdleTime::fromMutter()
{
    const auto reply
        = DBusCall::call(m_session, mutterService, QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
            QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime"));
    if (!reply || reply->isEmpty() || reply->first().metaType() != QMetaType::fromType<qulonglong>())
        return std::nullopt;
    return reply->first().toULongLong() / 1000.0; // milliseconds
}

std::optional<double> LinuxIdleTime::fromScreenSaver()
{
    const auto reply
        = DBusCall::call(m_session, screenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime"));
    if (!reply || reply->isEmpty() || reply->first().metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    // KDE, the service's one implementation that answers, counts milliseconds.
    return reply->first().toUInt() / 1000.0;
}

std::optional<double> LinuxIdleTime::fromX11()
{
    if (!m_x11Tried) {
        m_x11Tried = true;
        int screen = 0;
        m_connection = xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), &screen);
        if (!xcb_connection_has_error(m_connection)) {
            const xcb_query_extension_reply_t *extension
                = xcb_get_extension_data(m_connection, &xcb_screensaver_id);
            xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
            for (; roots.rem > 0 && screen > 0; --screen)
                xcb_screen_next(&roots);
            if (extension && extension->present && roots.rem > 0) {
                m_root = roots.data->root;
                m_hasExtension = true;
            }
        }
    }
    if (!m_hasExtension)
        return std::nullopt;
    // A connection that broke answers every request with no reply.
    xcb_generic_error_t *error = nullptr;
    xcb_screensaver_query_info_reply_t *info = xcb_screensaver_query_info_reply(
        m_connection, xcb_screensaver_query_info(m_connection, m_root), &error);
    std::free(error);
    if (!info) {
        if (xcb_connection_has_error(m_connection))
            connectionBroke();
        return std::nullopt;
    }
    const double seconds = info->ms_since_user_input / 1000.0;
    std::free(info);
    takeQueuedEvents();
    return seconds;
}

bool LinuxIdleTime::findIdleCounter()
{
    if (m_syncTried)
        return m_idleCounter != 0;
    m_syncTried = true;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_sync_id);
    if (!extension || !extension->present)
        return false;
    // The extension must be told which version its client speaks before
    // any other request.
    std::free(xcb_sync_initialize_reply(m_connection,
        xcb_sync_initialize(m_connection, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
    xcb_sync_list_system_counters_reply_t *list = xcb_sync_list_system_counters_reply(
        m_connection, xcb_sync_list_system_counters(m_connection), nullptr);
    if (!list)
        return false;
    // Walked by hand: each entry's name starts right after its 14 bytes of
    // fixed fields and the entry is padded to 4 bytes, which the generated
    // iterator (it takes the fields' padded C size, 16) gets wrong.
    constexpr std::size_t fixedBytes = 14;
    const auto *entry = reinterpret_cast<const unsigned char *>(list + 1);
    const unsigned char *end = entry + std::size_t(list->length) * 4;
    for (unsigned n = 0; n < list->counters_len && entry + fixedBytes <= end; ++n) {
        std::uint32_t counter;
        std::uint16_t nameLength;
        std::memcpy(&counter, entry, sizeof counter);
        std::memcpy(&nameLength, entry + 12, sizeof nameLength);
        const unsigned char *name = entry + fixedBytes;
        if (name + nameLength > end)
            break;
        if (nameLength == 8 && std::memcmp(name, "IDLETIME", 8) == 0) {
            m_idleCounter = counter;
            break;
        }
        entry += (fixedBytes + nameLength + 3) & ~std::size_t(3);
    }
    std::free(list);
    if (!m_idleCounter)
        return false;
    m_alarmEvent = std::uint8_t(extension->first_event + XCB_SYNC_ALARM_NOTIFY);
    // Nothing else is asked for on this connection: it has something to
    // read only when an alarm goes off or the server goes away.
    m_events
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    QObject::connect(m_events.get(), &QSocketNotifier::activated, m_events.get(), [this] { readEvents(); });
    return true;
}

bool LinuxIdleTime::watchForInput(double seconds, std::function<void()> back)
{
    stopWatching();
    if (m_chosen != Source::X11 || !m_hasExtension || !std::isfinite(seconds) || seconds <= 0
        || !findIdleCounter())
        return false;
    const auto threshold = std::int64_t(std::llround(seconds * 1000)); // the counter counts milliseconds
    const std::uint32_t values[] = { m_idleCounter, XCB_SYNC_VALUETYPE_ABSOLUTE,
        std::uint32_t(threshold >> 32), std::uint32_t(threshold), XCB_SYNC_TESTTYPE_NEGATIVE_TRANSITION,
        // A falling alarm must not step its value upwards once it went off.
        0, 0, 1 };
    const std::uint32_t alarm = xcb_generate_id(m_connection);
    const xcb_void_cookie_t created = xcb_sync_create_alarm_checked(m_connection, alarm,
        XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE | XCB_SYNC_CA_TEST_TYPE
            | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS,
        values);
    // Read after the alarm exists, in the same round trip: input before it
    // shows here, input after it sets the alarm off.
    xcb_sync_query_counter_reply_t *counter = xcb_sync_query_counter_reply(
        m_connection, xcb_sync_query_counter(m_connection, m_idleCounter), nullptr);
    // The reply to the later request has come, so this waits for nothing.
    xcb_generic_error_t *refused = xcb_request_check(m_connection, created);
    if (!counter || refused) {
        std::free(counter);
        std::free(refused);
        if (xcb_connection_has_error(m_connection)) {
            connectionBroke();
        } else {
            qCInfo(lcIdleTime,
                "the X server refused an alarm on its idle counter; reading the idle time instead");
            m_idleCounter = 0;
        }
        return false;
    }
    const std::int64_t idle = (std::int64_t(counter->counter_value.hi) << 32) | counter->counter_value.lo;
    std::free(counter);
    m_alarm = alarm;
    m_back = std::move(back);
    if (idle < threshold)
        callBackLater();
    takeQueuedEvents();
    return true;
}

void LinuxIdleTime::stopWatching()
{
    ++m_watch;
    m_back = nullptr;
    if (!m_alarm)
        return;
    xcb_sync_destroy_alarm(m_connection, m_alarm);
    xcb_flush(m_connection);
    m_alarm = 0;
}

void LinuxIdleTime::readEvents()
{
    bool fired = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
        fired = isAlarm(event, m_alarmEvent, m_alarm) || fired;
    if (xcb_connection_has_error(m_connection)) {
        connectionBroke();
        return;
    }
    if (fired && m_back) {
        auto back = std::move(m_back);
        stopWatching();
        back();
    }
}

void LinuxIdleTime::takeQueuedEvents()
{
    // A reply read may have brought the alarm's event along; the socket then
    // has nothing more to say and the notifier would not wake for it.
    if (!m_events)
        return;
    bool fired = false;
    while (xcb_generic_event_t *event = xcb_poll_for_queued_event(m_connection))
        fired = isAlarm(event, m_alarmEvent, m_alarm) || fired;
    if (fired)
        callBackLater();
}

void LinuxIdleTime::connectionBroke()
{
    if (!m_hasExtension)
        return;
    qCWarning(lcIdleTime, "the connection to the X server broke; the idle time is unknown from here on");
    // Every read from here on answers nothing; the connection is kept (and
    // closed at the end) so that the process never writes to a stale socket.
    m_hasExtension = false;
    m_idleCounter = 0;
    m_alarm = 0;
    if (m_events)
        m_events->setEnabled(false);
    if (m_back)
        callBackLater();
}

void LinuxIdleTime::callBackLater()
{
    QObject *context = m_watcher.get();
    QMetaObject::invokeMethod(
        context,
        [this, watch = m_watch] {
            if (watch != m_watch || !m_back)
                return;
            auto back = std::move(m_back);
            stopWatching();
            back();
        },
        Qt::QueuedConnection);
}
