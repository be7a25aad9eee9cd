#pragma once

#include <QByteArray>
#include <QHash>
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
        // Header names in lower case, with their values as sent.
        QHash<QByteArray, QByteArray> headers;
    };
    struct Answer
    {
        enum class Kind {
            Respond, // status and body
            Hold, // never answers, keeps the connection open
            Close, // drops the connection without a word
            Endless, // a 200 with a chunked body that never ends
            EndlessHeaderLine, // a 200 whose first header line never ends
            EndlessHeaders, // a 200 with header line after header line, never a blank one
            Stall, // sends `body` as raw bytes, then nothing, keeping the connection open
        };
        // How a Respond answer marks the end of its body.
        enum class Framing {
            Length, // Content-Length
            Chunked, // chunks of a few bytes each, with an extension and a trailer
            UntilClose, // neither: the body ends when the connection does
        };
        Kind kind = Kind::Respond;
        int status = 200;
        QByteArray body;
        // Extra header lines, each without its line end.
        QList<QByteArray> headers;
        Framing framing = Framing::Length;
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
    static Answer endlessHeaderLine() { return { Answer::Kind::EndlessHeaderLine, 200, {}, {} }; }
    static Answer endlessHeaders() { return { Answer::Kind::EndlessHeaders, 200, {}, {} }; }
    // `sent`, then silence on an open connection: a server stuck mid-answer.
    static Answer stall(const QByteArray &sent) { return { Answer::Kind::Stall, 0, sent, {} }; }
    static Answer framed(const QByteArray &body, Answer::Framing framing)
    {
        return { Answer::Kind::Respond, 200, body, {}, framing };
    }
    // A 200 whose body is `plain` compressed with gzip, said so in its
    // Content-Encoding, whatever the request asked for.
    static Answer gzipped(const QByteArray &plain);
    // The same for a body of `inflated` spaces, built without holding them:
    // a gigabyte makes about a megabyte.
    static Answer gzipBomb(qint64 inflated);

    // Chat answers whose text fields run on far past anything a person
    // types: a plan of `items` custom items with titles and words of these
    // lengths; a suggestion whose note is `length` long; such a sentence.
    static QByteArray hugePlan(int items, qsizetype titleLength, qsizetype wordsLength = 5);
    static QByteArray hugeSuggestion(qsizetype length);
    static QByteArray hugeSentence(qsizetype length);

    // Bytes of endless answers (bodies or headers) sent so far; connections
    // still open.
    qint64 endlessBytesSent() const { return m_endlessBytes; }
    int openConnections() const { return int(m_sockets.size()); }
    // Bytes written but not yet handed to the system.
    qint64 bytesPending() const;

    // Runs the event loop until `done` holds (true) or a few seconds of real
    // time pass (false): the sockets need the loop, the tests' timers do not.
    static bool processUntil(const std::function<bool()> &done);

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Answer &answer);
    // Keeps writing `more()` while the client takes it.
    void sendForever(QTcpSocket *socket, std::function<QByteArray()> more);

    QTcpServer m_server;
    quint16 m_port = 0;
    Answer m_modelsAnswer;
    QList<Answer> m_chatAnswers;
    QList<Request> m_requests;
    QList<QTcpSocket *> m_sockets;
    qint64 m_endlessBytes = 0;
};
