#include "Services/Intelligence/ModelServerClient.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>

struct ModelServerClient::Exchange
{
    TimerService *timers = nullptr;
    QPointer<QNetworkReply> networkReply;
    TimerService::TimerId timer = 0;
    Reply reply;

    // Stops the transfer and its timer; the reply is taken out so that it
    // runs at most once.
    Reply stop()
    {
        Reply taken = std::exchange(reply, nullptr);
        if (timer != 0)
            timers->cancel(std::exchange(timer, 0));
        if (QNetworkReply *r = networkReply.data()) {
            networkReply.clear();
            QObject::disconnect(r, nullptr, nullptr, nullptr);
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
    return start(m_network.post(request(url), json), timeout, std::move(reply));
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
    connect(
        networkReply, &QNetworkReply::downloadProgress, networkReply, [weak](qint64 received, qint64 total) {
            if (received > maximumAnswerBytes || total > maximumAnswerBytes)
                if (const auto alive = weak.lock())
                    alive->end(std::nullopt);
        });
    connect(networkReply, &QNetworkReply::finished, networkReply, [weak, networkReply] {
        const auto alive = weak.lock();
        if (!alive)
            return;
        const int status = networkReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (networkReply->error() != QNetworkReply::NoError || status != 200) {
            alive->end(std::nullopt);
            return;
        }
        const QByteArray body = networkReply->read(maximumAnswerBytes + 1);
        if (body.size() > maximumAnswerBytes) {
            alive->end(std::nullopt);
            return;
        }
        alive->end(body);
    });
    // The exchange lives as long as its network reply.
    connect(networkReply, &QObject::destroyed, networkReply, [exchange] {});
    return [weak] {
        if (const auto alive = weak.lock())
            alive->stop();
    };
}
