#include "Platform/HttpAnswerReader.h"

#include <QList>

#include <algorithm>

namespace {

// A chunk-size line holds the size in hex and perhaps extensions; nothing
// a server sends needs more.
constexpr qint64 maximumChunkLineBytes = 1024;

// The codings of a header's comma-separated list, trimmed, in lower case.
QList<QByteArray> codings(const QByteArray &value)
{
    QList<QByteArray> result;
    for (const QByteArray &part : value.split(','))
        if (const QByteArray coding = part.trimmed().toLower(); !coding.isEmpty())
            result << coding;
    return result;
}

} // namespace

HttpAnswerReader::HttpAnswerReader(qint64 maximumHeaderBytes, qint64 maximumBodyBytes)
    : m_maximumHeaderBytes(maximumHeaderBytes)
    , m_maximumBodyBytes(maximumBodyBytes)
{ }

HttpAnswerReader::State HttpAnswerReader::fail(const QString &why)
{
    m_state = State::Failed;
    m_failure = why;
    m_body.clear();
    m_line.clear();
    return m_state;
}

HttpAnswerReader::State HttpAnswerReader::done()
{
    m_state = State::Done;
    m_line.clear();
    return m_state;
}

bool HttpAnswerReader::nextLine(QByteArrayView &bytes, QByteArray &line, qint64 cap, const char *tooLong)
{
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype take = end < 0 ? bytes.size() : end + 1;
    if (m_line.size() + take > cap) {
        fail(QString::fromLatin1(tooLong));
        return false;
    }
    m_line.append(bytes.first(take));
    bytes = bytes.sliced(take);
    if (end < 0)
        return false;
    line = std::exchange(m_line, {});
    line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

bool HttpAnswerReader::takeStatusLine(const QByteArray &line)
{
    // "HTTP/1.1 200 OK": the version, then three digits.
    if (!line.startsWith("HTTP/1.") || line.size() < 12 || line.at(8) != ' ')
        return false;
    bool ok = false;
    m_status = line.mid(9, 3).toInt(&ok);
    return ok && m_status >= 100 && (line.size() == 12 || line.at(12) == ' ');
}

void HttpAnswerReader::takeHeader(const QByteArray &line)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return;
    const QByteArray name = line.first(colon).trimmed().toLower();
    const QByteArray value = line.sliced(colon + 1).trimmed();
    if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        if (!ok || length < 0 || (m_contentLength >= 0 && m_contentLength != length))
            m_lengthsDisagree = true;
        m_contentLength = ok ? length : -1;
    } else if (name == "transfer-encoding") {
        m_transferEncoding += (m_transferEncoding.isEmpty() ? "" : ",") + value;
    } else if (name == "content-encoding") {
        m_contentEncoding += (m_contentEncoding.isEmpty() ? "" : ",") + value;
    } else if (name == "location") {
        m_location = value;
    }
}

void HttpAnswerReader::headersEnded()
{
    // An interim answer (100 Continue and the like): the real one follows,
    // its headers counted against the same cap.
    if (m_status < 200 && m_status != 101) {
        m_part = Part::StatusLine;
        m_contentLength = -1;
        m_lengthsDisagree = false;
        m_transferEncoding.clear();
        m_location.clear();
        m_contentEncoding.clear();
        return;
    }
    if (m_status != 200) {
        if (m_status == 301 || m_status == 302 || m_status == 303 || m_status == 307 || m_status == 308)
            m_redirect = m_location;
        fail(QStringLiteral("the server answered with status %1").arg(m_status));
        return;
    }
    // The request asked for the body as it is: a compressed one would have
    // to be inflated to who knows what size first.
    for (const QByteArray &coding : codings(m_contentEncoding))
        if (coding != "identity") {
            fail(QStringLiteral("the answer is compressed (%1)").arg(QString::fromLatin1(m_contentEncoding)));
            return;
        }
    const QList<QByteArray> transfer = codings(m_transferEncoding);
    if (!transfer.isEmpty()) {
        for (const QByteArray &coding : transfer)
            if (coding != "chunked" && coding != "identity") {
                fail(QStringLiteral("the answer is sent with the coding %1")
                         .arg(QString::fromLatin1(m_transferEncoding)));
                return;
            }
        if (transfer.last() != "chunked") {
            fail(QStringLiteral("the answer's transfer coding does not end in chunked"));
            return;
        }
        m_framing = Framing::Chunked;
        m_part = Part::ChunkSize;
        return;
    }
    if (m_lengthsDisagree) {
        fail(QStringLiteral("the answer's length is unclear"));
        return;
    }
    if (m_contentLength > m_maximumBodyBytes) {
        fail(QStringLiteral("the answer is %1 bytes, more than %2")
                 .arg(m_contentLength)
                 .arg(m_maximumBodyBytes));
        return;
    }
    m_framing = m_contentLength >= 0 ? Framing::Length : Framing::UntilClose;
    m_part = Part::Body;
    if (m_contentLength == 0)
        done();
    else if (m_contentLength > 0)
        m_body.reserve(qsizetype(m_contentLength));
}

