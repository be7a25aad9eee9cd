/*
 * Tests NotchLiveModel's timed phase machine. Show grows the shape and then fades the content in;
 * hide fades the content out, collapses and clears the activity. When calls are made in the same
 * turn or in the middle of a motion, the latest request wins. The fixture logs a Frame each time
 * the phase or content signals fire with a new state, advancing the clock one millisecond at a
 * time so every frame carries the exact millisecond its timer fired.
 */
#include "Features/LivePill/NotchLiveModel.h"

#include "Support/CaseName.h"
#include "Support/ManualClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Phase = NotchLivePhase;
using Motion = NotchAlertMotion::Name;

namespace {

// One observed change: when, the shape, the content, and the motion it was made under.
struct Frame
{
    // Milliseconds counted by advance since the fixture last reset elapsed.
    qint64 ms;
    Phase phase;
    bool showsContent;
    Motion motion;

    friend bool operator==(const Frame &, const Frame &) = default;
    friend void PrintTo(const Frame &f, std::ostream *os)
    {
        *os << f.ms << "ms phase " << int(f.phase) << " content " << f.showsContent << " motion "
            << int(f.motion);
    }
};

LiveActivity activity(const QString &title)
{
    LiveActivity a;
    a.title = title;
    return a;
}

class NotchLiveModelTest : public ::testing::Test
{
protected:
    NotchLiveModelTest()
    {
        const auto log = [this] {
            const Frame frame { elapsed, model.phase(), model.showsContent(), model.motion() };
            // Both signals may fire for one change, so a frame equal to the last one is not logged
            // again.
            if (frames.isEmpty() || !(frames.last() == frame))
                frames.append(frame);
        };
        QObject::connect(&model, &NotchLiveModel::phaseChanged, log);
        QObject::connect(&model, &NotchLiveModel::showsContentChanged, log);
        QObject::connect(&model, &NotchLiveModel::activityChanged, [this] { ++activityChanges; });
        model.onHidden = [this] { hiddenAt.append(elapsed); };
    }

    void advance(qint64 ms)
    {
        // Stepping one millisecond at a time lets each timer fire at its exact time, which the
        // frame times rely on.
        for (qint64 i = 0; i < ms; ++i) {
            ++elapsed;
            clock.advance(1ms);
        }
    }

    // Runs 200 ms, past the 120 ms content fade-in, then clears the logs so each test sees only
    // what happens after the pill is up.
    void shown(const QString &title = QStringLiteral("Focus"))
    {
        model.show(activity(title));
        advance(200);
        frames.clear();
        activityChanges = 0;
        elapsed = 0;
    }

