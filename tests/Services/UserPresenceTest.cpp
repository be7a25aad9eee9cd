/*
 * Tests for UserPresence. A Rig wires fake idle, call, display-wake and full-screen sources to one
 * shared log and builds the oracle over them, so each test can set the signals and read which
 * probes ran and in what order. The decision table checks the presence a single refresh returns
 * and the exact probes it asked, showing that evaluation stops at the first signal that settles
 * the answer. The plan table checks the one re-check delay left pending on the manual clock. The
 * remaining tests advance the clock, fire idle-watch callbacks, lock edges and setting changes,
 * and destroy the oracle, to check when evaluations run and when changes are published.
 */
#include "Services/UserPresence.h"

#include "Domain/SystemActivity.h"
#include "Support/CaseName.h"
#include "Support/FakeCallMonitor.h"
#include "Support/FakeDisplayWakeRequests.h"
#include "Support/FakeFullScreenMonitor.h"
#include "Support/FakeIdleTime.h"
#include "Support/ManualClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Found by argument-dependent lookup, so it lives beside Presence.
void PrintTo(const Presence &p, std::ostream *os)
{
    // Google Test finds this through argument-dependent lookup to print a Presence in failure
    // messages; anything neither away nor present is printed by its busy kind.
    if (p.isAway())
        *os << "away";
    else if (p.isPresent())
        *os << "present";
    else
        *os << (p.busyKind() == Presence::Busy::Call ? "busy(call)" : "busy(presentation)");
}

using Request = DisplayWakeRequests::Request;

namespace {

// Display-wake requests from this pid belong to the program itself, so the
// IdleOwnWakeRequestIgnored row expects them not to keep the user present.
constexpr qint64 ownPid = 100;
// The full-screen fake logs each screen it is asked about by the screen's left x, so these two
// screens show up as "fullScreen:0" and "fullScreen:1920", in this order.
const QRect primary(0, 0, 1920, 1080);
const QRect secondary(1920, 0, 1280, 1024);

const Presence call = Presence::busy(Presence::Busy::Call);
const Presence presentation = Presence::busy(Presence::Busy::Presentation);

// Each fake writes the name of every probe it answers into the one shared log, so a test sees the
// order of reads across all the sources.
struct Rig
{
    // The same ManualClock is handed to the oracle twice, so time passes and timers fire only
    // through advance and runDue.
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    QStringList log;
    FakeIdleTime idle;
    FakeCallMonitor calls;
    FakeDisplayWakeRequests wake;
    FakeFullScreenMonitor fullScreen { clock };
    SystemActivity activity;
    // countsAwayAsBreak, idleThreshold in seconds, and the flag the case tables call holds; tests
    // assign this later and the oracle reads it through the lambda below.
    PresenceRules::Options options { true, 300, true };
    QList<QRect> screens { primary, secondary };
    std::unique_ptr<UserPresence> oracle;

