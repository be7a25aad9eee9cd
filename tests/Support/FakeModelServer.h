#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// An OpenAI-compatible model server on the loopback interface, for tests:
// records every request it gets and answers from a script. The models list
// has one standing answer; chat requests take scripted answers in order.
class FakeModelServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QString path;
        QByteArray body;
    };
    struct Answer
    {
        enum class Kind {
            Respond, // status and body
            Hold, // never answers, keeps the connection open
            Close, // drops the connection without a word
            Endless, // a 200 with a chunked body that never ends
        };
        Kind kind = Kind::Respond;
        int status = 200;
        QByteArray body;
        // Extra header lines, each without its line end.
        QList<QByteArray> headers;
    };

    explicit FakeModelServer(QObject *parent = nullptr);
    ~FakeModelServer() override;

    // Listens on 127.0.0.1, on `port` or (0) any free one.
    bool start(quint16 port = 0);
    // Stops listening and drops every open connection, as a server that quits.
    void stop();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT/v1".
    QUrl apiBase() const;

    void setModelsAnswer(Answer answer) { m_modelsAnswer = std::move(answer); }
    // Answers for the chat requests to come, in order; once used up, chat
    // requests are held.
    void queueChatAnswer(Answer answer) { m_chatAnswers << std::move(answer); }

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> chatRequests() const;
    int modelsRequests() const;

    // Answer bodies.
    static QByteArray models(const QStringList &ids);
    // A chat completion whose message content is `content`.
    static QByteArray chat(const QString &content, const QString &finishReason = QStringLiteral("stop"));
    static Answer ok(const QByteArray &body) { return { Answer::Kind::Respond, 200, body, {} }; }
    static Answer status(int status, const QByteArray &body = {})
    {
        return { Answer::Kind::Respond, status, body, {} };
    }
    static Answer hold() { return { Answer::Kind::Hold, 0, {}, {} }; }
    static Answer close() { return { Answer::Kind::Close, 0, {}, {} }; }
    static Answer endless() { return { Answer::Kind::Endless, 200, {}, {} }; }

    // Bytes of endless answers sent so far; connections still open.
    qint64 endlessBytesSent() const { return m_endlessBytes; }
    int openConnections() const { return int(m_sockets.size()); }

    // Runs the event loop until `done` holds (true) or a few seconds of real
    // time pass (false): the sockets need the loop, the tests' timers do not.
    static bool processUntil(const std::function<bool()> &done);

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Answer &answer);
    void sendEndless(QTcpSocket *socket);

    QTcpServer m_server;
    quint16 m_port = 0;
    Answer m_modelsAnswer;
    QList<Answer> m_chatAnswers;
    QList<Request> m_requests;
    QList<QTcpSocket *> m_sockets;
    qint64 m_endlessBytes = 0;
};
