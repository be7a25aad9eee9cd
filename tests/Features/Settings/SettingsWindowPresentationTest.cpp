/*
 * Checks the settings window's presentation and its panes. Fakes stand in for the login item and
 * feedback mail, a lambda records alert previews, and window() builds the presentation on first
 * use, so a test can reset it and reread the settings file as a fresh launch would. The tests
 * cover the chosen pane as it is stored and followed, the login switch and the error it shows, the
 * routing to services, notch-dependent wording, and controls that store only offered values.
 * Parameterized cases check the smart-breaks and alerts captions.
 */
#include "Features/Settings/SettingsWindowPresentation.h"
#include "Features/Settings/FeedbackMail.h"
#include "Features/Settings/LoginItemControl.h"
#include "Features/Settings/SettingsPresentation.h"
#include "SettingsFixture.h"

#include <QSignalSpy>

namespace {

// A login item held in memory: setEnabled refuses while fails is set and leaves enabled as it was,
// and earlier and reason are the texts it reports.
class FakeLoginItem : public LoginItemControl
{
public:
    bool isEnabled() const override { return enabled; }
    bool setEnabled(bool value) override
    {
        if (fails)
            return false;
        enabled = value;
        return true;
    }
    QString earlierFailure() const override { return earlier; }
    QString errorMessage() const override { return reason; }
    bool enabled = false;
    bool fails = false;
    QString earlier;
    QString reason;
};

// Records each kind of mail asked for, in order.
class RecordingMail : public FeedbackMail
{
public:
    void send(Kind kind) override { sent.append(kind); }
    QList<Kind> sent;
};

class SettingsWindowTest : public SettingsFixture
{
protected:
    // Built on first call with every service wired in, so a test can change the fakes or settings
    // first, and after presentation.reset() the next call builds against the reread settings.
    SettingsWindowPresentation &window()
    {
        if (!presentation) {
            SettingsWindowPresentation::Services services;
            services.loginItem = &loginItem;
            services.feedback = &mail;
            services.previewAlert = [this](const AlertPreview &preview) { previews.append(preview.title); };
            services.version = version;
            services.build = QStringLiteral("42");
            presentation = std::make_unique<SettingsWindowPresentation>(
                *settings, clock, [this] { return clock.now(); }, services);
        }
        return *presentation;
    }

