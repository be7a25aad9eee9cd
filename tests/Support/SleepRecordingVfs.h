#pragma once

#include <sqlite3.h>

#include <atomic>

// While it lives, every connection opened with SQLite's default file system
// hands its sleeps here: SQLite waits for a lock held by another connection
// by sleeping in steps, and this adds up the time asked for instead of
// sleeping. What a call asked for is the time it would have kept its thread
// waiting on a locked store, measured without waiting.
class SleepRecordingVfs
{
public:
    SleepRecordingVfs()
    {
        m_original = sqlite3_vfs_find(nullptr);
        m_vfs = *m_original;
        m_vfs.zName = "zorvik-sleep-recording";
        m_vfs.xSleep = [](sqlite3_vfs *, int microseconds) {
            s_asked += microseconds;
            return microseconds;
        };
        s_asked = 0;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~SleepRecordingVfs()
    {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_original, 1);
    }
    SleepRecordingVfs(const SleepRecordingVfs &) = delete;
    SleepRecordingVfs &operator=(const SleepRecordingVfs &) = delete;

    // Milliseconds of sleep asked for since the last take.
    long long takeMs() { return s_asked.exchange(0) / 1000; }

private:
    static inline std::atomic<long long> s_asked { 0 };
    sqlite3_vfs *m_original = nullptr;
    sqlite3_vfs m_vfs {};
};

// Put first among a test's bases, so that the file system is installed
// before the fixture after it opens its store.
struct RecordingSleeps
{
    SleepRecordingVfs sleeps;
};
