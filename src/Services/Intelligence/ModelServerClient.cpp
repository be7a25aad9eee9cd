#include "Services/Intelligence/ModelServerClient.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>

#include <cstring>

namespace {

// Qt reads ahead of us only this far: past it, it waits until we read.
constexpr qint64 readAheadBytes = 64 * 1024;

// A request body that can be read once only. Qt sends a request again on a
// fresh connection when the server drops the first before answering; a
// body it cannot rewind makes that a failed exchange instead, so a request
// the server may already have acted on never arrives twice.
class OnceOnlyBody : public QIODevice
{
public:
    OnceOnlyBody(const QByteArray &data, QObject *parent)
        : QIODevice(parent)
        , m_data(data)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Nothing to rewind to: a second sending fails instead.
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_data.size() - m_offset + QIODevice::bytesAvailable(); }
    qint64 size() const override { return m_data.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(m_data.size()) - m_offset);
        if (count <= 0)
            return m_offset >= m_data.size() ? -1 : 0;
        std::memcpy(data, m_data.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};

} // namespace

struct ModelServerClient::Exchange
{
    TimerService *timers = nullptr;
    QPointer<QNetworkReply> networkReply;
    TimerService::TimerId timer = 0;
    Reply reply;
    QByteArray body;
    // Only our own connections: Qt's inner ones carry the abort to the
    // thread that reads the socket, which must hear of it to stop reading.
    QList<QMetaObject::Connection> connections;

    // Stops the transfer and its timer; the reply is taken out so that it
    // runs at most once.
    Reply stop()
    {
        Reply taken = std::exchange(reply, nullptr);
        if (timer != 0)
            timers->cancel(std::exchange(timer, 0));
        for (const QMetaObject::Connection &connection : std::exchange(connections, {}))
            QObject::disconnect(connection);
        if (QNetworkReply *r = networkReply.data()) {
            networkReply.clear();
            r->abort();
            r->deleteLater();
        }
        return taken;
    }
    void end(std::optional<QByteArray> body)
    {
        if (Reply taken = stop())
            taken(std::move(body));
    }
};

ModelServerClient::ModelServerClient(TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_timers(timers)
{
    // Follow nothing: a redirect is a failed exchange.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // A proxy from the environment would carry what is meant for a server on
    // this machine off it.
    m_network.setProxy(QNetworkProxy::NoProxy);
}

ModelServerClient::~ModelServerClient()
{
    for (const std::weak_ptr<Exchange> &weak : std::as_const(m_exchanges))
        if (const auto exchange = weak.lock())
            exchange->stop();
}

QNetworkRequest ModelServerClient::request(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    return request;
}

ModelServerClient::Cancel ModelServerClient::get(
    const QUrl &url, std::chrono::milliseconds timeout, Reply reply)
{
    return start(m_network.get(request(url)), timeout, std::move(reply));
}

ModelServerClient::Cancel ModelServerClient::post(
    const QUrl &url, const QByteArray &json, std::chrono::milliseconds timeout, Reply reply)
{
    QNetworkRequest post = request(url);
    post.setHeader(QNetworkRequest::ContentLengthHeader, json.size());
    // Sent from the once-only body as it is, never from a copy Qt could
    // send again.
    post.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *body = new OnceOnlyBody(json, this);
    QNetworkReply *networkReply = m_network.post(post, body);
    body->setParent(networkReply);
    return start(networkReply, timeout, std::move(reply));
}

ModelServerClient::Cancel ModelServerClient::start(
    QNetworkReply *networkReply, std::chrono::milliseconds timeout, Reply reply)
{
    auto exchange = std::make_shared<Exchange>();
    exchange->timers = &m_timers;
    exchange->networkReply = networkReply;
    exchange->reply = std::move(reply);
    m_exchanges.removeIf([](const std::weak_ptr<Exchange> &weak) { return weak.expired(); });
    m_exchanges << exchange;

    const std::weak_ptr<Exchange> weak = exchange;
    exchange->timer = m_timers.start(timeout, [weak] {
        if (const auto alive = weak.lock()) {
            alive->timer = 0;
            alive->end(std::nullopt);
        }
    });
    // The answer is taken as it arrives and the exchange ends the moment it
    // passes the cap, whether or not the server said how long it would be
    // (a chunked answer need not end at all).
    networkReply->setReadBufferSize(readAheadBytes);
    // Qt tells the size to the thread that reads the socket only once that
    // thread's part exists, which happens after this returns: tell it again
    // then, or the read-ahead is unbounded.
    QMetaObject::invokeMethod(
        networkReply, [networkReply] { networkReply->setReadBufferSize(readAheadBytes); },
        Qt::QueuedConnection);
    const auto take = [weak, networkReply] {
        const auto alive = weak.lock();
        if (!alive)
            return false;
        alive->body += networkReply->read(maximumAnswerBytes + 1 - alive->body.size());
        if (alive->body.size() > maximumAnswerBytes) {
            alive->end(std::nullopt);
            return false;
        }
        return true;
    };
    exchange->connections << connect(networkReply, &QNetworkReply::readyRead, networkReply, take);
    exchange->connections << connect(
        networkReply, &QNetworkReply::downloadProgress, networkReply, [weak](qint64, qint64 total) {
            if (total > maximumAnswerBytes)
                if (const auto alive = weak.lock())
                    alive->end(std::nullopt);
        });
    exchange->connections << connect(
        networkReply, &QNetworkReply::finished, networkReply, [weak, networkReply, take] {
            if (!take())
                return;
            const auto alive = weak.lock();
            const int status = networkReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (networkReply->error() != QNetworkReply::NoError || status != 200) {
                alive->end(std::nullopt);
                return;
            }
            alive->end(std::exchange(alive->body, {}));
        });
    // The exchange lives as long as its network reply.
    connect(networkReply, &QObject::destroyed, networkReply, [exchange] {});
    return [weak] {
        if (const auto alive = weak.lock())
            alive->stop();
    };
}
