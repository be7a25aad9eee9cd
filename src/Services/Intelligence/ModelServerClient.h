#pragma once

#include "Platform/TimerService.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Plain JSON exchanges with a model server: a time limit on each, a cap on
// the answer's size, no redirects (an answer must come from the address that
// was asked, so nothing meant for this machine is sent on elsewhere) and no
// proxy (the server is on this machine unless the user points elsewhere).
class ModelServerClient : public QObject
{
    Q_OBJECT

public:
    // The body of a 200 answer, or nothing: refused, timed out, an HTTP
    // error, a redirect, or too large.
    using Reply = std::function<void(std::optional<QByteArray> body)>;
    // Stops the exchange; its reply is then never called.
    using Cancel = std::function<void()>;

    static constexpr qint64 maximumAnswerBytes = 4 * 1024 * 1024;

    explicit ModelServerClient(TimerService &timers, QObject *parent = nullptr);
    // Exchanges still under way stop without calling their replies.
    ~ModelServerClient() override;

    Cancel get(const QUrl &url, std::chrono::milliseconds timeout, Reply reply);
    Cancel post(const QUrl &url, const QByteArray &json, std::chrono::milliseconds timeout, Reply reply);

private:
    struct Exchange;
    Cancel start(QNetworkReply *networkReply, std::chrono::milliseconds timeout, Reply reply);
    QNetworkRequest request(const QUrl &url) const;

    TimerService &m_timers;
    QNetworkAccessManager m_network;
    QList<std::weak_ptr<Exchange>> m_exchanges;
};
