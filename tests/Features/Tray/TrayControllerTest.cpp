#include "Features/Tray/TrayController.h"
#include "Services/SchedulerFixture.h"
#include "Support/FakeTrayItem.h"

#include <gtest/gtest.h>

namespace {

// The tray item over a real scheduler on the manual clock, with one Eye break
// due every 30 minutes from 09:00.
class TrayControllerTest : public SchedulerFixture
{
protected:
    TrayController &controller()
    {
        if (!m_controller) {
            add(ReminderRecipe(QStringLiteral("Eye break")));
            started();
            m_controller = std::make_unique<TrayController>(tray,
                TrayController::Sources { settings, scheduler(), nullptr, [this] { return zone; }, {}, {} });
        }
        return *m_controller;
    }

    FakeTrayItem tray;
    std::unique_ptr<TrayController> m_controller;
};

TEST_F(TrayControllerTest, CountdownReachesTheTrayOncePerChangedText)
{
    settings.setShowsMenuBarCountdown(true);
    clock.advanceTo(at(8, 47, 30));
    controller();
    ASSERT_EQ(tray.labels, QStringList { QStringLiteral("Eye break in 13m") });
    EXPECT_EQ(tray.toolTipText, QStringLiteral("Eye break in 13m")) << "hosts without a label";
    EXPECT_EQ(tray.title, QStringLiteral("Zorvik"));

    // Every scheduler change chooses again; only new words are sent.
    for (int second = 0; second < 150; ++second) {
        clock.advance(std::chrono::seconds(1));
        controller().update();
    }
    EXPECT_EQ(tray.labels,
        (QStringList { QStringLiteral("Eye break in 13m"), QStringLiteral("Eye break in 12m"),
            QStringLiteral("Eye break in 11m"), QStringLiteral("Eye break in 10m") }));
}

TEST_F(TrayControllerTest, PauseAndSettingChangeTheLabelAtOnce)
{
    controller();
    EXPECT_EQ(tray.labels, QStringList { QString() }) << "setting off: the mark alone";

    settings.setShowsMenuBarCountdown(true);
    EXPECT_EQ(tray.labels.last(), QStringLiteral("Eye break in 1h 0m"));

    scheduler().pause(clock.now().addSecs(1800));
    EXPECT_EQ(tray.labels.last(), QStringLiteral("\u23F8"));
    EXPECT_EQ(controller().label().kind, TrayLabel::Kind::Pause);

    scheduler().resume();
    EXPECT_EQ(tray.labels.last(), QStringLiteral("Eye break in 1h 0m"));
}

TEST_F(TrayControllerTest, APauseTheNotchShowsLeavesTheMark)
{
    add(ReminderRecipe(QStringLiteral("Eye break")));
    started();
    settings.setShowsMenuBarCountdown(true);
    scheduler().pause(clock.now().addSecs(1800));
    TrayController shown(
        tray, { settings, scheduler(), nullptr, [this] { return zone; }, {}, [] { return true; } });
    EXPECT_EQ(tray.labels, QStringList { QString() });
}

TEST(TrayMark, DrawsEverySizeInTheTraysInk)
{
    const QList<QImage> light = TrayController::markImages(false);
    const QList<QImage> dark = TrayController::markImages(true);
    ASSERT_EQ(light.size(), dark.size());
    for (qsizetype i = 0; i < light.size(); ++i) {
        EXPECT_EQ(light[i].width(), light[i].height());
        EXPECT_NE(light[i], dark[i]);
    }
    EXPECT_EQ(light.front().height(), 16);
}

} // namespace
