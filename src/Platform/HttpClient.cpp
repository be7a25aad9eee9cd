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
    Exchange(HttpClient *client, const QUrl &url, const char *method, const QByteArray &body, Limit limit,
        Reply reply)
        : client(client)
        , url(url)
        , method(method)
        , body(body)
        , limit(limit)
        , reply(std::move(reply))
        , redirectsLeft(qstrcmp(method, "GET") == 0 ? client->m_redirectLimit : 0)
    { }

    HttpClient *client;
    QUrl url;
    const char *method;
    QByteArray body;
    Limit limit;
    QPointer<QTcpSocket> socket;
    TimerService::TimerId timer = 0;
    Reply reply;
    std::optional<HttpAnswerReader> reader;
    int redirectsLeft;
    // The first request went out: with a separate limit to connect, the
    // time to answer runs from then on, redirects included.
    bool sent = false;
    // Inside start(): an ending is told from the event loop instead.
    bool starting = true;

    void closeSocket()
    {
        if (QTcpSocket *s = socket.data()) {
            socket.clear();
            s->disconnect();
            s->abort();
            s->deleteLater();
        }
    }

    // Closes the connection and stops the timer; the reply is taken out so
    // that it runs at most once.
    Reply stop()
    {
        Reply taken = std::exchange(reply, nullptr);
        if (timer != 0)
            client->m_timers.cancel(std::exchange(timer, 0));
        closeSocket();
        return taken;
    }
};

HttpClient::HttpClient(TimerService &timers, qint64 maximumBodyBytes, QObject *parent)
    : QObject(parent)
    , m_timers(timers)
    , m_maximumBodyBytes(maximumBodyBytes)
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
    return start(url, "GET", {}, limit, std::move(reply));
}

HttpClient::Cancel HttpClient::post(const QUrl &url, const QByteArray &json, Limit limit, Reply reply)
{
    return start(url, "POST", json, limit, std::move(reply));
}

HttpClient::Cancel HttpClient::start(
    const QUrl &url, const char *method, const QByteArray &body, Limit limit, Reply reply)
{
    auto exchange = std::make_shared<Exchange>(this, url, method, body, limit, std::move(reply));
    m_exchanges << exchange;
    const std::weak_ptr<Exchange> weak = exchange;
    // One timer at a time ends the exchange: the whole limit, or the limit
    // to connect and then (armed as the first request goes out) the one to
    // answer.
    const std::chrono::milliseconds first = limit.reach ? *limit.reach : limit.time;
    exchange->timer = m_timers.start(first, [this, weak, first, connecting = bool(limit.reach)] {
        if (const auto alive = weak.lock()) {
            alive->timer = 0;
            refuse(alive,
                QStringLiteral("%1 within %2 ms")
                    .arg(connecting ? QStringLiteral("not connected") : QStringLiteral("nothing complete"))
                    .arg(first.count()));
        }
    });
    open(exchange);
    exchange->starting = false;
    return [weak] {
        if (const auto alive = weak.lock()) {
            alive->client->m_exchanges.removeOne(alive);
            alive->stop();
        }
    };
}

