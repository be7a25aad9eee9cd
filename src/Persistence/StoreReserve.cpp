#include "Persistence/StoreReserve.h"

#include <QFile>
#include <QLoggingCategory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace {

// Blocks for every byte, where the filesystem cannot allocate without
// writing (posix_fallocate's own fallback writes too, but reports nothing
// of a disk that fills halfway through).
bool writeZeros(int descriptor, qint64 from, qint64 size)
{
    static const char zeros[4096] = {};
    for (qint64 at = from; at < size;) {
        const ssize_t written
            = ::pwrite(descriptor, zeros, size_t(std::min<qint64>(sizeof zeros, size - at)), at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
    }
    return ::fsync(descriptor) == 0;
}

} // namespace

StoreReserve::StoreReserve(const QString &storeFile, qint64 size)
    : m_path(pathFor(storeFile))
    , m_size(size)
{ }

QString StoreReserve::pathFor(const QString &storeFile)
{
    return storeFile + QStringLiteral("-reserve");
}

bool StoreReserve::isHeld() const
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(m_path).constData(), &status) == 0 && S_ISREG(status.st_mode)
        && qint64(status.st_blocks) * 512 >= m_size;
}

bool StoreReserve::take()
{
    if (isHeld())
        return true;
    const QByteArray name = QFile::encodeName(m_path);
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return false;
    }
    int allocated = ::posix_fallocate(descriptor, 0, m_size);
    if (allocated == EOPNOTSUPP || allocated == EINVAL)
        allocated = writeZeros(descriptor, 0, m_size) ? 0 : ENOSPC;
    if (allocated != 0) {
        // Half a reserve would hold the room the store needs now, and keep
        // too little for the file it is for.
        ::ftruncate(descriptor, 0);
        ::close(descriptor);
        ::unlink(name.constData());
        return false;
    }
    ::close(descriptor);
    return true;
}

bool StoreReserve::release()
{
    const bool held = QFile::exists(m_path);
    if (!held)
        return false;
    if (!QFile::remove(m_path)) {
        qCWarning(lcStore).noquote() << "couldn't give back the room held in" << m_path;
        return false;
    }
    return true;
}
