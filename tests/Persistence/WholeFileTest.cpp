#include "Persistence/WholeFile.h"

#include "Support/CaseName.h"
#include "Support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

const QByteArray oldBytes = R"({"snoozeMinutes":{"integer":10}})";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Holds the process's file size limit for its lifetime. The signal the
// kernel sends at the limit is ignored meanwhile, so that the write fails
// with EFBIG instead of ending the test.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        m_held = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_held = m_held && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_held)
            ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isHeld() const { return m_held; }

private:
    rlimit m_before {};
    bool m_held = false;
    void (*m_handler)(int) = SIG_DFL;
};

enum class Refusal {
    FullDisk, // not a byte free
    DiskFullPartway, // a few pages free: the first bytes fit, the rest do not
    FileSizeLimit, // the process may not write past 100 bytes
};

struct RefusedCase
{
    const char *name;
    Refusal refusal;
    // Small enough for Qt to buffer it whole, or larger than its buffer.
    qsizetype size;
    // What the disk answered, as the error is to tell it.
    int reason;
};

class WholeFileRefused : public ::testing::TestWithParam<RefusedCase>
{
};

} // namespace

// The bytes of a write the disk refused, whether at the first byte or
// midway, never replace the old file: it keeps every byte, the reason is
// told, and nothing is left beside it. The same write goes through whole
// once there is room.
TEST_P(WholeFileRefused, LeavesTheOldFileAsItWasAndSaysWhy)
{
    const RefusedCase &c = GetParam();
    SmallDisk disk;
    QTemporaryDir plain;
    const bool onSmallDisk = c.refusal != Refusal::FileSizeLimit;
    if (onSmallDisk && !disk.isMounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const QString folder = onSmallDisk ? disk.storeFolder() : plain.path();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/defaults.json");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write(oldBytes), oldBytes.size());
    }
    const QStringList before = entries(folder);
    QByteArray bytes(c.size, 'n');
    bytes.front() = '{';
    bytes.back() = '}';

    QString error;
    bool written = true;
    if (c.refusal == Refusal::FileSizeLimit) {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.isHeld());
        written = WholeFile::write(path, bytes, &error);
    } else {
        disk.fill();
        if (c.refusal == Refusal::DiskFullPartway)
            disk.leaveFree(8192);
        written = WholeFile::write(path, bytes, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(c.reason)));
    EXPECT_EQ(readAll(path), oldBytes);
    EXPECT_EQ(entries(folder), before);

    disk.makeRoom();
    error.clear();
    EXPECT_TRUE(WholeFile::write(path, bytes, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), bytes);
    EXPECT_EQ(entries(folder), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, WholeFileRefused,
    ::testing::Values(RefusedCase { "FullDisk", Refusal::FullDisk, 500, ENOSPC },
        RefusedCase { "DiskFullPartway", Refusal::DiskFullPartway, 64 * 1024, ENOSPC },
        RefusedCase { "FileSizeLimit", Refusal::FileSizeLimit, 500, EFBIG }),
    CaseName());

// A file that was not there, and one of no bytes, are written as given,
// with nothing beside them; the reason is the caller's to ask for.
TEST(WholeFile, WritesANewFileAndAnEmptyOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("software-renderer"));
    QString error;
    ASSERT_TRUE(WholeFile::write(path, "llvmpipe\n", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "llvmpipe\n");
    ASSERT_TRUE(WholeFile::write(path, QByteArray(), nullptr));
    EXPECT_EQ(readAll(path), QByteArray());
    EXPECT_EQ(entries(dir.path()), QStringList { QStringLiteral("software-renderer") });
}
