#include "Persistence/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile RegularFile::read(const QString &path, qint64 limit)
{
    RegularFile result;
    // Not blocking: opening a FIFO for reading would otherwise wait for a
    // writer. A regular file ignores the flag.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int code = errno;
        if (code == ENOENT)
            result.exists = false;
        result.error = code;
        result.why = QString::fromLocal8Bit(std::strerror(code));
        return result;
    }
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0) {
        result.error = errno;
        result.why = QString::fromLocal8Bit(std::strerror(result.error));
    } else if (!S_ISREG(status.st_mode)) {
        result.special = true;
        result.why = QStringLiteral("not a regular file");
    } else if (status.st_size > limit) {
        result.tooLarge = true;
        result.why = QStringLiteral("larger than %1 bytes").arg(limit);
    } else {
        QByteArray bytes;
        bytes.reserve(qsizetype(status.st_size));
        char buffer[65536];
        // Reading past the cap is refused even when the file grows meanwhile.
        while (bytes.size() <= limit) {
            const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result.error = errno;
                result.why = QString::fromLocal8Bit(std::strerror(result.error));
                break;
            }
            if (got == 0) {
                result.bytes = bytes;
                break;
            }
            bytes.append(buffer, qsizetype(got));
        }
        if (!result.bytes && result.why.isEmpty()) {
            result.tooLarge = true;
            result.why = QStringLiteral("larger than %1 bytes").arg(limit);
        }
    }
    ::close(descriptor);
    return result;
}
