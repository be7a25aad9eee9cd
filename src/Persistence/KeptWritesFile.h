#pragma once

#include "Persistence/KeptWrites.h"

#include <QString>

#include <optional>

class SqliteDatabase;

// The answers and focus blocks that the last save of a run could not write
// (another process held the store until the end, the disk was full), kept
// in a file beside the store so that the next open writes them. The file is
// written whole or not at all, and written into the store once: its id is
// recorded in the same transaction as its rows, so a file found again after
// that commit (the process ended before it was deleted) is only deleted.
// A file that cannot be read as one of these is set aside, never in the way
// of the store.
class KeptWritesFile
{
public:
    struct Content : KeptWrites
    {
        // Unique per file written.
        QString id;
    };

    enum class Applied {
        Nothing, // no file
        Written, // its rows are in the store and the file is gone
        WrittenBefore, // an earlier open wrote them; the file is gone
        SetAside, // not a file of these; renamed, the store untouched
        Failed, // the store took nothing; the file stays for the next open
    };

    // Beside the store file, sharing its name as a prefix, so a damaged
    // store moved aside takes along what was meant for it.
    static QString pathFor(const QString &storeFile);

    // Replaces the file beside `storeFile` with `content` under a new id;
    // false with `error` set when it could not be written.
    static bool write(const QString &storeFile, Content content, QString *error);
    // The file beside `storeFile`; nothing when there is none or it cannot
    // be read as one of these (`why` tells which, empty for none).
    static std::optional<Content> read(const QString &storeFile, QString *why = nullptr);

    // Writes the file beside `storeFile` into the open `database` in one
    // transaction, then deletes it. Logs what it did.
    static Applied apply(SqliteDatabase &database, const QString &storeFile);

    // The store mark holding the id of the last file written into the store.
    static QString markKey();
};
