#include "Platform/HttpAnswerReader.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 headerCap = 256;
constexpr qint64 bodyCap = 64;

struct Outcome
{
    HttpAnswerReader::State state;
    QByteArray body;
};

// Feeds `stream` in pieces of `piece` bytes, then the end of the stream when
// `closes`.
Outcome read(const QByteArray &stream, qsizetype piece, bool closes)
{
    HttpAnswerReader reader(headerCap, bodyCap);
    for (qsizetype at = 0; at < stream.size() && reader.state() == HttpAnswerReader::State::Reading;
         at += piece)
        reader.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
    if (closes)
        reader.endOfStream();
    return { reader.state(),
        reader.state() == HttpAnswerReader::State::Done ? reader.takeBody() : QByteArray() };
}

struct Case
{
    const char *name;
    QByteArray stream;
    bool closes;
    // Nothing: the answer fails.
    std::optional<QByteArray> body;
};

class HttpAnswerReading : public testing::TestWithParam<Case>
{
};

// Whatever the pieces the bytes come in, one at a time included, the
// outcome is the same.
TEST_P(HttpAnswerReading, SameOutcomeInAnyPieces)
{
    for (const qsizetype piece : { qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(4096) }) {
        const Outcome outcome = read(GetParam().stream, piece, GetParam().closes);
        if (GetParam().body) {
            EXPECT_EQ(outcome.state, HttpAnswerReader::State::Done) << piece;
            EXPECT_EQ(outcome.body, *GetParam().body) << piece;
        } else {
            EXPECT_EQ(outcome.state, HttpAnswerReader::State::Failed) << piece;
        }
    }
}

const QByteArray ok = "HTTP/1.1 200 OK\r\n";

INSTANTIATE_TEST_SUITE_P(Cases, HttpAnswerReading,
    testing::Values(Case { "Length", ok + "Content-Length: 5\r\n\r\nhello", false, "hello" },
        Case { "LengthThenMoreBytes", ok + "Content-Length: 2\r\n\r\nhello", false, "he" },
        Case { "EmptyBody", ok + "Content-Length: 0\r\n\r\n", false, "" },
        Case { "BareLineFeeds", "HTTP/1.0 200 OK\nContent-Length: 2\n\nhi", false, "hi" },
        Case { "Chunked",
            ok + "Transfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n1\r\n!\r\n0\r\nX-T: y\r\n\r\n", false,
            "hello!" },
        Case { "ChunkedWinsOverLength",
            ok + "Content-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n", false, "hi" },
        Case { "UntilClose", ok + "\r\nall of it", true, "all of it" },
        Case { "InterimAnswerFirst", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok",
            false, "ok" },
        Case {
            "IdentityCoding", ok + "Content-Encoding: identity\r\nContent-Length: 2\r\n\r\nok", false, "ok" },
        Case { "NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno", false, std::nullopt },
        Case { "Redirect", "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\n\r\n", true, std::nullopt },
        Case {
            "Gzip", ok + "Content-Encoding: gzip\r\nContent-Length: 2\r\n\r\n\x1f\x8b", false, std::nullopt },
        Case { "Deflate", ok + "Content-Encoding: identity, deflate\r\n\r\nxx", true, std::nullopt },
        Case {
            "GzipTransfer", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", false, std::nullopt },
        Case { "LengthsDisagree", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc", false,
            std::nullopt },
        Case { "LengthOverTheCap", ok + "Content-Length: 65\r\n\r\n", false, std::nullopt },
        Case { "UntilCloseOverTheCap", ok + "\r\n" + QByteArray(65, 'x'), true, std::nullopt },
        Case { "ChunkOverTheCap", ok + "Transfer-Encoding: chunked\r\n\r\n41\r\n", false, std::nullopt },
        Case { "ChunksOverTheCap",
            ok + "Transfer-Encoding: chunked\r\n\r\n20\r\n" + QByteArray(32, 'x') + "\r\n21\r\n", false,
            std::nullopt },
        Case { "ChunkLongerThanItsSize", ok + "Transfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n", false,
            std::nullopt },
        Case { "ChunkSizeNotANumber", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", false, std::nullopt },
        Case { "CutShortBody", ok + "Content-Length: 5\r\n\r\nhel", true, std::nullopt },
        Case { "CutShortChunks", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhel", true, std::nullopt },
        Case { "ClosedInTheHeaders", ok + "Content-Le", true, std::nullopt },
        Case { "NotHttp", "SSH-2.0-OpenSSH_9.2\r\n\r\n", false, std::nullopt },
        Case { "HeaderLineOverTheCap", ok + "X-Pad: " + QByteArray(300, 'a'), false, std::nullopt },
        Case { "HeaderLinesOverTheCap", ok + QByteArray("X-Pad: abcdefghij\r\n").repeated(20), false,
            std::nullopt },
        Case { "InterimAnswersOverTheCap", QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(20), false,
            std::nullopt },
        Case { "TrailerOverTheCap",
            ok + "Transfer-Encoding: chunked\r\n\r\n0\r\n"
                + QByteArray("X-T: abcdefghijklmn\r\n").repeated(20),
            false, std::nullopt }),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Headers just within the cap are read; one byte more is refused.
TEST(HttpAnswerReader, HeaderCapCountsEveryByteOfTheHead)
{
    const QByteArray tail = "Content-Length: 2\r\n\r\n";
    const QByteArray pad = "X-Pad: ";
    const qsizetype room = headerCap - ok.size() - tail.size() - pad.size() - 2;
    const QByteArray within = ok + pad + QByteArray(room, 'a') + "\r\n" + tail + "ok";
    EXPECT_EQ(read(within, 1, false).state, HttpAnswerReader::State::Done);
    const QByteArray over = ok + pad + QByteArray(room + 1, 'a') + "\r\n" + tail + "ok";
    EXPECT_EQ(read(over, 1, false).state, HttpAnswerReader::State::Failed);
}

// A failure is known from the first bytes that show it: nothing after is
// taken in.
TEST(HttpAnswerReader, FailsAsSoonAsItShows)
{
    HttpAnswerReader reader(headerCap, bodyCap);
    EXPECT_EQ(reader.feed("HTTP/1.1 500 Oops\r\n\r\n"), HttpAnswerReader::State::Failed);
    EXPECT_FALSE(reader.failure().isEmpty());
    EXPECT_EQ(reader.feed(QByteArray(1024, 'x')), HttpAnswerReader::State::Failed);
    EXPECT_EQ(reader.endOfStream(), HttpAnswerReader::State::Failed);
}

} // namespace
