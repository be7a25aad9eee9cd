#include "Support/FakeModelServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <zlib.h>

namespace {

// `plain` in one gzip member.
QByteArray gzip(const QByteArray &plain)
{
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(plain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// `size` spaces in one gzip member, fed a megabyte at a time; runs of one
// byte compress about a thousandfold.
QByteArray gzipOfSpaces(qint64 size)
{
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_RLE);
    const QByteArray block(1024 * 1024, ' ');
    QByteArray out;
    char buffer[64 * 1024];
    for (qint64 left = size;;) {
        const qint64 take = std::min<qint64>(left, block.size());
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData()));
        stream.avail_in = uInt(take);
        left -= take;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            result = deflate(&stream, flush);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH && result == Z_STREAM_END)
            break;
    }
    deflateEnd(&stream);
    return out;
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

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

qint64 FakeModelServer::bytesPending() const
{
    qint64 pending = 0;
    for (const QTcpSocket *socket : m_sockets)
        pending += socket->bytesToWrite();
    return pending;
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

FakeModelServer::Answer FakeModelServer::gzipped(const QByteArray &plain)
{
    return { Answer::Kind::Respond, 200, gzip(plain), { "Content-Encoding: gzip" } };
}

FakeModelServer::Answer FakeModelServer::gzipBomb(qint64 inflated)
{
    return { Answer::Kind::Respond, 200, gzipOfSpaces(inflated), { "Content-Encoding: gzip" } };
}

QByteArray FakeModelServer::hugePlan(int items, qsizetype titleLength, qsizetype wordsLength)
{
    QJsonArray list;
    for (int i = 0; i < items; ++i) {
        // Each item its own letter, so that none repeats another.
        const QChar letter(QLatin1Char(char('a' + i % 26)));
        list.append(QJsonObject { { "userWords", QString(wordsLength, letter) }, { "libraryHasIt", false },
            { "templateID", "" }, { "customTitle", QString(titleLength, letter) },
            { "customInterval", "everyHour" }, { "kind", "work" } });
    }
    return chat(QString::fromUtf8(compact({ { "items", list } })));
}

QByteArray FakeModelServer::hugeSuggestion(qsizetype length)
{
    return chat(QString::fromUtf8(compact({ { "note", QString(length, QLatin1Char('n')) },
        { "interval", "everyHour" }, { "breakLength", "none" }, { "isBreak", false } })));
}

QByteArray FakeModelServer::hugeSentence(qsizetype length)
{
    return chat(QString::fromUtf8(compact({ { "text", QString(length, QLatin1Char('s')) } })));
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
    QHash<QByteArray, QByteArray> headers;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = headers.value("content-length").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    Request request { requestLine.value(0), QString::fromUtf8(requestLine.value(1)),
        buffer.mid(headerEnd + 4, length), headers };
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
    case Answer::Kind::Endless: {
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        static const QByteArray chunk = [] {
            const QByteArray data(64 * 1024, ' ');
            return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
        }();
        sendForever(socket, [] { return chunk; });
        return;
    }
    case Answer::Kind::EndlessHeaderLine: {
        socket->write("HTTP/1.1 200 OK\r\nX-Padding: ");
        static const QByteArray more(64 * 1024, 'a');
        sendForever(socket, [] { return more; });
        return;
    }
    case Answer::Kind::EndlessHeaders: {
        socket->write("HTTP/1.1 200 OK\r\n");
        static const QByteArray more = [] {
            QByteArray lines;
            for (int i = 0; i < 2048; ++i)
                lines += "X-Padding-" + QByteArray::number(i) + ": abcdefghijklmnopqrstuvwxyz\r\n";
            return lines;
        }();
        sendForever(socket, [] { return more; });
        return;
    }
    case Answer::Kind::Stall:
        socket->write(answer.body);
        return;
    case Answer::Kind::Respond:
        break;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
    response += "Content-Type: application/json\r\n";
    switch (answer.framing) {
    case Answer::Framing::Length:
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        break;
    case Answer::Framing::Chunked:
        response += "Transfer-Encoding: chunked\r\n";
        break;
    case Answer::Framing::UntilClose:
        break;
    }
    for (const QByteArray &header : answer.headers)
        response += header + "\r\n";
    response += "Connection: close\r\n\r\n";
    if (answer.framing == Answer::Framing::Chunked) {
        for (qsizetype at = 0; at < answer.body.size(); at += 7) {
            const QByteArray chunk = answer.body.mid(at, 7);
            response += QByteArray::number(chunk.size(), 16) + ";note=x\r\n" + chunk + "\r\n";
        }
        response += "0\r\nX-Trailer: done\r\n\r\n";
    } else {
        response += answer.body;
    }
    socket->write(response);
    socket->disconnectFromHost();
}

void FakeModelServer::sendForever(QTcpSocket *socket, std::function<QByteArray()> more)
{
    const auto send = [this, socket, more] {
        if (socket->state() == QAbstractSocket::ConnectedState)
            m_endlessBytes += socket->write(more());
    };
    // More whenever the last lot has gone out, for as long as the client reads.
    connect(socket, &QTcpSocket::bytesWritten, this, [socket, send] {
        if (socket->bytesToWrite() == 0)
            send();
    });
    send();
}
