/*
 * Tests NotchLiveController on its own, against fake screens, a fake full-screen monitor, a fake
 * panel and a manual clock. It covers which stored activity the pill shows by source priority and
 * settings, and where and when the panel is placed. It also covers the resting width reported for
 * each screen and how hover, covering, clicks and controls reach the model and the callbacks. The
 * fixture counts showing changes and records opened sources and pressed controls, so each test can
 * check what the controller reported.
 */
#include "Features/LivePill/NotchLiveController.h"

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Support/CaseName.h"
#include "Support/FakeFullScreenMonitor.h"
#include "Support/FakeLivePillPanel.h"
#include "Support/FakeScreenSource.h"
#include "Support/ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Source = LiveActivity::Source;
using Control = LiveActivity::Control;
using Phase = NotchLivePhase;

namespace {

const QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
const QRect laptop(0, 0, 1512, 982);
const QRect external(1512, 0, 1920, 1080);

// The activity ends 600 seconds after the start time and lasts 600 seconds; it opens its owner on
// click only when asked.
LiveActivity activity(const QString &title, bool opensOnClick = false)
{
    LiveActivity a;
    a.title = title;
    a.endsAt = start.addSecs(600);
    a.duration = 600;
    a.opensOnClick = opensOnClick;
    return a;
}

class NotchLiveControllerTest : public ::testing::Test
{
protected:
    NotchLiveControllerTest()
    {
        // The laptop has a 200 by 32 notch and the external display has none, so only the laptop
        // can host the pill.
        screens.list = { screen(QStringLiteral("laptop"), laptop, 0, QSize(200, 32)),
            screen(QStringLiteral("external"), external) };
        screens.main = screens.list.first();
        controller.onShowingChange = [this] { ++showingChanges; };
        controller.onOpen = [this](Source source) { opened.append(source); };
        controller.onControl = [this](Control control) { controls.append(control); };
    }

