#include "Persistence/StoreReserve.h"

#include <QFile>
#include <QLoggingCategory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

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
    // Where the filesystem cannot allocate without writing, glibc writes a
    // byte into each block instead, and reports a disk that fills midway.
    if (::posix_fallocate(descriptor, 0, m_size) != 0) {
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
