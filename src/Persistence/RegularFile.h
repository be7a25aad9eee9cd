#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A small file read whole, but only when it is a regular file of at most a
// given size: a link to /dev/zero or /dev/urandom would read forever, and a
// FIFO would block until someone writes to it.
struct RegularFile
{
    bool exists = true;
    // Something is there but it is no regular file (a FIFO, a device, a socket).
    bool special = false;
    // A regular file larger than the limit.
    bool tooLarge = false;
    // The system's error when opening or reading failed (permissions, I/O).
    int error = 0;
    std::optional<QByteArray> bytes; // nothing when unreadable; `why` tells
    QString why;

    static RegularFile read(const QString &path, qint64 limit);
};
