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
// A file whose bytes are not one of these, or that was kept for another
// store, is set aside, never in the way of the store; one that cannot be
// read at the moment waits for the next open.
class KeptWritesFile
{
public:
    struct Content : KeptWrites
    {
        // Unique per file written.
        QString id;
        // The store it was kept for (storeIdKey()); empty when that store
        // had none, as in files of earlier versions.
        QString store;
    };

    enum class Applied {
        Nothing, // no file
        Written, // its rows are in the store and the file is gone
        WrittenBefore, // an earlier open wrote them; the file is gone
        SetAside, // not a file of these, or another store's; renamed, the store untouched
        Failed, // the store took nothing; the file stays for the next open
    };

    // What an apply did, for telling the user.
    struct Report
    {
        Applied applied = Applied::Nothing;
        // The file's place beside the store.
        QString path;
        // The answers in the file (for Failed and SetAside, when it could
        // be read).
        qsizetype answers = 0;
        // Where it was set aside; empty when it could not be renamed.
        QString setAsideAs;
        // Failed because the file could not be read at all (see read()).
        bool unreadable = false;
        QString why;
    };

    // Beside the store file, sharing its name as a prefix, so a damaged
    // store moved aside takes along what was meant for it.
    static QString pathFor(const QString &storeFile);

    // Replaces the file beside `storeFile` with `content` under a new id;
    // false with `error` set when it could not be written.
    static bool write(const QString &storeFile, Content content, QString *error);
    // The file beside `storeFile`; nothing when there is none or it cannot
    // be read as one of these (`why` tells which, empty for none).
    // `unreadable` tells a file that could not be read at all (an I/O
    // error, no permission, no descriptor left) from one whose bytes are
    // not one of these.
    static std::optional<Content> read(
        const QString &storeFile, QString *why = nullptr, bool *unreadable = nullptr);

    // Writes the file beside `storeFile` into the open `database` in one
    // transaction, durably, then deletes it. Logs what it did.
    static Applied apply(SqliteDatabase &database, const QString &storeFile, Report *report = nullptr);

    // The store mark holding the id of the last file written into the store.
    static QString markKey();
    // The store mark naming the store, which a file kept for it carries.
    static QString storeIdKey();
    // The store's name (storeIdKey()), given one if it has none yet; empty
    // when it has none and cannot be given one now (a full disk).
    static QString nameStore(SqliteDatabase &database);
};
