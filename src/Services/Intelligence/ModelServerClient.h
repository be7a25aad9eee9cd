#pragma once

#include "Platform/TimerService.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Plain JSON exchanges with a model server over a connection of their own,
// read on this thread as the bytes arrive, so that nothing the server does
// outlasts an exchange: each ends at its time limit (the connection is
// closed), its status line and headers are capped, its body is capped, and
// it asks for the body as it is (a compressed one is refused, never
// inflated). No redirects (an answer must come from the address that was
// asked, so nothing meant for this machine is sent on elsewhere), no proxy
// (the server is on this machine unless the user points elsewhere), and a
// request is sent once only, never again on a fresh connection.
class ModelServerClient : public QObject
{
    Q_OBJECT

public:
    // The body of a 200 answer, or nothing: refused, timed out, an HTTP
    // error, a redirect, compressed, or too large.
    using Reply = std::function<void(std::optional<QByteArray> body)>;
    // Stops the exchange; its reply is then never called.
    using Cancel = std::function<void()>;

    static constexpr qint64 maximumAnswerBytes = 4 * 1024 * 1024;
    // The status line and every header line together: a model server sends
    // a few hundred bytes.
    static constexpr qint64 maximumHeaderBytes = 64 * 1024;

    explicit ModelServerClient(TimerService &timers, QObject *parent = nullptr);
    // Exchanges still under way stop without calling their replies.
    ~ModelServerClient() override;

    Cancel get(const QUrl &url, std::chrono::milliseconds timeout, Reply reply);
    Cancel post(const QUrl &url, const QByteArray &json, std::chrono::milliseconds timeout, Reply reply);

private:
    struct Exchange;
    Cancel start(const QUrl &url, const QByteArray &request, std::chrono::milliseconds timeout, Reply reply);
    // Closes the exchange and calls its reply, unless it was cancelled.
    void finishNow(const std::shared_ptr<Exchange> &exchange, std::optional<QByteArray> body);
    static QByteArray request(const QUrl &url, const char *method, const QByteArray &body);

    TimerService &m_timers;
    QList<std::shared_ptr<Exchange>> m_exchanges;
};
