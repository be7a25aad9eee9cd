#pragma once

#include <QString>

// Room held on a disk for the last writes of a run: a disk that fills to
// the last byte while Zorvik runs would otherwise leave no room for the file
// of answers the store could not take (KeptWritesFile), nor for the
// settings a full disk refused. It is given back to the disk just when that
// file needs it, and taken again whenever there is room. The bytes are
// allocated, never read: a file of zeros beside the file it is for.
class StoreReserve
{
public:
    // Enough for a day of answers at one every minute in a kept file, a
    // sliver of any disk that holds a store.
    static constexpr qint64 defaultSize = 64 * 1024;

    explicit StoreReserve(const QString &storeFile, qint64 size = defaultSize);

    // Beside the file it is for, sharing its name as a prefix.
    static QString pathFor(const QString &storeFile);
    QString path() const { return m_path; }

    // Holds the room unless it is held already; false when the disk has not
    // the room (nothing is left behind then) or something other than a
    // file stands in its place.
    bool take();
    // Gives the room back; true when there was any to give.
    bool release();
    // Whether the whole room is held.
    bool isHeld() const;

private:
    QString m_path;
    qint64 m_size;
};