bool HttpAnswerReader::addToBody(QByteArrayView bytes)
{
    if (m_body.size() + bytes.size() > m_maximumBodyBytes) {
        fail(QStringLiteral("the answer runs on past %1 bytes").arg(m_maximumBodyBytes));
        return false;
    }
    m_body.append(bytes);
    return true;
}

HttpAnswerReader::State HttpAnswerReader::feed(QByteArrayView bytes)
{
    while (m_state == State::Reading && !bytes.isEmpty()) {
        QByteArray line;
        switch (m_part) {
        case Part::StatusLine:
        case Part::Headers:
        case Part::Trailer: {
            // The line so far is counted already.
            const qsizetype before = bytes.size();
            const bool ended = nextLine(bytes, line, m_maximumHeaderBytes - m_headerBytes + m_line.size(),
                "the headers run on past the cap");
            m_headerBytes += before - bytes.size();
            if (!ended)
                break;
            if (m_part == Part::StatusLine) {
                if (!takeStatusLine(line))
                    return fail(QStringLiteral("the answer is not HTTP/1"));
                m_part = Part::Headers;
            } else if (!line.isEmpty()) {
                if (m_part == Part::Headers)
                    takeHeader(line);
            } else if (m_part == Part::Headers) {
                headersEnded();
            } else {
                done();
            }
            break;
        }
        case Part::Body: {
            const qsizetype take = m_framing == Framing::Length
                ? qsizetype(std::min<qint64>(bytes.size(), m_contentLength - m_body.size()))
                : bytes.size();
            if (!addToBody(bytes.first(take)))
                break;
            bytes = bytes.sliced(take);
            if (m_framing == Framing::Length && m_body.size() == m_contentLength)
                done();
            break;
        }
        case Part::ChunkSize: {
            if (!nextLine(bytes, line, maximumChunkLineBytes, "a chunk-size line runs on"))
                break;
            const qsizetype extensions = line.indexOf(';');
            const QByteArray hex = (extensions < 0 ? line : line.first(extensions)).trimmed();
            bool ok = hex.size() <= 15;
            const qint64 size = ok ? hex.toLongLong(&ok, 16) : 0;
            if (!ok || size < 0)
                return fail(QStringLiteral("a chunk's size is not a number"));
            if (m_body.size() + size > m_maximumBodyBytes)
                return fail(QStringLiteral("the answer runs on past %1 bytes").arg(m_maximumBodyBytes));
            m_chunkLeft = size;
            m_part = size == 0 ? Part::Trailer : Part::ChunkData;
            break;
        }
        case Part::ChunkData: {
            const qsizetype take = qsizetype(std::min<qint64>(bytes.size(), m_chunkLeft));
            if (!addToBody(bytes.first(take)))
                break;
            bytes = bytes.sliced(take);
            m_chunkLeft -= take;
            if (m_chunkLeft == 0)
                m_part = Part::ChunkDataEnd;
            break;
        }
        case Part::ChunkDataEnd:
            if (!nextLine(bytes, line, 2, "a chunk is longer than its size"))
                break;
            if (!line.isEmpty())
                return fail(QStringLiteral("a chunk is longer than its size"));
            m_part = Part::ChunkSize;
            break;
        }
    }
    return m_state;
}

HttpAnswerReader::State HttpAnswerReader::endOfStream()
{
    if (m_state != State::Reading)
        return m_state;
    if (m_part == Part::Body && m_framing == Framing::UntilClose)
        return done();
    return fail(QStringLiteral("the server closed the connection before the answer ended"));
}
