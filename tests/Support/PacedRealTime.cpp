#include "Support/PacedRealTime.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>

// The program's own clock_gettime, gettimeofday and time: the libraries'
// calls come here before they reach the C library's, and so do ours.

namespace {

using ClockRead = int (*)(clockid_t, timespec *);

// The C library's clock_gettime (through the kernel's fast path), found
// when the program starts; a system call until then.
ClockRead machineClockRead = nullptr;

[[gnu::constructor]] void findMachineClock()
{
    machineClockRead = reinterpret_cast<ClockRead>(dlsym(RTLD_NEXT, "clock_gettime"));
}

int readMachineClock(clockid_t clock, timespec *time)
{
    if (machineClockRead)
        return machineClockRead(clock, time);
    return int(syscall(SYS_clock_gettime, clock, time));
}

constexpr std::int64_t nanosPerSecond = 1'000'000'000;

std::int64_t nanos(const timespec &time)
{
    return std::int64_t(time.tv_sec) * nanosPerSecond + time.tv_nsec;
}

timespec fromNanos(std::int64_t value)
{
    std::int64_t seconds = value / nanosPerSecond;
    std::int64_t rest = value % nanosPerSecond;
    if (rest < 0) {
        rest += nanosPerSecond;
        --seconds;
    }
    return { time_t(seconds), long(rest) };
}

// Set once, before `paced` goes on, and read by every thread after: the
// pace, the wall clock's shift, and where each paced clock stood when the
// pace was set, by the clock's id.
std::atomic<bool> paced { false };
double pace = 1;
std::int64_t shift = 0;
constexpr clockid_t pacedClocks[]
    = { CLOCK_REALTIME, CLOCK_REALTIME_COARSE, CLOCK_MONOTONIC, CLOCK_MONOTONIC_COARSE };
constexpr int clockIds = 8;
std::int64_t start[clockIds] = {};

bool isPaced(clockid_t clock)
{
    for (clockid_t one : pacedClocks) {
        if (one == clock)
            return true;
    }
    return false;
}

bool isWall(clockid_t clock)
{
    return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

} // namespace

extern "C" int clock_gettime(clockid_t clock, timespec *now) noexcept
{
    const int result = readMachineClock(clock, now);
    if (result != 0 || !paced.load(std::memory_order_acquire) || !isPaced(clock))
        return result;
    const std::int64_t from = start[clock];
    std::int64_t read = from + std::int64_t(std::llround(double(nanos(*now) - from) * pace));
    if (isWall(clock))
        read += shift;
    *now = fromNanos(read);
    return result;
}

extern "C" int gettimeofday(timeval *now, void *) noexcept
{
    timespec read {};
    const int result = clock_gettime(CLOCK_REALTIME, &read);
    if (result == 0)
        *now = { read.tv_sec, read.tv_nsec / 1000 };
    return result;
}

extern "C" time_t time(time_t *seconds) noexcept
{
    timespec read {};
    clock_gettime(CLOCK_REALTIME, &read);
    if (seconds)
        *seconds = read.tv_sec;
    return read.tv_sec;
}

namespace PacedRealTime {

void set(double newPace, std::chrono::milliseconds newShift)
{
    static_assert(CLOCK_MONOTONIC_COARSE < clockIds && CLOCK_REALTIME_COARSE < clockIds);
    for (clockid_t clock : pacedClocks) {
        timespec now {};
        readMachineClock(clock, &now);
        start[clock] = nanos(now);
    }
    pace = newPace;
    shift = std::chrono::nanoseconds(newShift).count();
    paced.store(true, std::memory_order_release);
}

} // namespace PacedRealTime