    Rig()
    {
        idle.log = &log;
        calls.log = &log;
        wake.log = &log;
        fullScreen.log = &log;
        // The options and screens lambdas capture this, so later assignments are seen on the next
        // evaluation; it also means a Rig must stay where it was built.
        oracle = std::make_unique<UserPresence>(UserPresence::Sources { [this] { return options; }, &activity,
            &idle, &calls, &wake, &fullScreen, [this] { return screens; }, &clock, &clock, ownPid });
    }
    // The delay from the current clock time to the soonest pending timer, or nullopt when nothing
    // is planned.
    std::optional<std::chrono::milliseconds> nextCheck() const { return clock.nextDeadline(); }
};

// One row of the decision: the signals, the presence and the probes asked.
struct DecisionCase
{
    const char *name;
    bool locked;
    bool countsAway;
    // nullopt stands for an unknown idle time, which the last row expects to count as active.
    std::optional<double> idle;
    bool holds;
    // nullopt stands for a device that cannot be read, which counts as not in use.
    std::optional<bool> microphone;
    std::optional<bool> camera;
    // nullopt stands for a wake-request list that cannot be read, which counts as no request.
    std::optional<QList<Request>> requests;
    QList<QRect> fullScreens;
    Presence expected;
    // The probe names the log must hold after one refresh, in order.
    QStringList probes;
};

const auto keeping = FakeDisplayWakeRequests::keepingAwake();
const QList<Request> none;
const QList<Request> ownOnly { { ownPid, "zorvik", DisplayWakeRequests::logindIdle } };
const QList<Request> toolOnly { { 77, "caffeine", DisplayWakeRequests::logindIdle } };
// Gives nullopt a name so the table rows read as what they mean.
const std::nullopt_t unreadable = std::nullopt;
const QStringList devices { "idle", "microphone", "camera", "displayWake" };
// All four device probes followed by both screens, in screen order; this is expected when a wake
// request is held and no screen is full.
const QStringList allScreens = devices + QStringList { "fullScreen:0", "fullScreen:1920" };

// The threshold is 300 s. Idle at 100 counts as active, idle at 400 counts as past the threshold,
// and IdleAtThresholdExactly shows that 300 itself is away. In ActiveWakeStopsAtFirstFullScreen
// the primary screen at x 0 is full, so the screen at 1920 is never asked about.
const DecisionCase decisionCases[] = {
    { "LockedIsAwayWhateverElse", true, true, 0, true, true, true, keeping, { primary }, Presence::away(),
        { "idle" } },
    { "IdleNotCountedHoldsOff", false, false, 5000, false, true, true, keeping, { primary },
        Presence::present(), { "idle" } },
    { "ActiveHoldsOffAsksNoDevice", false, true, 100, false, true, true, keeping, { primary },
        Presence::present(), { "idle" } },
    { "ActiveMicrophone", false, true, 100, true, true, false, keeping, {}, call, { "idle", "microphone" } },
    { "ActiveCamera", false, true, 100, true, false, true, keeping, {}, call,
        { "idle", "microphone", "camera" } },
    { "ActiveWakeAndSecondScreenFull", false, true, 100, true, false, false, keeping, { secondary },
        presentation, allScreens },
    { "ActiveWakeStopsAtFirstFullScreen", false, true, 100, true, false, false, keeping, { primary },
        presentation, devices + QStringList { "fullScreen:0" } },
    { "ActiveWakeNoFullScreen", false, true, 100, true, false, false, keeping, {}, Presence::present(),
        allScreens },
    { "ActiveNoWake", false, true, 100, true, false, false, none, { primary }, Presence::present(), devices },
    { "ActiveWakeUnreadable", false, true, 100, true, false, false, unreadable, { primary },
        Presence::present(), devices },
    { "ActiveUnreadableDevicesAreNotInUse", false, true, 100, true, unreadable, unreadable, none, {},
        Presence::present(), devices },
    { "IdleNotCountedHoldsOnMicrophone", false, false, 5000, true, true, false, none, {}, call,
        { "idle", "microphone" } },
    { "IdleMicrophoneHoldsOff", false, true, 400, false, true, false, none, {}, Presence::present(),
        { "idle", "microphone" } },
    { "IdleMicrophoneHoldsOn", false, true, 400, true, true, false, none, {}, call,
        { "idle", "microphone" } },
    { "IdleCameraHoldsOff", false, true, 400, false, false, true, none, {}, Presence::present(),
        { "idle", "microphone", "camera" } },
    { "IdleWakeUnreadable", false, true, 400, true, false, false, unreadable, { primary }, Presence::away(),
        devices },
    { "IdleNoWake", false, true, 400, true, false, false, none, { primary }, Presence::away(), devices },
    { "IdleAtThresholdExactly", false, true, 300, true, false, false, none, {}, Presence::away(), devices },
    { "IdleOwnWakeRequestIgnored", false, true, 400, true, false, false, ownOnly, { primary },
        Presence::away(), devices },
    { "IdleKeepAwakeToolIgnored", false, true, 400, true, false, false, toolOnly, { primary },
        Presence::away(), devices },
    { "IdleWakeHoldsOff", false, true, 400, false, false, false, keeping, { primary }, Presence::present(),
        devices },
    { "IdleWakeFullScreen", false, true, 400, true, false, false, keeping, { secondary }, presentation,
        allScreens },
    { "IdleWakeNoFullScreen", false, true, 400, true, false, false, keeping, {}, Presence::present(),
        allScreens },
    { "IdleTimeUnknownCountsAsActive", false, true, std::nullopt, false, false, false, none, {},
        Presence::present(), { "idle" } },
};

class UserPresenceDecision : public ::testing::TestWithParam<DecisionCase>
{
};

TEST_P(UserPresenceDecision, DecidesAndAsksOnlyWhatItNeeds)
{
    const DecisionCase &c = GetParam();
    Rig rig;
    rig.activity.setLocked(c.locked);
    // The lock is set before the log is cleared, so the compared log holds only what refresh asks.
    rig.log.clear();
    rig.options = { c.countsAway, 300, c.holds };
    rig.idle.seconds = c.idle;
    rig.calls.microphone = c.microphone;
    rig.calls.camera = c.camera;
    rig.wake.requests = c.requests;
    rig.fullScreen.fullScreens = c.fullScreens;

    EXPECT_EQ(rig.oracle->refresh(), c.expected);
    // refresh both returns the new presence and stores it, so state must match the same value.
    EXPECT_EQ(rig.oracle->state(), c.expected);
    EXPECT_EQ(rig.log, c.probes);
}

INSTANTIATE_TEST_SUITE_P(Table, UserPresenceDecision, ::testing::ValuesIn(decisionCases), CaseName());

// The wake request would make the result hinge on full screen; an unknown answer yields present,
// not presentation.
TEST(UserPresence, FullScreenUnknownCountsAsNotFullScreen)
{
    Rig rig;
    rig.wake.requests = keeping;
    rig.fullScreen.unknown = true;
    EXPECT_EQ(rig.oracle->refresh(), Presence::present());
}

// One row of the re-check plan: a setting of the signals and what follows.
struct PlanCase
{
    const char *name;
    bool locked;
    bool countsAway;
    double idle;
    bool holds;
    // Passed to setWatchesForBusy; it only adds a busy poll when holds is also set, as
    // WatchingWithoutHoldingIsNoBusyPoll shows.
    bool watches;
    bool microphone;
    std::optional<QList<Request>> requests;
    Presence expected;
    std::optional<std::chrono::milliseconds> next;
};

// Worked delays: with idle at 120 and a threshold of 300, the next check is 300 - 120 + 1 = 181 s.
// Idle at 290 gives 11 s, which is sooner than the 15 s busy poll. Busy re-checks every 15 s, away
// by idle polls every 2 s, and idle kept present by a microphone with holds off re-checks after 30
// s.
const PlanCase planCases[] = {
    { "BusyEvery15s", false, true, 100, true, false, true, none, call, 15s },
    { "AwayByLockWaitsForTheEdge", true, true, 0, true, false, false, none, Presence::away(), std::nullopt },
    { "AwayByIdlePollsEvery2s", false, true, 400, true, false, false, none, Presence::away(), 2s },
    { "PresentNotCountingNothingRuns", false, false, 5000, false, false, false, none, Presence::present(),
        std::nullopt },
    { "PresentNotCountingBusyPoll", false, false, 100, true, true, false, none, Presence::present(), 15s },
    { "WatchingWithoutHoldingIsNoBusyPoll", false, false, 100, false, true, false, none, Presence::present(),
        std::nullopt },
    { "PresentIdleKeptBy30s", false, true, 400, false, false, true, none, Presence::present(), 30s },
    { "PresentIdleKeptByBusyPoll15s", false, true, 400, true, true, false, keeping, Presence::present(),
        15s },
    { "PresentUntilThresholdPlus1s", false, true, 120, true, false, false, none, Presence::present(), 181s },
    { "ThresholdSoonerThanBusyPoll", false, true, 290, true, true, false, none, Presence::present(), 11s },
    { "BusyPollSoonerThanThreshold", false, true, 100, true, true, false, none, Presence::present(), 15s },
};

class UserPresencePlan : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(UserPresencePlan, PlansAtMostOneNextEvaluation)
{
    const PlanCase &c = GetParam();
    Rig rig;
    rig.options = { c.countsAway, 300, c.holds };
    rig.idle.seconds = c.idle;
    rig.calls.microphone = c.microphone;
    rig.wake.requests = c.requests;
    rig.activity.setLocked(c.locked);
    rig.oracle->setWatchesForBusy(c.watches);