void HttpClient::open(const std::shared_ptr<Exchange> &exchange)
{
    const QUrl &url = exchange->url;
    exchange->reader.emplace(maximumHeaderBytes, m_maximumBodyBytes);
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (secure && !QSslSocket::supportsSsl()) {
        refuse(exchange, QStringLiteral("TLS is not available"));
        return;
    }
    // Not a child of the client: a socket is only ever deleted from the
    // event loop, never inside one of its own signals.
    QTcpSocket *socket = secure ? new QSslSocket : new QTcpSocket;
    exchange->socket = socket;
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->setReadBufferSize(readSliceBytes);
    if (secure && m_tls)
        static_cast<QSslSocket *>(socket)->setSslConfiguration(*m_tls);

    const std::weak_ptr<Exchange> weak = exchange;
    const QByteArray text = request(url, exchange->method, exchange->body);
    const auto send = [this, weak, socket, text] {
        const auto alive = weak.lock();
        if (!alive || alive->socket != socket)
            return;
        // From the first request on the time is the server's, and one
        // deadline holds for the whole exchange: a redirect is given no
        // time of its own, or a server could stretch the exchange to as
        // many windows as redirects are allowed.
        if (alive->limit.reach && !std::exchange(alive->sent, true)) {
            if (alive->timer != 0)
                m_timers.cancel(std::exchange(alive->timer, 0));
            const std::chrono::milliseconds limit = alive->limit.time;
            alive->timer = m_timers.start(limit, [this, weak, limit] {
                if (const auto still = weak.lock()) {
                    still->timer = 0;
                    refuse(still, QStringLiteral("no answer within %1 ms").arg(limit.count()));
                }
            });
        }
        socket->write(text);
    };
    const auto alive = [weak, socket]() -> std::shared_ptr<Exchange> {
        auto exchange = weak.lock();
        return exchange && exchange->socket == socket ? exchange : nullptr;
    };
    if (secure)
        connect(static_cast<QSslSocket *>(socket), &QSslSocket::encrypted, socket, send);
    else
        connect(socket, &QTcpSocket::connected, socket, send);
    connect(socket, &QTcpSocket::readyRead, socket, [this, alive] {
        if (const auto exchange = alive())
            read(exchange, false);
    });
    connect(socket, &QTcpSocket::disconnected, socket, [this, alive] {
        if (const auto exchange = alive())
            read(exchange, true);
    });
    connect(socket, &QTcpSocket::errorOccurred, socket, [this, alive](QAbstractSocket::SocketError error) {
        const auto exchange = alive();
        if (!exchange)
            return;
        if (error == QAbstractSocket::RemoteHostClosedError) {
            read(exchange, true);
        } else if (error == QAbstractSocket::ConnectionRefusedError) {
            // No server there: what a probe of usual addresses mostly finds.
            qCDebug(lcHttp).noquote() << exchange->url.toDisplayString() << "refused the connection";
            finish(exchange, std::nullopt);
        } else {
            refuse(exchange, exchange->socket->errorString());
        }
    });

    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (secure)
        static_cast<QSslSocket *>(socket)->connectToHostEncrypted(url.host(), port);
    else
        socket->connectToHost(url.host(), port);
}

void HttpClient::read(const std::shared_ptr<Exchange> &exchange, bool closed)
{
    QTcpSocket &socket = *exchange->socket;
    HttpAnswerReader &reader = *exchange->reader;
    while (reader.state() == HttpAnswerReader::State::Reading && socket.bytesAvailable() > 0)
        reader.feed(socket.read(readSliceBytes));
    if (closed && reader.state() == HttpAnswerReader::State::Reading)
        reader.endOfStream();
    if (reader.state() == HttpAnswerReader::State::Done)
        finish(exchange, reader.takeBody());
    else if (reader.state() == HttpAnswerReader::State::Failed && !follow(exchange))
        refuse(exchange, reader.failure());
}

bool HttpClient::follow(const std::shared_ptr<Exchange> &exchange)
{
    const QByteArray location = exchange->reader->location();
    if (location.isEmpty() || exchange->redirectsLeft <= 0)
        return false;
    const QUrl next = exchange->url.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
    const QString scheme = next.scheme().toLower();
    const bool wasSecure = exchange->url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // Never from an encrypted address to a plain one.
    if (!next.isValid() || next.host().isEmpty()
        || !(scheme == QLatin1String("https") || (scheme == QLatin1String("http") && !wasSecure)))
        return false;
    --exchange->redirectsLeft;
    exchange->closeSocket();
    exchange->url = next;
    open(exchange);
    return true;
}

void HttpClient::refuse(const std::shared_ptr<Exchange> &exchange, const QString &why)
{
    qCInfo(lcHttp).noquote() << "no answer from" << exchange->url.toDisplayString() << "-" << why;
    finish(exchange, std::nullopt);
}

void HttpClient::finish(const std::shared_ptr<Exchange> &exchange, std::optional<QByteArray> body)
{
    if (exchange->starting) {
        // A loopback connection can be refused inside connectToHost().
        const std::weak_ptr<Exchange> later = exchange;
        QMetaObject::invokeMethod(
            this,
            [this, later, body] {
                if (const auto still = later.lock())
                    finishNow(still, body);
            },
            Qt::QueuedConnection);
        return;
    }
    finishNow(exchange, std::move(body));
}

void HttpClient::finishNow(const std::shared_ptr<Exchange> &exchange, std::optional<QByteArray> body)
{
    const Reply taken = exchange->stop();
    m_exchanges.removeOne(exchange);
    if (taken)
        taken(std::move(body));
}
