/*
 * Takes an exclusive, non-blocking flock on the store's folder, opened as a directory, and keeps
 * the descriptor in the returned object. Its destructor closes the descriptor, which drops the
 * lock. `failure` and `error` are written only on failure and must not be null.
 */
#include "Persistence/StoreFolderLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<StoreFolderLock> StoreFolderLock::acquire(
    const QString &folder, Failure *failure, QString *error)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        *failure = Failure::CannotOpen;
        *error = QStringLiteral("couldn't open the folder %1: %2")
                     .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    int result = 0;
    // A signal arriving during the call gives EINTR, so the lock is retried instead of being
    // reported as failed.
    do
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int code = errno;
        ::close(descriptor);
        if (code == EWOULDBLOCK) {
            *failure = Failure::HeldElsewhere;
            *error = QStringLiteral("the store is in use by another Zorvik process");
        } else {
            *failure = Failure::CannotOpen;
            *error = QStringLiteral("couldn't lock the folder %1: %2")
                         .arg(folder, QString::fromLocal8Bit(std::strerror(code)));
        }
        return nullptr;
    }
    return std::unique_ptr<StoreFolderLock>(new StoreFolderLock(descriptor));
}

StoreFolderLock::~StoreFolderLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}
