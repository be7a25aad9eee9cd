/*
 * Tests TrayPreview, the settings picture of the tray item and the notch. The static stateFor maps
 * a moment (Normal, Focus or Paused) and four toggles to the tray item, the countdown,
 * clickability, notch content and width, and a full-screen note. A loop checks that stateFor's
 * mark equals the mark that TrayLabel::choose and TrayMark::phaseOf give for real inputs, over all
 * 16 toggle sets. Fixture tests bind a TrayPreview to a SettingsPresentation over the fixture's
 * settings and check the defaults, that clicks write settings, and when changed fires.
 */
#include "Features/Settings/TrayPreview.h"
#include "Features/Settings/SettingsPresentation.h"
#include "Features/Tray/TrayLabel.h"
#include "Features/Tray/TrayMark.h"
#include "SettingsFixture.h"
#include "Support/TestTime.h"

#include <QSignalSpy>

namespace {

using Moment = TrayPreview::Moment;
using Item = TrayPreview::TrayItem;
using Notch = TrayPreview::NotchContent;

// In every row notchWidth is 130 with an empty notch and 190 when it holds Focus or a pause.
struct PictureCase
{
    const char *name;
    Moment moment;
    TrayPreview::Toggles toggles;
    Item tray;
    bool countdown;
    bool clickable;
    Notch notch;
    int notchWidth;
    bool fullScreenNote;
};

class TrayPicture : public testing::TestWithParam<PictureCase>
{
};

TEST_P(TrayPicture, FollowsTheMomentAndTheToggles)
{
    const PictureCase &c = GetParam();
    // stateFor needs no settings object, so each row reaches the mapping directly. In the rows,
    // focusInTray and pauseInNotch show no countdown even with its toggle on, and pauseInNotch is
    // the only row whose tray takes no click.
    const TrayPreview::State state = TrayPreview::stateFor(c.moment, c.toggles);
    EXPECT_EQ(state.trayItem, c.tray);
    EXPECT_EQ(state.showsCountdown, c.countdown);
    EXPECT_EQ(state.trayClickable, c.clickable);
    EXPECT_EQ(state.notch, c.notch);
    EXPECT_EQ(state.notchWidth(), c.notchWidth);
    EXPECT_EQ(state.showsFullScreenNote, c.fullScreenNote);
}

// Toggles: countdown, Focus in the notch, pauses in the notch, hidden in full screen.
INSTANTIATE_TEST_SUITE_P(Moments, TrayPicture,
    testing::Values(PictureCase { "normalPlain", Moment::Normal, { false, true, true, true }, Item::Icon,
                        false, true, Notch::Empty, 130, false },
        PictureCase { "normalCountdown", Moment::Normal, { true, true, true, false }, Item::Icon, true, true,
            Notch::Empty, 130, false },
        PictureCase { "focusInNotch", Moment::Focus, { true, true, false, true }, Item::Icon, true, true,
            Notch::Focus, 190, true },
        PictureCase { "focusInTray", Moment::Focus, { true, false, true, true }, Item::FocusTime, false, true,
            Notch::Empty, 130, false },
        PictureCase { "pauseInNotch", Moment::Paused, { true, false, true, false }, Item::Icon, false, false,
            Notch::Pause, 190, false },
        PictureCase { "pauseInTray", Moment::Paused, { false, true, false, true }, Item::PauseSymbol, false,
            true, Notch::Empty, 130, false }),
    [](const auto &info) { return std::string(info.param.name); });

// The tray item's inputs at a moment of the preview: a running Focus
// session, a pause of the reminders, or neither, with a reminder due later
// today; the toggles say where the notch takes them.
TrayLabel::Inputs trayInputs(Moment moment, const TrayPreview::Toggles &toggles)
{
    // A fixed UTC calendar and wall time keep the inputs independent of the machine's zone and
    // clock.
    const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));
    const QDateTime now = wall(utc, 2026, 6, 16, 11);
    TrayLabel::Inputs in;
    in.now = now;
    in.focusNow = now;
    in.calendar = utc;
    in.showsCountdown = toggles.countdown;
    in.liveShowsFocus = toggles.focusInNotch;
    in.liveShowsPause = toggles.pausesInNotch;
    // One reminder 12 minutes ahead gives the Normal moment something to count down to.
    ReminderUpcoming upcoming;
    ReminderUpcomingItem stretch;
    stretch.id = 1;
    stretch.title = QStringLiteral("Stretch");
    upcoming.items.append(stretch);
    upcoming.fireDate = now.addSecs(12 * 60);
    in.upcoming = upcoming;
    // Focus started a minute ago and the pause runs 30 more minutes, so each moment is live at
    // now.
    if (moment == Moment::Focus)
        in.focus = FocusSession::started(FocusPlan(), now.addSecs(-60));
    if (moment == Moment::Paused)
        in.pausedUntil = now.addSecs(30 * 60);
    return in;
}

