#include "Platform/LinuxSystemClockWatcher.h"
#include "Support/CaseName.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct OffsetCase
{
    const char *name;
    std::chrono::nanoseconds before;
    std::chrono::nanoseconds now;
    bool set;
};

class WallClockSetTest : public ::testing::TestWithParam<OffsetCase>
{
};

// The clock timer is cancelled by every resume from suspend as well as by
// every set; only a set changes the wall clock's lead over the boot clock.
// Reporting a resume as a set would make the scheduler search from the
// waking time and skip an alert that came due a few seconds before it.
TEST_P(WallClockSetTest, OnlyAStepOfTheWallClockAgainstTheBootClockCounts)
{
    EXPECT_EQ(LinuxSystemClockWatcher::wallClockWasSet(GetParam().before, GetParam().now), GetParam().set);
}

INSTANTIATE_TEST_SUITE_P(Offsets, WallClockSetTest,
    ::testing::Values(OffsetCase { "resume", 1'780'000'000s, 1'780'000'000s, false },
        OffsetCase { "resumeWithReadingJitter", 1'780'000'000s, 1'780'000'000s + 40us, false },
        OffsetCase { "setForwardAnHour", 1'780'000'000s, 1'780'003'600s, true },
        OffsetCase { "setBackTwoMinutes", 1'780'000'000s, 1'779'999'880s, true },
        OffsetCase { "ntpStepOfASecond", 1'780'000'000s, 1'780'000'000s - 1s, true }),
    CaseName());

} // namespace
