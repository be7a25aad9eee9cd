/*
 * Keeps a model-backed service while the injected probe reports a server. refresh() hands the
 * probe a callback that clears the refreshing flag, passes the answer to take() and then emits
 * answered(). take() builds a service through the factory only when the reported server differs
 * from the last one. forLocalServer() wires a LocalModelProbe to LocalModelIntelligence, and
 * observeAppActivation() reruns refresh() whenever the application becomes active.
 */
#include "Services/Intelligence/IntelligenceAvailability.h"

#include "Services/Intelligence/LocalModelIntelligence.h"
#include "Services/Intelligence/LocalModelProbe.h"

#include <QGuiApplication>
#include <QPointer>

IntelligenceAvailability::IntelligenceAvailability(Probe probe, Factory factory, QObject *parent)
    : QObject(parent)
    , m_probe(std::move(probe))
    , m_factory(std::move(factory))
{
    refresh();
}

IntelligenceAvailability::~IntelligenceAvailability() = default;

std::unique_ptr<IntelligenceAvailability> IntelligenceAvailability::forLocalServer(
    TimerService &timers, QObject *parent)
{
    auto *probe = new LocalModelProbe(
        LocalModelProbe::settingsFrom(QProcessEnvironment::systemEnvironment()), timers);
    QPointer<LocalModelProbe> weakProbe = probe;
    auto availability = std::make_unique<IntelligenceAvailability>(
        [weakProbe](Answer answer) {
            if (weakProbe)
                weakProbe->find(std::move(answer));
        },
        [&timers](const LocalModelServer &server) {
            return std::make_unique<LocalModelIntelligence>(server, timers);
        },
        parent);
    probe->setParent(availability.get());
    return availability;
}

void IntelligenceAvailability::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    QPointer<IntelligenceAvailability> self = this;
    m_probe([self](std::optional<LocalModelServer> server) {
        if (!self)
            return;
        self->m_refreshing = false;
        // take() emits serviceChanged, whose slots may delete this object; the second check keeps
        // answered() from reaching a deleted object.
        self->take(server);
        if (self)
            emit self->answered();
    });
}

void IntelligenceAvailability::take(const std::optional<LocalModelServer> &server)
{
    // Same server as last time, or none again: the existing service and what it has warmed up
    // stay, and nothing is signalled.
    if (server == m_server)
        return;
    std::unique_ptr<ReminderIntelligence> old = std::move(m_service);
    m_server = server;
    if (server)
        m_service = m_factory(*server);
    // When the factory gives nothing, no server is recorded, so the next look at the same server
    // tries the factory again instead of stopping at the equality check.
    if (!m_service)
        m_server.reset();
    if (bool(old) || bool(m_service))
        emit serviceChanged();
    // Its requests end as cancelled once the event loop has left whoever
    // started them.
    if (old)
        old.release()->deleteLater();
}

void IntelligenceAvailability::observeAppActivation()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application || m_observing)
        return;
    m_observing = true;
    connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refresh();
    });
}
