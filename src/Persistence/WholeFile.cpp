#include "Persistence/WholeFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

bool WholeFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        // Drops the temporary file; the old one was never touched.
        file.cancelWriting();
        return false;
    };
    // Unbuffered: QSaveFile's buffer is written out in close(), whose
    // failure commit() does not see, so a full disk would leave an empty or
    // cut file renamed over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // A write cut short says nothing; writing the rest gets the system's
    // reason.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return fail(file.errorString());
        written += count;
    }
    // A filesystem that allocates on writeback reports a full disk here,
    // and QSaveFile ignores what its own sync says.
    int synced;
    do
        synced = ::fsync(file.handle());
    while (synced != 0 && errno == EINTR);
    if (synced != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
