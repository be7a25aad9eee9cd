#pragma once

#include "Persistence/KeptWrites.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class SqliteDatabase;
class StoreReserve;

// The answers and focus blocks that the last save of a run could not write
// (another process held the store until the end, the disk was full), kept
// in a file beside the store so that a later open writes them. Each run
// that keeps writes keeps them in a file of its own: a file is only ever
// replaced by the run that wrote it, so one that another run left (unread,
// unreadable or of another store) is never rewritten, relabelled or lost.
// Each file is written whole or not at all, and written into the store once:
// its id is marked in the same transaction as its rows, so a file found
// again after that commit (the process ended before it was deleted) is only
// deleted. A file whose bytes are not one of these, or that was kept for
// another store, is set aside, never in the way of the store; one that
// cannot be read at the moment waits for the next open.
class KeptWritesFile
{
public:
    // Answers that did not fit in the file: how many, and when the first of
    // them was given.
    struct Lost
    {
        qsizetype answers = 0;
        QDateTime since;
    };

    struct Content : KeptWrites
    {
        // Unique per file written.
        QString id;
        // The store it was kept for (storeIdKey()); empty when that store
        // had none, as in files of earlier versions.
        QString store;
        Lost lost;
    };

    enum class Applied {
        Nothing, // no file
        Written, // its rows are in the store and the file is gone
        WrittenBefore, // an earlier open wrote them; the file is gone
        SetAside, // not a file of these, or another store's; renamed, the store untouched
        Failed, // the store took nothing; the file stays for the next open
    };

    // What an apply did with one file, for telling the user.
    struct Report
    {
        Applied applied = Applied::Nothing;
        // The file's place beside the store.
        QString path;
        // What the file holds (when it could be read).
        qsizetype answers = 0;
        qsizetype blocks = 0;
        // What the run that wrote it could not fit in it.
        Lost lost;
        // Where it was set aside; empty when it could not be renamed.
        QString setAsideAs;
        // Failed because the file could not be read at all (see read()).
        bool unreadable = false;
        // Set aside because it was kept for another store.
        bool otherStore = false;
        QString why;

        // Whether the user hears of it: writes that wait or were set aside,
        // or answers lost.
        bool tellsUser() const
        {
            return applied == Applied::Failed || applied == Applied::SetAside || lost.answers > 0;
        }
    };

    // The name every file of these beside `storeFile` begins with, and the
    // whole name of the one file earlier versions kept; sharing the store's
    // name as a prefix, a damaged store moved aside takes them along.
    static QString pathFor(const QString &storeFile);
    // A name for a new file beside `storeFile`, taken by no other.
    static QString newPathFor(const QString &storeFile);
    // Every file of these beside `storeFile` (not ones set aside, nor the
    // temporary files of a write under way), the oldest first.
    static QStringList filesFor(const QString &storeFile);

    // Replaces `file` with `content` under a new id; false with `error` set
    // when it could not be written.
    static bool write(const QString &file, Content content, QString *error);
    // write(), keeping as many answers as fit: when the disk refuses the
    // file, the room `reserve` holds is given back and the file tried again,
    // then with fewer of the latest answers, which it counts as lost. The
    // content written, or nothing with `error` set when not even the focus
    // blocks and the count of the lost fit.
    static std::optional<Content> writeWhatFits(
        const QString &file, Content content, StoreReserve *reserve, QString *error);
    // The file at `file`; nothing when there is none or it cannot be read as
    // one of these (`why` tells which, empty for none). `unreadable` tells a
    // file that could not be read at all (an I/O error, no permission, no
    // descriptor left) from one whose bytes are not one of these.
    static std::optional<Content> read(
        const QString &file, QString *why = nullptr, bool *unreadable = nullptr);

    // Writes the file at `file` into the open `database` in one
    // transaction, durably, then deletes it. Logs what it did.
    static Applied apply(SqliteDatabase &database, const QString &file, Report *report = nullptr);
    // apply() for each of filesFor(storeFile), the oldest first; the
    // reports of the files there were.
    static QList<Report> applyAll(SqliteDatabase &database, const QString &storeFile);

    // The store mark holding the id of the last file an earlier version
    // wrote into the store; each file written now has a mark of its own.
    static QString markKey();
    // The store mark naming the store, which a file kept for it carries.
    static QString storeIdKey();
    // The store's name (storeIdKey()), given one if it has none yet; empty
    // when it has none and cannot be given one now (a full disk).
    static QString nameStore(SqliteDatabase &database);
};
