#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <utility>

// Reads one HTTP/1.x answer as its bytes arrive, holding no more than its
// caps: the status line and header lines together (and a chunked body's
// trailer) at most `maximumHeaderBytes`, the body at most `maximumBodyBytes`
// after its framing is taken off. Only a 200 with a body as it is (no
// content coding) is an answer; anything else fails as soon as it shows,
// so nothing is read that will not be used.
class HttpAnswerReader
{
public:
    enum class State { Reading, Done, Failed };

    HttpAnswerReader(qint64 maximumHeaderBytes, qint64 maximumBodyBytes);

    // Takes the next bytes of the stream; bytes after a finished answer are
    // ignored.
    State feed(QByteArrayView bytes);
    // The server closed the connection: the end of a body that runs to the
    // close, an answer cut short otherwise.
    State endOfStream();

    State state() const { return m_state; }
    // The whole body, once Done.
    QByteArray takeBody() { return std::exchange(m_body, {}); }
    // Why it failed, for the log.
    QString failure() const { return m_failure; }
    // The status of the answer, once its status line is read; 0 before.
    int status() const { return m_status; }
    // Where a redirect (301, 302, 303, 307 or 308) sends, as its Location
    // header says, once its headers have ended; empty for any other answer.
    QByteArray location() const { return m_redirect; }

private:
    enum class Part { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailer };
    enum class Framing { Length, Chunked, UntilClose };

    State fail(const QString &why);
    State done();
    // Splits off the next line, without its line end; false while it has
    // not ended. A line longer than `cap` bytes fails with `tooLong`.
    bool nextLine(QByteArrayView &bytes, QByteArray &line, qint64 cap, const char *tooLong);
    bool takeStatusLine(const QByteArray &line);
    void takeHeader(const QByteArray &line);
    // At the blank line that ends the headers.
    void headersEnded();
    bool addToBody(QByteArrayView bytes);

    const qint64 m_maximumHeaderBytes;
    const qint64 m_maximumBodyBytes;
    State m_state = State::Reading;
    Part m_part = Part::StatusLine;
    Framing m_framing = Framing::UntilClose;
    QString m_failure;

    qint64 m_headerBytes = 0;
    QByteArray m_line;
    int m_status = 0;
    qint64 m_contentLength = -1;
    bool m_lengthsDisagree = false;
    QByteArray m_transferEncoding;
    QByteArray m_contentEncoding;
    QByteArray m_location;
    QByteArray m_redirect;
    qint64 m_chunkLeft = 0;
    QByteArray m_body;
};
