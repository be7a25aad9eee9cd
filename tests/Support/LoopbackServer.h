#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>
#include <QUrl>

// An HTTPS server on 127.0.0.1 for network tests. It serves the test
// certificate beside this file, which clientConfiguration() trusts (and
// nothing else does), answers every request with the current response and
// records what it was sent.
class LoopbackServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Response
    {
        int status = 200;
        QByteArray body;
        // Never answers: the client's time-out must end the request.
        bool silent = false;
        // Sent as they stand in place of an answer made of status and body,
        // on a connection that then stays open: a broken or hostile server.
        QByteArray raw {};
        // After `raw`, this again and again for as long as the client reads.
        QByteArray repeated {};
    };

    LoopbackServer();
    ~LoopbackServer() override;

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString &path) const;
    void respond(const Response &response) { m_response = response; }
    // Answers requests for `path` with a response of their own.
    void respond(const QByteArray &path, const Response &response) { m_byPath.insert(path, response); }

    // TLS settings that trust the test certificate only.
    static QSslConfiguration clientConfiguration();

    const QList<Request> &requests() const { return m_requests; }
    // Bytes handed to the network on the connection that closed last: fewer
    // than the answer when the client hung up before taking all of it.
    qint64 sentOnLastClosed() const { return m_sentOnLastClosed; }
    int closedConnections() const { return m_closedConnections; }
    // Writes `bytes` on every connection still open: a raw answer that goes
    // on a little at a time.
    void sendMore(const QByteArray &bytes);

signals:
    void requestReceived();

private:
    void serve(QSslSocket *socket);

    QSslServer m_server;
    Response m_response;
    QHash<QByteArray, Response> m_byPath;
    QList<Request> m_requests;
    QList<QSslSocket *> m_open;
    qint64 m_sentOnLastClosed = 0;
    int m_closedConnections = 0;
};