    EXPECT_EQ(rig.oracle->refresh(), c.expected);
    EXPECT_EQ(rig.nextCheck(), c.next);
    // Each plan replaces the previous one, so refresh never leaves more than one timer pending.
    EXPECT_LE(rig.clock.pendingTimers(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, UserPresencePlan, ::testing::ValuesIn(planCases), CaseName());

// Idle 120 at start plans a check at 181 s; idle becomes 301 before time moves, yet state only
// turns away when that check fires.
TEST(UserPresence, PlannedCheckFindsTheUserIdle)
{
    Rig rig;
    rig.idle.seconds = 120;
    rig.oracle->start();
    rig.idle.seconds = 301;
    rig.clock.advance(180s);
    EXPECT_EQ(rig.oracle->state(), Presence::present());
    rig.clock.advance(1s);
    EXPECT_EQ(rig.oracle->state(), Presence::away());
}

// While the user is still past the threshold, the 2 s poll reads only the idle time; a reading
// under the threshold triggers one full evaluation and a single change.
TEST(UserPresence, IdlePollEvaluatesOnlyOnceTheUserIsBack)
{
    Rig rig;
    rig.idle.seconds = 400;
    rig.oracle->start();
    int changes = 0;
    rig.oracle->onChange = [&](Presence) { ++changes; };
    rig.log.clear();

    rig.idle.seconds = 402;
    rig.clock.advance(2s);
    rig.idle.seconds = 404;
    rig.clock.advance(2s);
    EXPECT_EQ(rig.log, QStringList({ "idle", "idle" })); // polled, never evaluated
    EXPECT_EQ(changes, 0);

    rig.idle.seconds = 1;
    rig.clock.advance(2s);
    EXPECT_EQ(rig.oracle->state(), Presence::present());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig.nextCheck(), 300s); // 300 - 1 + 1
}

// Where the idle source tells of input as it comes, nothing runs while the
// user stays away, and the return is evaluated as the input comes; where it
// cannot, the idle time is read every 2 s.
TEST(UserPresence, AwayByIdleWaitsForInputWhereTheSourceTellsOfIt)
{
    struct Case
    {
        bool canWatch;
        std::optional<std::chrono::milliseconds> next;
        std::optional<double> watched;
    };
    // With a watch, no timer is planned and the source is asked to call back below 300, the
    // threshold; without one, a 2 s poll is planned instead.
    for (const Case c : { Case { true, std::nullopt, 300.0 }, Case { false, 2s, std::nullopt } }) {
        SCOPED_TRACE(c.canWatch ? "watch" : "poll");
        Rig rig;
        rig.idle.canWatch = c.canWatch;
        rig.idle.seconds = 400;
        rig.oracle->start();
        EXPECT_EQ(rig.oracle->state(), Presence::away());
        EXPECT_EQ(rig.nextCheck(), c.next);
        EXPECT_EQ(rig.idle.watchedBelow(), c.watched);
    }
}

// After an hour away with a watch in place, input at idle 0 causes exactly one idle read, drops
// the watch and plans 300 - 0 + 1 = 301 s.
TEST(UserPresence, InputEndsTheWaitWithOneEvaluation)
{
    Rig rig;
    rig.idle.canWatch = true;
    rig.idle.seconds = 400;
    rig.oracle->start();
    int changes = 0;
    rig.oracle->onChange = [&](Presence) { ++changes; };
    rig.log.clear();

    rig.idle.seconds = 4000;
    rig.clock.advance(3600s);
    EXPECT_TRUE(rig.log.isEmpty()); // nothing read while the user stays away

    // Simulates the source reporting input at idle time 0.
    rig.idle.input(0);
    EXPECT_EQ(rig.oracle->state(), Presence::present());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig.log.count("idle"), 1);
    EXPECT_EQ(rig.idle.watchedBelow(), std::nullopt);
    EXPECT_EQ(rig.nextCheck(), 301s);
}

// An evaluation from elsewhere replaces the wait, and the oracle going away
// ends it.
TEST(UserPresence, WaitIsReplacedByTheNextPlanAndEndsWithTheOracle)
{
    Rig rig;
    rig.idle.canWatch = true;
    rig.idle.seconds = 400;
    rig.oracle->start();
    ASSERT_TRUE(rig.idle.watchedBelow());

    rig.activity.setLocked(true); // the unlock edge evaluates instead
    EXPECT_EQ(rig.idle.watchedBelow(), std::nullopt);
    EXPECT_EQ(rig.clock.pendingTimers(), 0);

    rig.activity.setLocked(false);
    ASSERT_TRUE(rig.idle.watchedBelow());
    // Destroying the oracle must drop the watch it registered with the idle source.
    rig.oracle.reset();
    EXPECT_EQ(rig.idle.watchedBelow(), std::nullopt);
}

// The watching source went away: the evaluation it causes finds the idle
// time unknown, which never keeps anyone away.
TEST(UserPresence, LostWatchEvaluatesAndCountsTheUserPresent)
{
    Rig rig;
    rig.idle.canWatch = true;
    rig.idle.seconds = 400;
    rig.oracle->start();
    rig.idle.canWatch = false;
    // canWatch is cleared first, so the evaluation that the loss causes cannot take a new watch.
    rig.idle.lose();
    EXPECT_EQ(rig.oracle->state(), Presence::present());
    EXPECT_EQ(rig.nextCheck(), 301s);
}

// A watch that calls back while the idle time still says away must not be
// taken again at once, which would spin: the 2 s poll takes over.
TEST(UserPresence, WatchCallingBackWhileStillIdleHandsOverToThePoll)
{
    // The callback arrives with idle still at 400: the state stays away, the watch is dropped and
    // a 2 s poll takes over, which then finds the user back.
    Rig rig;
    rig.idle.canWatch = true;
    rig.idle.seconds = 400;
    rig.oracle->start();
    rig.idle.callBack();
    EXPECT_EQ(rig.oracle->state(), Presence::away());
    EXPECT_EQ(rig.idle.watchedBelow(), std::nullopt);
    EXPECT_EQ(rig.nextCheck(), 2s);

    rig.idle.seconds = 1;
    rig.clock.advance(2s);
    EXPECT_EQ(rig.oracle->state(), Presence::present());
}

// Busy by call lasts at most 7200 s: at 7199 s it is still a call, at 7200 s it turns present, and
// it stays present while the microphone stays on; only turning the microphone off and on again
// counts as a new call.
TEST(UserPresence, LongCallIsCappedAfterTwoHoursUntilItEnds)
{
    Rig rig;
    rig.calls.microphone = true;
    rig.oracle->start();
    EXPECT_EQ(rig.oracle->state(), call);

    rig.clock.advance(7199s); // re-checked every 15 s meanwhile
    EXPECT_EQ(rig.oracle->refresh(), call);
    rig.clock.advance(1s);
    EXPECT_EQ(rig.oracle->refresh(), Presence::present());
    // An hour past the cap, the 15 s re-checks have still not turned it back into a call.
    rig.clock.advance(3600s);
    EXPECT_EQ(rig.oracle->state(), Presence::present());

    rig.calls.microphone = false;
    EXPECT_EQ(rig.oracle->refresh(), Presence::present());
    rig.calls.microphone = true;
    EXPECT_EQ(rig.oracle->refresh(), call); // a new call starts a new two hours
}

// Changes reach both onChange and the stateChanged signal; the first refresh matches the starting
// present state and the repeated call refresh changes nothing, so only two changes are seen.
TEST(UserPresence, PublishesOnlyRealChanges)
{
    Rig rig;
    QList<Presence> seen;
    rig.oracle->onChange = [&](Presence p) { seen.append(p); };
    QSignalSpy spy(rig.oracle.get(), &UserPresence::stateChanged);

    rig.oracle->refresh(); // present, as it starts
    rig.calls.microphone = true;
    rig.oracle->refresh();
    rig.oracle->refresh();
    rig.calls.microphone = false;
    rig.wake.requests = keeping;
    rig.fullScreen.fullScreens = { primary };
    rig.oracle->refresh();

    EXPECT_EQ(seen, QList<Presence>({ call, presentation }));
    EXPECT_EQ(spy.count(), 2);
}

TEST(UserPresence, SystemEdgesFrameTheEvaluation)
{
    Rig rig;
    rig.oracle->start();
    // Logging the edges and changes into the probe log shows their order relative to the probes.
    rig.oracle->onSystemAwayChange = [&](bool away) { rig.log.append(away ? "system:away" : "system:back"); };
    rig.oracle->onChange = [&](Presence p) { rig.log.append(p.isAway() ? "change:away" : "change:other"); };
    rig.log.clear();

    rig.activity.setLocked(true);
    // Locking reports system away before evaluating, then plans nothing while locked.
    EXPECT_EQ(rig.log, QStringList({ "system:away", "idle", "change:away" }));
    EXPECT_EQ(rig.clock.pendingTimers(), 0);

    rig.log.clear();
    rig.activity.setLocked(false);
    // Unlocking evaluates in full first and only then reports the system back.
    EXPECT_EQ(rig.log,
        QStringList({ "idle", "microphone", "camera", "displayWake", "change:other", "system:back" }));
}

// Setting changes before start are ignored. After start, two changes coalesce into one evaluation
// once runDue runs, and the new threshold of 180 with idle at 120 plans 180 - 120 + 1 = 61 s.
TEST(UserPresence, SettingChangesCauseOneEvaluationWithTheNewThreshold)
{
    Rig rig;
    rig.idle.seconds = 120;
    rig.oracle->settingsDidChange(); // not started: not followed yet
    rig.clock.runDue();
    EXPECT_TRUE(rig.log.isEmpty());

    rig.oracle->start();
    EXPECT_EQ(rig.nextCheck(), 181s);
    rig.log.clear();
    rig.options.idleThreshold = 180;
    rig.oracle->settingsDidChange();
    rig.oracle->settingsDidChange();
    rig.clock.runDue();
    EXPECT_EQ(rig.log.count("idle"), 1);
    EXPECT_EQ(rig.nextCheck(), 61s);
}

// With away not counted, nothing is planned. Turning busy watching on evaluates once and plans the
// 15 s poll; setting the same value again evaluates nothing; the poll then finds the camera.
TEST(UserPresence, WatchingForBusyEvaluatesOnRealChangeOnly)
{
    Rig rig;
    rig.options.countsAwayAsBreak = false;
    rig.oracle->start();
    EXPECT_EQ(rig.nextCheck(), std::nullopt);
    rig.log.clear();

    rig.oracle->setWatchesForBusy(true);
    EXPECT_EQ(rig.log.count("idle"), 1);
    EXPECT_EQ(rig.nextCheck(), 15s);
    rig.oracle->setWatchesForBusy(true);
    EXPECT_EQ(rig.log.count("idle"), 1);

    rig.calls.camera = true;
    rig.clock.advance(15s);
    EXPECT_EQ(rig.oracle->state(), call);
}

// The asker evaluates on each call while the oracle lives and answers present after it is
// destroyed, with no timer left and lock edges reaching nothing.
TEST(UserPresence, AskerAnswersPresentOnceTheOracleIsGone)
{
    Rig rig;
    rig.calls.microphone = true;
    auto ask = UserPresence::asker(rig.oracle.get());
    EXPECT_EQ(ask(), call);
    rig.oracle.reset();
    EXPECT_EQ(ask(), Presence::present());
    EXPECT_EQ(rig.clock.pendingTimers(), 0);
    rig.activity.setLocked(true); // edges reach nobody
}

} // namespace
