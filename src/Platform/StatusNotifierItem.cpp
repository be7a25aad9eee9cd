#include "Platform/StatusNotifierItem.h"

#include "Platform/StatusNotifierItemAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <atomic>

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, const QString &id, QObject *parent)
    : TrayItem(parent)
    , m_bus(std::move(bus))
    , m_id(id)
{
    StatusNotifierPixmap::registerTypes();
    static std::atomic<int> counter { 0 };
    m_serviceName = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(++counter);
    m_adaptor = new StatusNotifierItemAdaptor(this);
    m_exported = m_bus.registerObject(itemPath, this, QDBusConnection::ExportAdaptors)
        && m_bus.registerService(m_serviceName);

    m_watcher = new QDBusServiceWatcher(watcherService, m_bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { registerWithWatcher(); });
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { setRegistered(false); });
    m_bus.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostRegistered"),
        this, SLOT(hostRegistered()));
    m_bus.connect(watcherService, watcherPath, watcherService,
        QStringLiteral("StatusNotifierHostUnregistered"), this, SLOT(hostUnregistered()));
    if (watcherRuns(m_bus))
        registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (m_exported) {
        m_bus.unregisterService(m_serviceName);
        m_bus.unregisterObject(itemPath);
    }
}

bool StatusNotifierItem::watcherRuns(const QDBusConnection &bus)
{
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(watcherService).value();
}

void StatusNotifierItem::registerWithWatcher()
{
    if (!m_exported)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        watcherService, watcherPath, watcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call.setArguments({ m_serviceName });
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        const bool registered = !done->isError();
        if (registered)
            askWhetherAHostRuns();
        setRegistered(registered);
    });
}

void StatusNotifierItem::askWhetherAHostRuns()
{
    QDBusMessage get = QDBusMessage::createMethodCall(watcherService, watcherPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({ watcherService, QStringLiteral("IsStatusNotifierHostRegistered") });
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    const quint64 asked = m_hostNews;
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, asked](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *done;
        if (reply.isError() || asked != m_hostNews)
            return;
        const QVariant value = reply.value().variant();
        if (value.typeId() == QMetaType::Bool)
            setHostRuns(value.toBool());
    });
}

void StatusNotifierItem::hostRegistered()
{
    ++m_hostNews;
    setHostRuns(true);
}

void StatusNotifierItem::hostUnregistered()
{
    // The watcher may still know another host: ask rather than assume.
    ++m_hostNews;
    setHostRuns(false);
    askWhetherAHostRuns();
}

void StatusNotifierItem::setRegistered(bool registered)
{
    m_registered = registered;
    // A new watcher answers for its own hosts.
    if (!registered)
        m_hostRuns = true;
    updateShown();
}

void StatusNotifierItem::setHostRuns(bool runs)
{
    m_hostRuns = runs;
    updateShown();
}

void StatusNotifierItem::updateShown()
{
    const bool shown = m_registered && m_hostRuns;
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void StatusNotifierItem::setIcon(const QList<QImage> &sizes)
{
    StatusNotifierPixmaps icon;
    for (const QImage &image : sizes)
        icon.append(StatusNotifierPixmap::of(image));
    // Hosts fetch every pixmap again on NewIcon.
    if (m_icon == icon)
        return;
    m_icon = icon;
    emit m_adaptor->NewIcon();
}

void StatusNotifierItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit m_adaptor->NewTitle();
}

void StatusNotifierItem::setToolTip(const QString &title, const QString &text)
{
    if (m_toolTipTitle == title && m_toolTipText == text)
        return;
    m_toolTipTitle = title;
    m_toolTipText = text;
    emit m_adaptor->NewToolTip();
}

void StatusNotifierItem::setLabel(const QString &label)
{
    if (m_label == label)
        return;
    m_label = label;
    emit m_adaptor->XAyatanaNewLabel(m_label, m_label);
}
