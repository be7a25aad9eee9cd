#include "App/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

SingleInstance::SingleInstance(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{ }

SingleInstance::Claim SingleInstance::claim(bool opensWindow)
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return Claim::NoBus;
    // The object is in place before the name is taken, so a later launch
    // that sees the name always finds the object behind it.
    m_bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
    const auto reply = m_bus.interface()->registerService(serviceName,
        QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::First;
    m_bus.unregisterObject(objectPath);
    if (!opensWindow)
        return Claim::HandedOver;
    QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName, objectPath, QStringLiteral("app.zorvik.Zorvik"), QStringLiteral("OpenMainWindow"));
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, 5000);
    return answer.type() == QDBusMessage::ReplyMessage ? Claim::HandedOver : Claim::Failed;
}

void SingleInstance::OpenMainWindow()
{
    // Any process on the bus may call this as often as it likes: the calls
    // that arrive before the loop comes round open the window once.
    m_open.request();
}