    ManualClock clock { QDateTime::fromSecsSinceEpoch(0, Qt::UTC) };
    NotchLiveModel model { clock };
    qint64 elapsed = 0;
    QList<Frame> frames;
    QList<qint64> hiddenAt;
    int activityChanges = 0;
};

TEST_F(NotchLiveModelTest, ShowGrowsTheShapeThenFadesTheContentIn)
{
    model.show(activity(QStringLiteral("Focus")));
    EXPECT_EQ(model.activity()->title, QStringLiteral("Focus")) << "the activity is set during the call";
    // Nothing moves during the call; the grow shows up on the next clock step, at 1 ms.
    EXPECT_EQ(model.phase(), Phase::Hidden) << "the motion starts after the caller returns";
    advance(200);
    // The shape grows at 1 ms while the content stays hidden, and the content fades in at 120 ms.
    EXPECT_EQ(frames,
        (QList<Frame> {
            { 1, Phase::Pill, false, Motion::Expand }, { 120, Phase::Pill, true, Motion::ContentIn } }));
}

TEST_F(NotchLiveModelTest, VisiblePillOnlySwapsItsActivity)
{
    shown();
    model.expand();
    frames.clear();
    model.show(activity(QStringLiteral("Pause")));
    // A visible pill only swaps its activity, so no frames are logged and the phase stays Card.
    advance(500);
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_EQ(model.phase(), Phase::Card) << "an open card stays open";
    EXPECT_EQ(model.activity()->title, QStringLiteral("Pause"));
    EXPECT_EQ(activityChanges, 1);
    model.show(activity(QStringLiteral("Pause")));
    EXPECT_EQ(activityChanges, 1) << "the same activity notifies nobody";
}

TEST_F(NotchLiveModelTest, CompletedHideFadesCollapsesThenClears)
{
    shown();
    model.hide();
    advance(600);
    // The content fades out at 1 ms, the shape collapses at 80 ms, and the activity is cleared and
    // onHidden runs at 530 ms.
    EXPECT_EQ(frames,
        (QList<Frame> {
            { 1, Phase::Pill, false, Motion::ContentOut }, { 80, Phase::Hidden, false, Motion::Collapse } }));
    EXPECT_FALSE(model.activity());
    EXPECT_EQ(hiddenAt, (QList<qint64> { 530 }));
    // A hide on an already hidden model does nothing, so onHidden is not called a second time.
    model.hide();
    advance(600);
    EXPECT_EQ(hiddenAt.size(), 1) << "a hidden pill does not hide again";
}

TEST_F(NotchLiveModelTest, HideThenShowInTheSameTurnEndsShown)
{
    shown();
    model.hide();
    // The show given in the same turn replaces the pending hide, so the model never reaches
    // Hidden.
    model.show(activity(QStringLiteral("Pause")));
    advance(1000);
    EXPECT_EQ(model.phase(), Phase::Pill);
    EXPECT_TRUE(model.showsContent());
    EXPECT_EQ(model.activity()->title, QStringLiteral("Pause"));
    EXPECT_TRUE(hiddenAt.isEmpty());
}

TEST_F(NotchLiveModelTest, ShowThenHideInTheSameTurnEndsHidden)
{
    model.show(activity(QStringLiteral("Focus")));
    // The hide given in the same turn wins over the show, and onHidden still runs once.
    model.hide();
    advance(1000);
    EXPECT_EQ(model.phase(), Phase::Hidden);
    EXPECT_FALSE(model.activity());
    EXPECT_EQ(hiddenAt.size(), 1);
}

struct InterruptCase
{
    const char *name;
    qint64 showAfterMs;
    bool collapsedFirst;
};

class NotchLiveModelInterruptTest : public NotchLiveModelTest,
                                    public ::testing::WithParamInterface<InterruptCase>
{
};

TEST_P(NotchLiveModelInterruptTest, ShowDuringAHideWinsAndNeverEndsHidden)
{
    shown();
    model.hide();
    // The content fade ends at 80 ms, so a show after 50 ms lands before the collapse and one
    // after 200 ms lands during it.
    advance(GetParam().showAfterMs);
    EXPECT_EQ(model.phase() == Phase::Hidden, GetParam().collapsedFirst);
    model.show(activity(QStringLiteral("Focus")));
    advance(1000);
    EXPECT_EQ(model.phase(), Phase::Pill);
    EXPECT_TRUE(model.showsContent());
    ASSERT_TRUE(model.activity());
    EXPECT_TRUE(hiddenAt.isEmpty());
}

const InterruptCase interruptCases[] = {
    { "before the collapse", 50, false },
    { "while collapsing", 200, true },
};
INSTANTIATE_TEST_SUITE_P(Table, NotchLiveModelInterruptTest, ::testing::ValuesIn(interruptCases), CaseName());

TEST_F(NotchLiveModelTest, SecondHideWhileHidingRunsOnHiddenOnce)
{
    shown();
    model.hide();
    // Repeated hides during one hide motion do not restart it or add calls to onHidden.
    advance(40);
    model.hide();
    advance(200);
    model.hide();
    advance(1000);
    EXPECT_EQ(hiddenAt.size(), 1);
}

TEST_F(NotchLiveModelTest, ExpandOnlyFromAVisibleUncoveredPill)
{
    model.expand();
    EXPECT_EQ(model.phase(), Phase::Hidden);
    model.show(activity(QStringLiteral("Focus")));
    // At 60 ms the content has not faded in yet, since that happens at 120 ms, so expand is
    // refused.
    advance(60);
    model.expand();
    EXPECT_EQ(model.phase(), Phase::Pill) << "not before the content shows";
    // By 160 ms the content shows, so only the cover still blocks expand.
    advance(100);
    model.setCovered(true);
    model.expand();
    EXPECT_EQ(model.phase(), Phase::Pill) << "not while covered";
    model.setCovered(false);
    model.expand();
    EXPECT_EQ(model.phase(), Phase::Card);
    EXPECT_EQ(model.motion(), Motion::Expand);
    model.shrink();
    EXPECT_EQ(model.phase(), Phase::Pill);
    EXPECT_EQ(model.motion(), Motion::Collapse);
    // Shrinking a pill that is not open changes nothing.
    model.shrink();
    EXPECT_EQ(model.phase(), Phase::Pill);
}

TEST_F(NotchLiveModelTest, CoveringUsesTheContentMotionsOrTheReducedOne)
{
    // Covering changes the motion even while hidden: the content motions are used normally, and
    // the reduced motion replaces them when reduce motion is on.
    model.setCovered(true);
    EXPECT_EQ(model.motion(), Motion::ContentOut);
    model.setCovered(false);
    EXPECT_EQ(model.motion(), Motion::ContentIn);
    model.setReduceMotion(true);
    model.setCovered(true);
    EXPECT_TRUE(model.isCovered());
    EXPECT_EQ(model.motion(), Motion::Reduced);
}

} // namespace
