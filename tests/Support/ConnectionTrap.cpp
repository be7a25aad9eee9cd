#include "Support/ConnectionTrap.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

ConnectionTrap::ConnectionTrap(QString what)
    : m_what(std::move(what))
{
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            ADD_FAILURE() << "a connection reached the trap for " << m_what.toStdString();
            socket->abort();
            socket->deleteLater();
        }
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

ConnectionTrap::~ConnectionTrap() = default;

QUrl ConnectionTrap::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server.serverPort());
    url.setPath(path);
    return url;
}
