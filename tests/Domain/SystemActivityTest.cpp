#include "Domain/SystemActivity.h"
#include "Support/CaseName.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A sequence of flag changes and the edges it must report.
struct EdgeCase
{
    const char *name;
    QStringList steps; // "lock", "unlock", "saverOn", "saverOff", "sleep", "wake", "resign", "active"
    QStringList edges;
};

const EdgeCase edgeCases[] = {
    { "LockThenUnlock", { "lock", "unlock" }, { "away", "return" } },
    { "ScreensaverLockThenScreensaverStops", { "saverOn", "lock", "saverOff" }, { "away" } },
    { "TwoLocksInARow", { "lock", "lock" }, { "away" } },
    { "UnlockWithoutLock", { "unlock" }, {} },
    { "WakeWhileSessionInactive", { "resign", "sleep", "wake" }, { "away" } },
    { "SessionBecomesActiveLast", { "resign", "sleep", "wake", "active" }, { "away", "return" } },
};

class SystemActivityEdges : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(SystemActivityEdges, ReportsFirstAndLastReasonOnly)
{
    SystemActivity activity;
    QStringList edges;
    activity.onAway = [&] { edges.append("away"); };
    activity.onReturn = [&] { edges.append("return"); };
    EXPECT_FALSE(activity.isAway()); // learns only from changes
    for (const QString &step : GetParam().steps) {
        if (step == "lock" || step == "unlock")
            activity.setLocked(step == "lock");
        else if (step.startsWith("saver"))
            activity.setScreensaverRunning(step == "saverOn");
        else if (step == "sleep" || step == "wake")
            activity.setScreensAsleep(step == "sleep");
        else
            activity.setSessionInactive(step == "resign");
    }
    EXPECT_EQ(edges, GetParam().edges);
}

INSTANTIATE_TEST_SUITE_P(Table, SystemActivityEdges, ::testing::ValuesIn(edgeCases), CaseName());

} // namespace