    void removeNotch()
    {
        // Both screens lose their notch, which leaves the pill nowhere to hang.
        screens.list
            = { screen(QStringLiteral("laptop"), laptop), screen(QStringLiteral("external"), external) };
    }
    // One second is longer than the pill's show and hide motions, so the model settles into its
    // end state.
    void settle() { clock.advance(1s); }
    // The pointer at a point of the desktop, as the monitors report it.
    void pointerAt(const QPoint &point)
    {
        screens.pointer = point;
        // The pointer is only reported when the panel has a move handler; without one, the new
        // position is just stored.
        if (panel.onMove)
            panel.onMove();
    }
    // The point is 130 px right of the laptop centre at a height of 10. At a centre of 756 that
    // gives x 886, past the notch's right edge at 856 but inside the 288-wide resting pill, which
    // ends at 900.
    QPoint onPill() const { return { laptop.width() / 2 + 130, 10 }; }

    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    ManualClock clock { start };
    FakeScreenSource screens;
    FakeFullScreenMonitor fullScreen { clock };
    FakeLivePillPanel panel;
    NotchLiveController controller { settings, screens, fullScreen, clock, &panel };
    int showingChanges = 0;
    QList<Source> opened;
    QList<Control> controls;
};

TEST_F(NotchLiveControllerTest, WithoutANotchNothingShows)
{
    removeNotch();
    controller.update(activity(QStringLiteral("Focus")), Source::Focus);
    settle();
    EXPECT_EQ(controller.showing(), std::nullopt);
    EXPECT_EQ(showingChanges, 0);
    EXPECT_EQ(panel.placements, 0);
    // No source can show on a screen without a notch, not even a micro-break.
    for (Source source : { Source::MicroBreak, Source::Focus, Source::Pause })
        EXPECT_FALSE(controller.canShow(source, QStringLiteral("laptop")));
    EXPECT_EQ(controller.restingWidth(QStringLiteral("laptop")), std::nullopt);
}

TEST_F(NotchLiveControllerTest, PillHangsFromTheNotchAndShowsTheFirstSource)
{
    controller.update(activity(QStringLiteral("Pause")), Source::Pause);
    controller.update(activity(QStringLiteral("Focus")), Source::Focus);
    settle();
    EXPECT_EQ(controller.showing(), Source::Focus);
    // The panel is 480 wide and centred, so with a laptop 1512 wide its left edge is 756 − 240 =
    // 516. Its height is the notch height plus 132, so 32 + 132 = 164.
    EXPECT_EQ(panel.placedFrame, QRect(laptop.width() / 2 - 240, 0, 480, 32 + 132));
    EXPECT_EQ(panel.placedGeometry.notchSize, QSizeF(200, 32));
    // The resting width is the notch width plus 88, so 200 + 88 = 288; the external screen has no
    // notch and reports none.
    EXPECT_EQ(controller.restingWidth(QStringLiteral("laptop")), 288);
    EXPECT_EQ(controller.restingWidth(QStringLiteral("external")), std::nullopt);
    EXPECT_EQ(controller.model().activity()->title, QStringLiteral("Focus"));

    const int changes = showingChanges;
    // Clearing Focus makes the pill fall back to the Pause stored earlier, because Focus outranks
    // Pause while both are stored.
    controller.update(std::nullopt, Source::Focus);
    EXPECT_EQ(controller.showing(), Source::Pause);
    EXPECT_EQ(showingChanges, changes + 1);
    // Swapping the shown source on an already visible pill does not place the panel a second time.
    EXPECT_EQ(panel.placements, 1) << "a visible pill is not placed again";
    controller.update(activity(QStringLiteral("Pause")), Source::Pause);
    EXPECT_EQ(showingChanges, changes + 1) << "the same activity again changes nothing";
}

TEST_F(NotchLiveControllerTest, SettingsDecideWhatMayShow)
{
    controller.update(activity(QStringLiteral("Pause")), Source::Pause);
    controller.update(activity(QStringLiteral("Focus")), Source::Focus);
    // Settings changes act at once, without a refresh: turning Focus off drops it from the pill
    // and from shows.
    settings.setShowsFocusInNotch(false);
    EXPECT_EQ(controller.showing(), Source::Pause);
    EXPECT_FALSE(controller.shows(Source::Focus));
    settings.setShowsPausesInNotch(false);
    EXPECT_EQ(controller.showing(), std::nullopt);
    // The panel is ordered out only after the hide motion has run, which settle lets happen.
    settle();
    EXPECT_FALSE(panel.visible) << "ordered out once the hide has run";
    EXPECT_EQ(controller.model().phase(), Phase::Hidden);
}

TEST_F(NotchLiveControllerTest, MicroBreakGoesBeforeTheOthers)
{
    controller.update(activity(QStringLiteral("Focus")), Source::Focus);
    EXPECT_TRUE(controller.canShow(Source::MicroBreak, QStringLiteral("laptop")));
    // A micro-break may claim the laptop's pill even while Focus shows there, but never a screen
    // without a notch.
    EXPECT_FALSE(controller.canShow(Source::MicroBreak, QStringLiteral("external")));
    controller.update(activity(QStringLiteral("Walk")), Source::MicroBreak);
    EXPECT_EQ(controller.showing(), Source::MicroBreak);
    // Once the break holds the pill, lower sources cannot claim it.
    EXPECT_FALSE(controller.canShow(Source::Focus, QStringLiteral("laptop")));
    // shows is true for any stored source the settings allow, even when a higher source holds the
    // pill.
    EXPECT_TRUE(controller.shows(Source::Focus)) << "the tray leaves out what the pill holds";
    EXPECT_FALSE(controller.shows(Source::Pause)) << "no pause is stored";
    controller.update(activity(QStringLiteral("Pause")), Source::Pause);
    EXPECT_TRUE(controller.shows(Source::Pause));
    controller.update(std::nullopt, Source::MicroBreak);
    EXPECT_EQ(controller.showing(), Source::Focus);
}

TEST_F(NotchLiveControllerTest, HidesInFullScreenOnlyWhenAskedTo)
{
    controller.update(activity(QStringLiteral("Focus")), Source::Focus);
    fullScreen.fullScreens = { laptop };
    // A full-screen window on the notch screen is ignored while the hide setting is off; turning
    // the setting on hides the pill at once.
    fullScreen.onChange();
    EXPECT_EQ(controller.showing(), Source::Focus) << "the setting is off";
    settings.setHidesLivePillInFullScreen(true);
    EXPECT_EQ(controller.showing(), std::nullopt);
    // While hidden for full screen, even a micro-break cannot take the pill.
    EXPECT_FALSE(controller.canShow(Source::MicroBreak, QStringLiteral("laptop")));
    fullScreen.fullScreens.clear();
    fullScreen.onChange();
    EXPECT_EQ(controller.showing(), Source::Focus);
}

TEST_F(NotchLiveControllerTest, NewNotchSizePlacesThePanelAgain)
{
    controller.update(activity(QStringLiteral("Focus")), Source::Focus);
    // Only the notch size changes, to 180 by 38, so the resting width becomes 180 + 88 = 268.
    screens.list[0] = screen(QStringLiteral("laptop"), laptop, 0, QSize(180, 38));
    controller.refresh();
    // One placement from the first update plus one for the new notch size gives two.
    EXPECT_EQ(panel.placements, 2);
    EXPECT_EQ(panel.placedGeometry.notchSize, QSizeF(180, 38));
    EXPECT_EQ(controller.restingWidth(QStringLiteral("laptop")), 268);
}

TEST_F(NotchLiveControllerTest, NewResolutionOrArrangementOfTheNotchScreenPlacesThePanelAgain)
{
    struct Case
    {
        const char *name;
        QRect frame;
        int reservedTop;
    };
    // Each case changes one property of the notch screen: its size, its position to the right of
    // another display, or the room reserved at its top.
    for (const Case &change : { Case { "resolution", QRect(0, 0, 1280, 800), 0 },
             Case { "arrangement", QRect(1920, 0, 1512, 982), 0 }, Case { "panel room", laptop, 27 } }) {
        SCOPED_TRACE(change.name);
        // Each case first restores the original laptop and records the placement count, so the
        // next check counts only the placement caused by that case.
        screens.list[0] = screen(QStringLiteral("laptop"), laptop, 0, QSize(200, 32));
        controller.update(activity(QStringLiteral("Focus")), Source::Focus);
        controller.refresh();
        const int before = panel.placements;

        screens.list[0] = screen(QStringLiteral("laptop"), change.frame, change.reservedTop, QSize(200, 32));
        controller.refresh();
        EXPECT_EQ(panel.placements, before + 1);
        // After the change the panel is centred on the screen's new frame and hung from its top
        // edge.
        EXPECT_EQ(panel.placedFrame.center().x(), change.frame.center().x());
        EXPECT_EQ(panel.placedFrame.top(), change.frame.top());

        // Nothing changed: the panel stays put.
        controller.refresh();
        EXPECT_EQ(panel.placements, before + 1);
    }
}

TEST_F(NotchLiveControllerTest, PointerRestingOnThePillOpensTheCardAndLeavingShrinksIt)
{
    controller.update(activity(QStringLiteral("Pause")), Source::Pause);
    settle();
    pointerAt(onPill());
    // 200 ms is shorter than the open delay, so leaving before it ends keeps the pill.
    clock.advance(200ms);
    pointerAt({ 5, 500 });
    clock.advance(1s);
    EXPECT_EQ(controller.model().phase(), Phase::Pill) << "left within the delay";

    pointerAt(onPill());
    // 300 ms is enough for the open delay to run out, so the card opens.
    clock.advance(300ms);
    EXPECT_EQ(controller.model().phase(), Phase::Card);

    pointerAt({ 5, 500 });
    clock.advance(200ms);
    pointerAt(onPill());
    // Coming back before the close delay ends keeps the card open.
    clock.advance(1s);
    EXPECT_EQ(controller.model().phase(), Phase::Card) << "came back within the delay";
    pointerAt({ 5, 500 });
    // 350 ms away is longer than the close delay, so the card shrinks to the pill.
    clock.advance(350ms);
    EXPECT_EQ(controller.model().phase(), Phase::Pill);
}

TEST_F(NotchLiveControllerTest, CancelledHoverLetsTheNextOneStart)
{
    controller.update(activity(QStringLiteral("Pause")), Source::Pause);
    settle();
    pointerAt(onPill());
    // Cancelling drops the pending hover task, so the next pointer move on the pill starts a fresh
    // one.
    controller.cancelHover(); // as an alert covering the pill does
    EXPECT_FALSE(controller.hasHoverTask());
    pointerAt(onPill());
    clock.advance(300ms);
    EXPECT_EQ(controller.model().phase(), Phase::Card) << "the pointer still on the pill is heard";
}

TEST_F(NotchLiveControllerTest, CoveredPillDoesNotExpand)
{
    controller.update(activity(QStringLiteral("Pause")), Source::Pause);
    settle();
    // While covered, a pointer resting on the pill never opens the card, however long it stays.
    controller.setCovered(true);
    pointerAt(onPill());
    clock.advance(1s);
    EXPECT_EQ(controller.model().phase(), Phase::Pill);
}

TEST_F(NotchLiveControllerTest, ClickOpensTheOwnerOrTheCard)
{
    controller.update(activity(QStringLiteral("Pause")), Source::Pause);
    settle();
    // A pause does not open on click, so the click opens its card at once and no onOpen is sent.
    controller.open();
    EXPECT_EQ(controller.model().phase(), Phase::Card) << "a pause opens its card at once";
    EXPECT_TRUE(opened.isEmpty());

    controller.update(activity(QStringLiteral("Focus"), true), Source::Focus);
    controller.open();
    // An activity that opens on click sends its source to onOpen, and the card opened for the
    // pause goes back to a pill.
    EXPECT_EQ(controller.model().phase(), Phase::Pill);
    EXPECT_EQ(opened, QList<Source> { Source::Focus });

    // Controls are passed to onControl unchanged.
    controller.control(Control::Stop);
    EXPECT_EQ(controls, QList<Control> { Control::Stop });
}

} // namespace
