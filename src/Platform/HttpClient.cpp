#include "Platform/HttpClient.h"

#include "Platform/HttpAnswerReader.h"

#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcHttp, "zorvik.http")

namespace {

// What one wake-up of the event loop reads at most: the socket holds no
// more than this either, so a server that sends without end costs a
// bounded slice of work per turn and the time limit always gets its turn.
constexpr qint64 readSliceBytes = 64 * 1024;

} // namespace

struct HttpClient::Exchange
{
    Exchange(HttpClient *client, const QUrl &url, Limit limit, Reply reply)
        : client(client)
        , url(url)
        , limit(limit)
        , reply(std::move(reply))
        , reader(client->m_caps.headerBytes, client->m_caps.bodyBytes)
    { }

    HttpClient *client;
    QUrl url;
    Limit limit;
    QPointer<QTcpSocket> socket;
    TimerService::TimerId timer = 0;
    Reply reply;
    HttpAnswerReader reader;
    // Inside start(): an ending is told from the event loop instead.
    bool starting = true;

    // Closes the connection and stops the timer; the reply is taken out so
    // that it runs at most once.
    Reply stop()
    {
        Reply taken = std::exchange(reply, nullptr);
        if (timer != 0)
            client->m_timers.cancel(std::exchange(timer, 0));
        if (QTcpSocket *s = socket.data()) {
            socket.clear();
            s->disconnect();
            s->abort();
            s->deleteLater();
        }
        return taken;
    }
};

HttpClient::HttpClient(TimerService &timers, Caps caps, QObject *parent)
    : QObject(parent)
    , m_timers(timers)
    , m_caps(caps)
{ }

HttpClient::~HttpClient()
{
    for (const std::shared_ptr<Exchange> &exchange : std::exchange(m_exchanges, {}))
        exchange->stop();
}

