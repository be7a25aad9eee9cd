#pragma once

#include <QString>

#include <memory>

// Keeps a second process away from the store: an exclusive lock held on the
// store's folder itself for as long as this object lives. A lock file could
// be deleted while the first process runs, letting a second one in; the open
// folder cannot be taken from under the lock (a folder holding the store
// cannot be removed, and one renamed away takes its store along). The lock
// sits on the folder rather than the store file because closing any handle of
// the store file would drop SQLite's own locks on it. The system releases the
// lock when the process ends, however it ends.
class StoreFolderLock
{
public:
    enum class Failure { HeldElsewhere, CannotOpen };

    // The lock on `folder`, or nullptr with the reason in `failure` and a
    // message in `error`.
    static std::unique_ptr<StoreFolderLock> acquire(const QString &folder, Failure *failure, QString *error);
    ~StoreFolderLock();
    StoreFolderLock(const StoreFolderLock &) = delete;
    StoreFolderLock &operator=(const StoreFolderLock &) = delete;

private:
    explicit StoreFolderLock(int descriptor)
        : m_descriptor(descriptor)
    { }

    int m_descriptor = -1;
};
