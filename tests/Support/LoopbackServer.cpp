#include "Support/LoopbackServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <algorithm>

namespace {

QByteArray readSupportFile(const char *name)
{
    QFile file(QStringLiteral(ZORVIK_SUPPORT_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSslCertificate testCertificate()
{
    return QSslCertificate(readSupportFile("LoopbackServer.crt"), QSsl::Pem);
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LoopbackServer::LoopbackServer()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(testCertificate());
    configuration.setPrivateKey(QSslKey(readSupportFile("LoopbackServer.key"), QSsl::Rsa, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(qobject_cast<QSslSocket *>(socket));
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() = default;

QUrl LoopbackServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server.serverPort());
    url.setPath(path);
    return url;
}

QSslConfiguration LoopbackServer::clientConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({ testCertificate() });
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

void LoopbackServer::serve(QSslSocket *socket)
{
    if (!socket)
        return;
    socket->setParent(this);
    auto buffer = std::make_shared<QByteArray>();
    auto sent = std::make_shared<qint64>(0);
    auto answer = std::make_shared<QByteArray>();
    auto queued = std::make_shared<qsizetype>(0);
    auto repeated = std::make_shared<QByteArray>();
    auto closes = std::make_shared<bool>(true);
    // The answer goes out a slice at a time as the network takes it: handing
    // a huge answer to the socket at once would encrypt all of it in one go,
    // which on a busy machine stalls this loop (and the client under test,
    // which shares it) for many seconds.
    constexpr qsizetype slice = 64 * 1024;
    const auto feed = [socket, answer, queued, repeated, closes] {
        while (socket->bytesToWrite() + socket->encryptedBytesToWrite() < slice) {
            if (*queued == answer->size()) {
                if (repeated->isEmpty())
                    return;
                *answer = *repeated;
                *queued = 0;
            }
            socket->write(answer->mid(*queued, slice));
            *queued = std::min(*queued + slice, answer->size());
            if (*queued == answer->size() && *closes)
                socket->disconnectFromHost();
        }
    };
    connect(socket, &QSslSocket::encryptedBytesWritten, this, [sent, feed](qint64 bytes) {
        *sent += bytes;
        feed();
    });
    m_open.append(socket);
    connect(socket, &QSslSocket::disconnected, this, [this, socket, sent] {
        m_open.removeOne(socket);
        m_sentOnLastClosed = *sent;
        ++m_closedConnections;
        socket->deleteLater();
    });
    const auto read = [this, socket, buffer, answer, repeated, closes, feed] {
        buffer->append(socket->readAll());
        const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(
                    lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer->size() < headerEnd + 4 + length)
            return;
        request.body = buffer->mid(headerEnd + 4, length);
        buffer->clear();
        m_requests.append(request);
        emit requestReceived();
        const Response response = m_byPath.value(request.path, m_response);
        if (response.silent)
            return;
        if (!response.raw.isEmpty()) {
            *answer = response.raw;
            *repeated = response.repeated;
            *closes = false;
            feed();
            return;
        }
        *answer = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
            + "\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n" + response.body;
        feed();
    };
    connect(socket, &QIODevice::readyRead, this, read);
    // The handshake is over before the socket is handed out, so the request
    // may be waiting already.
    if (socket->bytesAvailable() > 0)
        read();
}

void LoopbackServer::sendMore(const QByteArray &bytes)
{
    for (QSslSocket *socket : std::as_const(m_open))
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->write(bytes);
}
