#pragma once

#include <QByteArray>
#include <QString>

// A file replaced whole or not at all: the bytes are written beside it and
// renamed over it only once every one of them is on the disk. A write the
// disk refused (full, over the size limit, an I/O error) leaves the old file
// exactly as it was, and no temporary file behind.
class WholeFile
{
public:
    // Replaces `path` with `bytes`; false with the system's reason in
    // `error` when they did not all reach the disk.
    static bool write(const QString &path, const QByteArray &bytes, QString *error);
};