QByteArray HttpClient::request(const QUrl &url, const char *method, const QByteArray &body)
{
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    QByteArray text = method + (' ' + path) + " HTTP/1.1\r\n";
    text += "Host: " + host + "\r\n";
    text += "Accept: application/json\r\n";
    // A body as it is: a compressed one would first have to be inflated,
    // to a size nothing bounds beforehand.
    text += "Accept-Encoding: identity\r\n";
    text += "Connection: close\r\n";
    if (qstrcmp(method, "POST") == 0) {
        text += "Content-Type: application/json\r\n";
        text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    text += "\r\n";
    return text + body;
}

HttpClient::Cancel HttpClient::get(const QUrl &url, Limit limit, Reply reply)
{
    return start(url, request(url, "GET", {}), limit, std::move(reply));
}

HttpClient::Cancel HttpClient::post(const QUrl &url, const QByteArray &json, Limit limit, Reply reply)
{
    return start(url, request(url, "POST", json), limit, std::move(reply));
}

HttpClient::Cancel HttpClient::start(const QUrl &url, const QByteArray &request, Limit limit, Reply reply)
{
    auto exchange = std::make_shared<Exchange>(this, url, limit, std::move(reply));
    m_exchanges << exchange;
    const std::weak_ptr<Exchange> weak = exchange;

    const auto finish = [this](const std::shared_ptr<Exchange> &alive, std::optional<QByteArray> body) {
        if (alive->starting) {
            // A loopback connection can be refused inside connectToHost().
            const std::weak_ptr<Exchange> later = alive;
            QMetaObject::invokeMethod(
                this,
                [this, later, body] {
                    if (const auto still = later.lock())
                        finishNow(still, body);
                },
                Qt::QueuedConnection);
            return;
        }
        finishNow(alive, std::move(body));
    };
    const auto refuse = [finish](const std::shared_ptr<Exchange> &alive, const QString &why) {
        qCInfo(lcHttp).noquote() << "no answer from" << alive->url.toDisplayString() << "-" << why;
        finish(alive, std::nullopt);
    };
    // One timer at a time ends the exchange: the whole limit, or the limit
    // to connect and then the one to answer.
    const auto arm = [this, weak, refuse](std::chrono::milliseconds limit, const char *what) {
        const auto alive = weak.lock();
        if (!alive)
            return;
        if (alive->timer != 0)
            m_timers.cancel(std::exchange(alive->timer, 0));
        alive->timer = m_timers.start(limit, [weak, refuse, limit, what] {
            if (const auto alive = weak.lock()) {
                alive->timer = 0;
                refuse(alive, QStringLiteral("%1 within %2 ms").arg(QLatin1String(what)).arg(limit.count()));
            }
        });
    };
    if (limit.reach)
        arm(*limit.reach, "not connected");
    else
        arm(limit.time, "nothing complete");

    const Cancel cancel = [weak] {
        if (const auto alive = weak.lock()) {
            alive->client->m_exchanges.removeOne(alive);
            alive->stop();
        }
    };
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (secure && !QSslSocket::supportsSsl()) {
        refuse(exchange, QStringLiteral("TLS is not available"));
        exchange->starting = false;
        return cancel;
    }
    // Not a child of the client: a socket is only ever deleted from the
    // event loop, never inside one of its own signals.
    QTcpSocket *socket = secure ? new QSslSocket : new QTcpSocket;
    exchange->socket = socket;
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->setReadBufferSize(readSliceBytes);
    if (secure && m_tls)
        static_cast<QSslSocket *>(socket)->setSslConfiguration(*m_tls);

    const auto read = [weak, finish, refuse] {
        const auto alive = weak.lock();
        if (!alive || !alive->socket)
            return;
        QTcpSocket &socket = *alive->socket;
        HttpAnswerReader &reader = alive->reader;
        while (reader.state() == HttpAnswerReader::State::Reading && socket.bytesAvailable() > 0)
            reader.feed(socket.read(readSliceBytes));
        if (reader.state() == HttpAnswerReader::State::Done)
            finish(alive, reader.takeBody());
        else if (reader.state() == HttpAnswerReader::State::Failed)
            refuse(alive, reader.failure());
    };
    const auto closed = [weak, read, finish, refuse] {
        read(); // what arrived before the close
        const auto alive = weak.lock();
        if (!alive || !alive->socket)
            return;
        if (alive->reader.endOfStream() == HttpAnswerReader::State::Done)
            finish(alive, alive->reader.takeBody());
        else
            refuse(alive, alive->reader.failure());
    };
    const auto send = [weak, socket, request, arm] {
        if (const auto alive = weak.lock(); alive && alive->limit.reach)
            arm(alive->limit.time, "no answer");
        socket->write(request);
    };
    if (secure)
        connect(static_cast<QSslSocket *>(socket), &QSslSocket::encrypted, socket, send);
    else
        connect(socket, &QTcpSocket::connected, socket, send);
    connect(socket, &QTcpSocket::readyRead, socket, read);
    connect(socket, &QTcpSocket::disconnected, socket, closed);
    connect(socket, &QTcpSocket::errorOccurred, socket,
        [weak, closed, finish, refuse](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError) {
                closed();
                return;
            }
            const auto alive = weak.lock();
            if (!alive || !alive->socket)
                return;
            if (error == QAbstractSocket::ConnectionRefusedError) {
                // No server there: what a probe of usual addresses mostly finds.
                qCDebug(lcHttp).noquote() << alive->url.toDisplayString() << "refused the connection";
                finish(alive, std::nullopt);
                return;
            }
            refuse(alive, alive->socket->errorString());
        });

    const QString host = url.host();
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (secure)
        static_cast<QSslSocket *>(socket)->connectToHostEncrypted(host, port);
    else
        socket->connectToHost(host, port);
    exchange->starting = false;
    return cancel;
}

void HttpClient::finishNow(const std::shared_ptr<Exchange> &exchange, std::optional<QByteArray> body)
{
    const Reply taken = exchange->stop();
    m_exchanges.removeOne(exchange);
    if (taken)
        taken(std::move(body));
}
