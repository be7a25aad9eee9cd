#pragma once

#include <QObject>
#include <QTcpServer>
#include <QUrl>

// A plain TCP listener on 127.0.0.1 that no client may ever reach: each
// connection it gets fails the running test and is hung up on at once, so a
// client that wrongly came here ends quickly instead of waiting for an
// answer. Unlike an address where nothing listens, every attempt is seen,
// and unlike a TLS server, a plain-text request is seen as well.
class ConnectionTrap : public QObject
{
    Q_OBJECT

public:
    // `what` names the traffic that must never come, for the failure.
    explicit ConnectionTrap(QString what);
    ~ConnectionTrap() override;

    bool isListening() const { return m_server.isListening(); }
    // http://127.0.0.1:PORT`path`.
    QUrl url(const QString &path) const;
    int connections() const { return m_connections; }

private:
    QTcpServer m_server;
    QString m_what;
    int m_connections = 0;
};