    FakeLoginItem loginItem;
    RecordingMail mail;
    QStringList previews;
    QString version = QStringLiteral("0.4.1");
    std::unique_ptr<SettingsWindowPresentation> presentation;
};

TEST_F(SettingsWindowTest, OpensOnWorkingHoursThenOnThePaneLastChosen)
{
    EXPECT_EQ(window().paneName(), "workingHours");
    EXPECT_EQ(window().paneTitles().size(), 6);
    EXPECT_EQ(window().paneTitles().at(4), "Tray & Notch");

    // Index 4 is the tray pane; -1 and 6 lie outside the six panes and leave it chosen.
    window().setPaneIndex(4);
    EXPECT_EQ(window().title(), "Zorvik Settings – Tray & Notch");
    window().setPaneIndex(-1);
    window().setPaneIndex(6);
    EXPECT_EQ(window().paneName(), "menuBarAndNotch");

    presentation.reset();
    // A fresh launch reads the stored pane back.
    reread();
    EXPECT_EQ(window().paneName(), "menuBarAndNotch");
}

TEST_F(SettingsWindowTest, FollowsAPaneChosenElsewhere)
{
    window().setPaneIndex(5);
    QSignalSpy changed(&window(), &SettingsWindowPresentation::paneChanged);
    // A pane chosen through the settings is followed and signalled once; WorkingHours is index 1.
    settings->setSettingsPane(SettingsPane::WorkingHours);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(window().paneIndex(), 1);
}

TEST_F(SettingsWindowTest, LoginToggleShowsWhatTheEntryBecame)
{
    EXPECT_FALSE(window().launchesAtLogin());
    window().setLaunchesAtLogin(true);
    EXPECT_TRUE(window().launchesAtLogin());
    EXPECT_TRUE(window().loginItemError().isEmpty());

    // A refused change leaves the switch showing what the entry still is, on, with an error.
    loginItem.fails = true;
    window().setLaunchesAtLogin(false);
    EXPECT_TRUE(window().launchesAtLogin());
    EXPECT_FALSE(window().loginItemError().isEmpty());

    // Changed outside Zorvik: read again when the pane shows, error gone.
    loginItem.enabled = false;
    // Refreshing reads the entry again and clears the earlier error.
    window().refreshLoginItem();
    EXPECT_FALSE(window().launchesAtLogin());
    EXPECT_TRUE(window().loginItemError().isEmpty());
}

// The first launch could not register the login item: the pane says why the
// switch is off each time it shows, until the item is on.
TEST_F(SettingsWindowTest, AFailedFirstRegistrationShowsWhenThePaneShows)
{
    // The earlier failure is shown while the item is off and dropped once it is on.
    loginItem.earlier = QStringLiteral("Couldn't create the folder /home/ada/.config/autostart.");
    window().refreshLoginItem();
    EXPECT_FALSE(window().launchesAtLogin());
    EXPECT_EQ(window().loginItemError(), loginItem.earlier);

    window().refreshLoginItem();
    EXPECT_EQ(window().loginItemError(), loginItem.earlier) << "shown again, not only once";

    loginItem.enabled = true;
    window().refreshLoginItem();
    EXPECT_TRUE(window().loginItemError().isEmpty()) << "an item that is on needs no reason";
}

// A refusal the entry can explain (a path no Exec line can carry) is shown
// in its own words rather than as a bare failure.
TEST_F(SettingsWindowTest, LoginRefusalShowsTheEntrysReason)
{
    // A refused change shows the entry's own message as the error.
    loginItem.fails = true;
    loginItem.reason = QStringLiteral("Move Zorvik to another folder.");
    window().setLaunchesAtLogin(true);
    EXPECT_FALSE(window().launchesAtLogin());
    EXPECT_EQ(window().loginItemError(), loginItem.reason);
}

TEST_F(SettingsWindowTest, MailSampleAndVersionGoToTheirServices)
{
    // Both mail kinds reach the mail service in order, and the sample reaches the preview service
    // as its title.
    window().sendFeedback();
    window().requestFeature();
    EXPECT_EQ(mail.sent,
        (QList<FeedbackMail::Kind> { FeedbackMail::Kind::Feedback, FeedbackMail::Kind::FeatureRequest }));
    window().showSampleInNotch();
    EXPECT_EQ(previews, QStringList { "Eye rest" });
    // isAlpha holds for the version "0.4.1" given to window(); with no services it is false.
    EXPECT_TRUE(window().isAlpha());
    EXPECT_EQ(SettingsWindowPresentation::notchSample().durationSeconds, 20);
}

TEST_F(SettingsWindowTest, AlertsPaneSpeaksOfTheNotchOnlyWhereThereIsOne)
{
    // Linux screens have no notch unless one is declared.
    EXPECT_TRUE(window().alertsIntro().contains(QStringLiteral("at the top of the screen")));
    // The default services declare no notch.
    EXPECT_FALSE(window().alertsIntro().contains(QStringLiteral("notch")));
    EXPECT_EQ(window().sampleButtonTitle(), QStringLiteral("Show on Screen"));

    SettingsWindowPresentation::Services services;
    services.hasNotch = true;
    SettingsWindowPresentation notched(
        *settings, clock, [this] { return clock.now(); }, services);
    EXPECT_TRUE(notched.alertsIntro().startsWith(
        QStringLiteral("Reminders appear as a small alert out of the notch.")));
    EXPECT_EQ(notched.sampleButtonTitle(), QStringLiteral("Show in Notch"));
}

TEST_F(SettingsWindowTest, MissingServicesDoNothing)
{
    // Empty services: every call is a no-op and the login switch stays off.
    SettingsWindowPresentation bare(*settings, clock, [this] { return clock.now(); }, {});
    bare.setLaunchesAtLogin(true);
    bare.sendFeedback();
    bare.showSampleInNotch();
    bare.showWelcomeAgain();
    EXPECT_FALSE(bare.launchesAtLogin());
    EXPECT_FALSE(bare.isAlpha());
}

TEST_F(SettingsWindowTest, ControlsWriteTheSettingsAndIgnoreValuesNotOffered)
{
    SettingsPresentation &panes = *window().settings();
    // In each pair the first value is offered and kept, and the second is not and is ignored; an
    // auto-hide of 0 seconds means Never.
    panes.setAlertStyle(QStringLiteral("compact"));
    panes.setAlertStyle(QStringLiteral("huge"));
    panes.setAlertAutoHideSeconds(0);
    panes.setAlertAutoHideSeconds(45);
    panes.setSnoozeMinutes(15);
    panes.setSnoozeMinutes(7);
    panes.setIdleMinutes(10);
    panes.setIdleMinutes(4);
    panes.setShowsMenuBarCountdown(true);
    panes.setSharesUsage(false);

    presentation.reset();
    // The values are checked after a fresh read of the file, so they must have been written.
    reread();
    EXPECT_EQ(settings->alertStyle(), AlertStyle::Compact);
    EXPECT_EQ(settings->alertAutoHide(), AlertAutoHide::Never);
    EXPECT_EQ(settings->snoozeMinutes(), 15);
    EXPECT_EQ(settings->idleMinutes(), 10);
    EXPECT_TRUE(settings->showsMenuBarCountdown());
    EXPECT_FALSE(settings->sharesUsage());
}

TEST_F(SettingsWindowTest, FullScreenRowAppliesWhileAnythingShowsInTheNotch)
{
    SettingsPresentation &panes = *window().settings();
    QSignalSpy changed(&panes, &SettingsPresentation::notchHidingAppliesChanged);
    // Pauses still show in the notch, so the row still applies and no change is signalled.
    panes.setShowsFocusInNotch(false);
    EXPECT_TRUE(panes.notchHidingApplies());
    // Nothing shows in the notch now, the first change; turning focus back on is the second.
    panes.setShowsPausesInNotch(false);
    EXPECT_FALSE(panes.notchHidingApplies());
    panes.setShowsFocusInNotch(true);
    EXPECT_EQ(changed.count(), 2);
}

// middle and last are the caption's last two sentences, after a fixed one about the scene.
struct CaptionCase
{
    const char *name;
    bool countsAway;
    int idleMinutes;
    bool holds;
    const char *middle;
    const char *last;
};

// Takes the settings fixture as well as parameters, so each case has its own settings.
class SmartBreaksCaption : public SettingsFixture, public testing::WithParamInterface<CaptionCase>
{
};

TEST_P(SmartBreaksCaption, FollowsThePresenceSettings)
{
    SettingsPresentation panes(*settings);
    const CaptionCase &c = GetParam();
    // With away counted, the away time is last input plus the idle minutes, e.g. 10:13 + 3 = 10:16
    // before the 10:20 eye rest, and 10:13 + 10 = 10:23 after it.
    settings->setCountsAwayAsBreak(c.countsAway);
    settings->setIdleMinutes(c.idleMinutes);
    settings->setHoldsAlertsWhenBusy(c.holds);
    EXPECT_EQ(panes.smartBreaksCaption(),
        QStringLiteral("Last input at **10:13**, back at **10:31**, a call **10:40–10:52**. ")
            + QString::fromUtf8(c.middle) + QString::fromUtf8(c.last));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SmartBreaksCaption,
    testing::Values(CaptionCase { "notCounted", false, 3, true,
                        "Idle time isn't counted, so Eye rest shows at 10:20 while you're gone. ",
                        "Stretch waits for the call to end." },
        CaptionCase { "awaySoon", true, 3, false,
            "Away from **10:16**, so Eye rest at 10:20 counts as done. ",
            "Stretch pops up during the call." },
        CaptionCase { "awayAfterEyeRest", true, 10, true,
            "Away only from **10:23**, so Eye rest shows at 10:20 while you're idle. ",
            "Stretch waits for the call to end." }),
    [](const auto &info) { return std::string(info.param.name); });

struct AlertsCaptionCase
{
    const char *name;
    AlertAutoHide autoHide;
    int snooze;
    const char *caption;
};

class AlertsCaption : public testing::TestWithParam<AlertsCaptionCase>
{
};

TEST_P(AlertsCaption, SaysTheAutoHideAndSnoozeRules)
{
    const AlertsCaptionCase &c = GetParam();
    // The caption is built from the auto-hide and snooze values alone, with no settings.
    EXPECT_EQ(SettingsPresentation::alertsCaption(c.autoHide, c.snooze), QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Settings, AlertsCaption,
    testing::Values(AlertsCaptionCase { "defaults", AlertAutoHide::After30Seconds, 5,
                        "Not answered in 30 seconds? It hides and counts as missed. Snooze brings it back 5 "
                        "minutes later." },
        AlertsCaptionCase { "oneMinute", AlertAutoHide::After1Minute, 15,
            "Not answered in 1 minute? It hides and counts as missed. Snooze brings it back 15 minutes "
            "later." },
        AlertsCaptionCase { "never", AlertAutoHide::Never, 5,
            "Stays until you answer. Snooze brings it back 5 minutes later." }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, AlertsCaptionFollowsItsTwoSettings)
{
    SettingsPresentation &panes = *window().settings();
    // Each of the caption's two settings signals a change once.
    QSignalSpy changed(&panes, &SettingsPresentation::alertsCaptionChanged);
    settings->setSnoozeMinutes(10);
    settings->setAlertAutoHide(AlertAutoHide::After10Seconds);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(panes.alertsCaption(),
        "Not answered in 10 seconds? It hides and counts as missed. Snooze brings it back 10 minutes later.");
}

} // namespace
