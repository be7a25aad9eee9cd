#include "Platform/LinuxIdleTime.h"

#include "Platform/DBusCall.h"

#include <QDBusServiceWatcher>
#include <QLoggingCategory>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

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
    if (!info)
        return std::nullopt;
    const double seconds = info->ms_since_user_input / 1000.0;
    std::free(info);
    return seconds;
}
