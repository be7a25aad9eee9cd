#include "Support/FakeModelServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

FakeModelServer::FakeModelServer(QObject *parent)
    : QObject(parent)
{
    m_modelsAnswer = ok(models({ QStringLiteral("test-model") }));
    connect(&m_server, &QTcpServer::newConnection, this, &FakeModelServer::accept);
}

FakeModelServer::~FakeModelServer()
{
    stop();
}

bool FakeModelServer::start(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server.serverPort();
    return true;
}

void FakeModelServer::stop()
{
    m_server.close();
    const QList<QTcpSocket *> sockets = std::exchange(m_sockets, {});
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

QUrl FakeModelServer::apiBase() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/v1").arg(m_port));
}

QList<FakeModelServer::Request> FakeModelServer::chatRequests() const
{
    QList<Request> result;
    for (const Request &request : m_requests)
        if (request.path == QLatin1String("/v1/chat/completions"))
            result << request;
    return result;
}

int FakeModelServer::modelsRequests() const
{
    int count = 0;
    for (const Request &request : m_requests)
        count += request.path == QLatin1String("/v1/models") ? 1 : 0;
    return count;
}

QByteArray FakeModelServer::models(const QStringList &ids)
{
    QJsonArray data;
    for (const QString &id : ids)
        data.append(QJsonObject { { "id", id }, { "object", "model" } });
    return QJsonDocument(QJsonObject { { "object", "list" }, { "data", data } })
        .toJson(QJsonDocument::Compact);
}

QByteArray FakeModelServer::chat(const QString &content, const QString &finishReason)
{
    const QJsonObject choice { { "index", 0 },
        { "message", QJsonObject { { "role", "assistant" }, { "content", content } } },
        { "finish_reason", finishReason } };
    return QJsonDocument(
        QJsonObject { { "object", "chat.completion" }, { "choices", QJsonArray { choice } } })
        .toJson(QJsonDocument::Compact);
}

bool FakeModelServer::processUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void FakeModelServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_sockets << socket;
        socket->setProperty("buffer", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_sockets.removeAll(socket);
            socket->deleteLater();
        });
    }
}

void FakeModelServer::readFrom(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    qsizetype length = 0;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    if (buffer.size() < headerEnd + 4 + length)
        return;
    Request request { requestLine.value(0), QString::fromUtf8(requestLine.value(1)),
        buffer.mid(headerEnd + 4, length) };
    socket->setProperty("buffer", QByteArray());
    m_requests << request;
    if (request.path == QLatin1String("/v1/models"))
        answer(socket, m_modelsAnswer);
    else if (request.path == QLatin1String("/v1/chat/completions") && !m_chatAnswers.isEmpty())
        answer(socket, m_chatAnswers.takeFirst());
    else if (request.path != QLatin1String("/v1/chat/completions"))
        answer(socket, status(404));
}

void FakeModelServer::answer(QTcpSocket *socket, const Answer &answer)
{
    switch (answer.kind) {
    case Answer::Kind::Hold:
        return;
    case Answer::Kind::Close:
        socket->abort();
        return;
    case Answer::Kind::Endless:
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        // More whenever the last lot has gone out, for as long as the client reads.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            if (socket->bytesToWrite() == 0)
                sendEndless(socket);
        });
        sendEndless(socket);
        return;
    case Answer::Kind::Respond:
        break;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
    response += "Content-Type: application/json\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    for (const QByteArray &header : answer.headers)
        response += header + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += answer.body;
    socket->write(response);
    socket->disconnectFromHost();
}

void FakeModelServer::sendEndless(QTcpSocket *socket)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    static const QByteArray chunk = [] {
        const QByteArray data(64 * 1024, ' ');
        return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
    }();
    m_endlessBytes += socket->write(chunk);
}
