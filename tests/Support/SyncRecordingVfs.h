/*
 * Registers, as the default VFS, a copy of the previous default whose open wraps each file. The
 * wrapper keeps the real file right behind it in the same allocation, and every I/O method
 * forwards to that real file, with xSync calling `onSync` first. The destructor unregisters the
 * copy and makes the original the default again. The C callbacks reach the object through a static
 * pointer set by the most recent constructor.
 */
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <string>

// While it lives, every connection opened with SQLite's default file system
// goes through it, and each sync of a file (its flush to the disk) is told
// to `onSync` with the file's name first. What reaches the disk when is
// otherwise invisible to a test.
class SyncRecordingVfs
{
public:
    // Called on whichever thread performs the sync, before the sync itself; it may be left empty.
    std::function<void(const std::string &file)> onSync;

    SyncRecordingVfs()
    {
        s_self = this;
        m_original = sqlite3_vfs_find(nullptr);
        m_vfs = *m_original;
        m_vfs.zName = "zorvik-sync-recording";
        // SQLite allocates szOsFile bytes for each open file; this reserves the wrapper plus the
        // space the original VFS needs for its own file, which open places directly after the
        // wrapper.
        m_vfs.szOsFile = int(sizeof(File)) + m_original->szOsFile;
        m_vfs.xOpen = &open;
        // A second argument of 1 makes it the default, so every connection opened without naming a
        // VFS uses it.
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~SyncRecordingVfs()
    {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_original, 1);
        s_self = nullptr;
    }
    SyncRecordingVfs(const SyncRecordingVfs &) = delete;
    SyncRecordingVfs &operator=(const SyncRecordingVfs &) = delete;

private:
    // `base` must be the first member so that the sqlite3_file pointer SQLite passes in can be
    // cast to File.
    struct File
    {
        sqlite3_file base;
        sqlite3_file *real;
        std::string *name;
    };

    static sqlite3_file *real(sqlite3_file *file) { return reinterpret_cast<File *>(file)->real; }

    // The check is on the real pMethods, not on rc: SQLite calls xClose whenever pMethods is set,
    // even after a failed open. So the name is allocated, and the wrapper methods installed,
    // exactly when a close will follow.
    static int open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
    {
        auto *wrapper = reinterpret_cast<File *>(file);
        wrapper->real = reinterpret_cast<sqlite3_file *>(wrapper + 1);
        wrapper->name = nullptr;
        wrapper->base.pMethods = nullptr;
        const int rc = s_self->m_original->xOpen(s_self->m_original, name, wrapper->real, flags, outFlags);
        if (wrapper->real->pMethods) {
            // SQLite may open temporary files with a null name; those are reported as an empty
            // string.
            wrapper->name = new std::string(name ? name : "");
            wrapper->base.pMethods = &s_methods;
        }
        return rc;
    }

    static inline SyncRecordingVfs *s_self = nullptr;
    // Version 3 fills every slot up to xUnfetch. The lambdas capture nothing, so they convert to
    // the plain function pointers the struct needs. All of them except xClose and xSync only
    // forward to the real file.
    static inline const sqlite3_io_methods s_methods = {
        3,
        [](sqlite3_file *file) {
            auto *wrapper = reinterpret_cast<File *>(file);
            const int rc = wrapper->real->pMethods->xClose(wrapper->real);
            // The name is freed after the real file closes; the wrapper's memory itself belongs to
            // SQLite.
            delete wrapper->name;
            return rc;
        },
        [](sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset) {
            return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
        },
        [](sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset) {
            return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
        },
        [](sqlite3_file *file, sqlite3_int64 size) {
            return real(file)->pMethods->xTruncate(real(file), size);
        },
        [](sqlite3_file *file, int flags) {
            // The callback runs before the data is flushed, so a test sees each sync in the order
            // it was asked for.
            if (s_self && s_self->onSync)
                s_self->onSync(*reinterpret_cast<File *>(file)->name);
            return real(file)->pMethods->xSync(real(file), flags);
        },
        [](sqlite3_file *file, sqlite3_int64 *size) {
            return real(file)->pMethods->xFileSize(real(file), size);
        },
        [](sqlite3_file *file, int lock) { return real(file)->pMethods->xLock(real(file), lock); },
        [](sqlite3_file *file, int lock) { return real(file)->pMethods->xUnlock(real(file), lock); },
        [](sqlite3_file *file, int *reserved) {
            return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
        },
        [](sqlite3_file *file, int op, void *arg) {
            return real(file)->pMethods->xFileControl(real(file), op, arg);
        },
        [](sqlite3_file *file) { return real(file)->pMethods->xSectorSize(real(file)); },
        [](sqlite3_file *file) { return real(file)->pMethods->xDeviceCharacteristics(real(file)); },
        [](sqlite3_file *file, int page, int size, int extend, void volatile **memory) {
            return real(file)->pMethods->xShmMap(real(file), page, size, extend, memory);
        },
        [](sqlite3_file *file, int offset, int count, int flags) {
            return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
        },
        [](sqlite3_file *file) { real(file)->pMethods->xShmBarrier(real(file)); },
        [](sqlite3_file *file, int deleteFlag) {
            return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
        },
        [](sqlite3_file *file, sqlite3_int64 offset, int amount, void **pages) {
            return real(file)->pMethods->xFetch(real(file), offset, amount, pages);
        },
        [](sqlite3_file *file, sqlite3_int64 offset, void *page) {
            return real(file)->pMethods->xUnfetch(real(file), offset, page);
        },
    };

    sqlite3_vfs *m_original = nullptr;
    sqlite3_vfs m_vfs {};
};
