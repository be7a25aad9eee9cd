/*
 * Tests NotchLivePresentation, the view-facing layer that reads a NotchLiveModel. It checks the
 * outline's size, corner radii and shadow in each phase, the fixed panel frame, the control
 * descriptors and accessible label, and a countdown that ticks only while the content is visible.
 * The presentation gets geometry for a 200 by 32 notch and a model driven by the same manual
 * clock, so advancing the clock moves both.
 */
#include "Features/LivePill/NotchLivePresentation.h"

#include "Support/ManualClock.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Control = LiveActivity::Control;

namespace {

const QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(14, 0), Qt::UTC);

class NotchLivePresentationTest : public ::testing::Test
{
protected:
    NotchLivePresentationTest()
    {
        NotchLiveGeometry geometry;
        geometry.notchSize = QSizeF(200, 32);
        presentation.setGeometry(geometry);
        presentation.setModel(&model);
    }

    LiveActivity focus() const
    {
        LiveActivity a;
        a.title = QStringLiteral("Focus \u00B7 Round 2");
        // The focus round ends 24 minutes after the start in a 25-minute round, so the countdown
        // starts at 24:00.
        a.endsAt = start.addSecs(24 * 60);
        a.duration = 25 * 60;
        a.controls = { Control::Pause, Control::Skip, Control::Stop, Control::Mute };
        a.skipTitle = QStringLiteral("Skip to Break");
        return a;
    }

    ManualClock clock { start };
    NotchLiveModel model { clock };
    NotchLivePresentation presentation { clock, clock };
};

TEST_F(NotchLivePresentationTest, OutlineFollowsThePhase)
{
    const auto outline = [&] {
        return std::tuple { presentation.outlineWidth(), presentation.outlineHeight(),
            presentation.topRadius(), presentation.bottomRadius(), presentation.shadowOpacity() };
    };
    // Hidden, the outline matches the bare notch, 200 by 32, with a flat top and no shadow. The
    // frame is 480 wide and 32 + 132 = 164 high.
    EXPECT_EQ(outline(), std::tuple(200.0, 32.0, 0.0, 9.0, 0.0));
    EXPECT_EQ(presentation.frameWidth(), 480);
    EXPECT_EQ(presentation.frameHeight(), 164);
    model.show(focus());
    clock.advance(200ms);
    // As a resting pill the outline widens to 200 + 88 = 288 and keeps the notch height.
    EXPECT_EQ(outline(), std::tuple(288.0, 32.0, 6.0, 12.0, 0.0));
    model.expand();
    // An open card is 400 by 124, with larger corner radii and a shadow.
    EXPECT_EQ(outline(), std::tuple(400.0, 124.0, 14.0, 24.0, 0.35));
}

TEST_F(NotchLivePresentationTest, HiddenShapeFadesOnlyWithReducedMotion)
{
    EXPECT_EQ(presentation.surfaceOpacity(), 1);
    // setReduceMotion passes the flag on to the model, and only then does the hidden shape fade
    // out.
    presentation.setReduceMotion(true);
    EXPECT_TRUE(model.reduceMotion()) << "the view tells the model";
    EXPECT_EQ(presentation.surfaceOpacity(), 0);
}

TEST_F(NotchLivePresentationTest, ButtonsAndLabel)
{
    model.show(focus());
    clock.advance(200ms);
    // There is one descriptor map per control, in the activity's order. Pause comes first and is
    // prominent, Skip is titled with skipTitle, and Mute shows only its icon.
    const QVariantList controls = presentation.controls();
    ASSERT_EQ(controls.size(), 4);
    const QVariantMap first = controls.at(0).toMap();
    EXPECT_EQ(first.value(QStringLiteral("title")).toString(), QStringLiteral("Pause"));
    EXPECT_TRUE(first.value(QStringLiteral("prominent")).toBool());
    EXPECT_EQ(
        controls.at(1).toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Skip to Break"));
    EXPECT_FALSE(controls.at(1).toMap().value(QStringLiteral("prominent")).toBool());
    const QVariantMap mute = controls.at(3).toMap();
    EXPECT_TRUE(mute.value(QStringLiteral("iconOnly")).toBool());
    EXPECT_EQ(mute.value(QStringLiteral("title")).toString(), QStringLiteral("Mute"));
    EXPECT_EQ(presentation.accessibleLabel(), QStringLiteral("Focus \u00B7 Round 2, 24m left"));

    QList<Control> pressed;
    presentation.onControl = [&](Control control) { pressed.append(control); };
    // press takes the control's integer value and forwards the matching control to onControl.
    presentation.press(int(Control::Skip));
    EXPECT_EQ(pressed, QList<Control> { Control::Skip });
}

TEST_F(NotchLivePresentationTest, TicksOnlyWhileTheContentShows)
{
    EXPECT_FALSE(presentation.isTicking());
    model.show(focus());
    // At 60 ms the content has not faded in, since that happens at 120 ms, so nothing ticks yet.
    clock.advance(60ms);
    EXPECT_FALSE(presentation.isTicking()) << "not before the content has faded in";
    clock.advance(140ms);
    ASSERT_TRUE(presentation.isTicking());
    model.expand();
    EXPECT_EQ(presentation.fullTime(), QStringLiteral("24:00"));
    // One ticking second moves the full time from 24:00 to 23:59.
    clock.advance(1s);
    EXPECT_EQ(presentation.fullTime(), QStringLiteral("23:59"));

    // Covering hides the content, which stops the tick.
    model.setCovered(true);
    EXPECT_FALSE(presentation.showsContent());
    EXPECT_FALSE(presentation.isTicking());
    clock.advance(10s);
    model.setCovered(false);
    // The covered ten seconds are not lost: 24:00 minus 1 s minus 10 s reads 23:49.
    EXPECT_EQ(presentation.fullTime(), QStringLiteral("23:49")) << "uncovered, it reads the time at once";

    LiveActivity paused = focus();
    // With no end time and 300 seconds of paused time remaining, the compact time shows 5m and
    // nothing counts down.
    paused.endsAt.reset();
    paused.pausedRemaining = 300;
    model.show(paused);
    EXPECT_FALSE(presentation.isTicking()) << "nothing counts down while paused";
    EXPECT_EQ(presentation.compactTime(), QStringLiteral("5m"));
}

} // namespace