// The preview draws the mark the tray item itself would carry at that
// moment, for every combination of the toggles.
TEST(TrayPreviewMark, IsTheTrayItemsMarkAtEveryMoment)
{
    for (const Moment moment : { Moment::Normal, Moment::Focus, Moment::Paused }) {
        // Bit 1 is the countdown, 2 Focus in the notch, 4 pauses in the notch, 8 hidden in full
        // screen, in Toggles order; a failure names the moment and the bits.
        for (int bits = 0; bits < 16; ++bits) {
            const TrayPreview::Toggles toggles { bool(bits & 1), bool(bits & 2), bool(bits & 4),
                bool(bits & 8) };
            const TrayLabel label = TrayLabel::choose(trayInputs(moment, toggles));
            EXPECT_EQ(TrayPreview::markOf(TrayPreview::stateFor(moment, toggles).trayItem),
                TrayMark::phaseOf(label))
                << "moment " << int(moment) << ", toggles " << bits;
        }
    }
}

class TrayPreviewTest : public SettingsFixture
{
protected:
    // Both members are built before this body runs, so panes exists when preview is given it.
    TrayPreviewTest() { preview.setSettings(&panes); }

    SettingsPresentation panes { *settings };
    TrayPreview preview;
};

// With default settings the preview opens on Focus: Focus sits in the notch, the tray shows the
// icon and no countdown.
TEST_F(TrayPreviewTest, OpensInFocusWithTheDefaults)
{
    EXPECT_EQ(preview.moment(), Moment::Focus);
    EXPECT_EQ(preview.trayItem(), Item::Icon);
    EXPECT_FALSE(preview.showsCountdown());
    EXPECT_EQ(preview.notch(), Notch::Focus);
    EXPECT_EQ(preview.notchWidth(), 190);
    EXPECT_FALSE(preview.showsFullScreenNote());
}

// Each help text names what the next click would do, and the click flips that one setting. With a
// pause in the notch the tray is not clickable, so the click at the Paused moment leaves the
// countdown on.
TEST_F(TrayPreviewTest, ClicksWriteTheSettingsTheyName)
{
    // Focus from the notch to the tray and back.
    EXPECT_EQ(preview.notchHelp(), "Show Focus time in the tray");
    preview.clickNotch();
    EXPECT_FALSE(settings->showsFocusInNotch());
    EXPECT_EQ(preview.trayItem(), Item::FocusTime);
    EXPECT_EQ(preview.trayHelp(), "Show Focus time in the notch");
    preview.clickTray();
    EXPECT_TRUE(settings->showsFocusInNotch());

    // The countdown, from the icon.
    EXPECT_EQ(preview.trayHelp(), "Show a countdown");
    preview.clickTray();
    EXPECT_TRUE(settings->showsMenuBarCountdown());
    EXPECT_EQ(preview.trayHelp(), "Hide the countdown");

    // A pause beside the notch: the icon takes no click, the pause does.
    preview.setMoment(Moment::Paused);
    EXPECT_FALSE(preview.trayClickable());
    preview.clickTray();
    EXPECT_TRUE(settings->showsMenuBarCountdown());
    EXPECT_TRUE(settings->showsPausesInNotch());
    preview.clickNotch();
    EXPECT_FALSE(settings->showsPausesInNotch());
    EXPECT_EQ(preview.trayItem(), Item::PauseSymbol);
    preview.clickTray();
    EXPECT_TRUE(settings->showsPausesInNotch());

    // Nothing in the notch: a click there changes nothing.
    preview.setMoment(Moment::Normal);
    preview.clickNotch();
    EXPECT_TRUE(settings->showsFocusInNotch());
    EXPECT_TRUE(settings->showsPausesInNotch());
}

// The count is taken after setMoment, which may emit itself. At Normal the notch and full-screen
// settings leave the picture alone and must not emit; the countdown changes it and emits exactly
// once.
TEST_F(TrayPreviewTest, TellsOnlyOfRealChanges)
{
    QSignalSpy changed(&preview, &TrayPreview::changed);
    // Normal shows the same picture whatever the notch settings say.
    preview.setMoment(Moment::Normal);
    const int afterMoment = changed.count();
    settings->setShowsFocusInNotch(false);
    settings->setShowsPausesInNotch(false);
    settings->setHidesLivePillInFullScreen(true);
    EXPECT_EQ(changed.count(), afterMoment);
    settings->setShowsMenuBarCountdown(true);
    EXPECT_EQ(changed.count(), afterMoment + 1);
}

// A preview with no settings still shows the default Focus notch, and its clicks change nothing.
TEST_F(TrayPreviewTest, WithoutSettingsShowsTheDefaultsAndIgnoresClicks)
{
    TrayPreview loose;
    loose.clickTray();
    loose.clickNotch();
    EXPECT_EQ(loose.notch(), Notch::Focus);
}

} // namespace
