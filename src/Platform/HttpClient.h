#pragma once

#include "Platform/TimerService.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Plain JSON exchanges over HTTP/1.1, each on a connection of its own and
// read on this thread as the bytes arrive, so that nothing a server does
// outlasts an exchange: each ends at its time limit (the connection is
// closed) however slowly the bytes come, its status line and headers are
// capped, its body is capped, and it asks for the body as it is (a
// compressed one is refused, never inflated). No redirects unless asked
// for (an answer must come from the address that was asked), no proxy, and
// a request is sent once only, never again on a fresh connection.
class HttpClient : public QObject
{
    Q_OBJECT

public:
    // The body of a 200 answer, or nothing: refused, timed out, an HTTP
    // error, a redirect, compressed, or too large.
    using Reply = std::function<void(std::optional<QByteArray> body)>;
    // Stops the exchange; its reply is then never called.
    using Cancel = std::function<void()>;

    // The status line and every header line together: they run to a few
    // hundred bytes, and a server that sends far more is sending no answer.
    static constexpr qint64 maximumHeaderBytes = 64 * 1024;

    // How long an exchange may last, redirects included: `time` from its
    // start to its end, or, with `reach`, that long to connect (a TLS
    // handshake included) and then `time` from the moment the first request
    // is sent, so that a late start on this side (an event loop busy
    // elsewhere) is not held against the server.
    struct Limit
    {
        // A plain time is the usual limit, in whatever unit.
        template<typename Rep, typename Period>
        Limit(std::chrono::duration<Rep, Period> time) // NOLINT(google-explicit-constructor)
            : time(time)
        { }
        Limit(std::chrono::milliseconds reach, std::chrono::milliseconds time)
            : time(time)
            , reach(reach)
        { }
        std::chrono::milliseconds time;
        std::optional<std::chrono::milliseconds> reach;
    };

    // A body of more than `maximumBodyBytes` ends its exchange.
    HttpClient(TimerService &timers, qint64 maximumBodyBytes, QObject *parent = nullptr);
    // Exchanges still under way stop without calling their replies.
    ~HttpClient() override;

    // Replaces the default TLS settings of https exchanges (tests trust
    // their own certificate with it).
    void setTlsConfiguration(const QSslConfiguration &tls) { m_tls = tls; }
    // Lets a GET follow up to `count` redirects, within its time limit and
    // never from https to anything else; none by default.
    void setRedirectLimit(int count) { m_redirectLimit = count; }

    Cancel get(const QUrl &url, Limit limit, Reply reply);
    Cancel post(const QUrl &url, const QByteArray &json, Limit limit, Reply reply);

private:
    struct Exchange;
    Cancel start(const QUrl &url, const char *method, const QByteArray &body, Limit limit, Reply reply);
    // Connects to the exchange's address and sends its request there.
    void open(const std::shared_ptr<Exchange> &exchange);
    // Reads what has arrived; `closed` when the server has hung up.
    void read(const std::shared_ptr<Exchange> &exchange, bool closed);
    // Asks again where a redirect points; false when it may not be followed.
    bool follow(const std::shared_ptr<Exchange> &exchange);
    void refuse(const std::shared_ptr<Exchange> &exchange, const QString &why);
    // Ends the exchange with `body`, from the event loop while it starts.
    void finish(const std::shared_ptr<Exchange> &exchange, std::optional<QByteArray> body);
    // Closes the exchange and calls its reply, unless it was cancelled.
    void finishNow(const std::shared_ptr<Exchange> &exchange, std::optional<QByteArray> body);
    static QByteArray request(const QUrl &url, const char *method, const QByteArray &body);

    TimerService &m_timers;
    const qint64 m_maximumBodyBytes;
    std::optional<QSslConfiguration> m_tls;
    int m_redirectLimit = 0;
    QList<std::shared_ptr<Exchange>> m_exchanges;
};
