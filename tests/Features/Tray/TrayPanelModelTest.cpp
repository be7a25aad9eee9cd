#include "Features/Tray/TrayPanelModel.h"
#include "Services/AppNavigation.h"
#include "Services/SchedulerFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The panel over a real scheduler on the manual clock, on Tuesday 16 June 2026
// in Berlin, with one Eye break every 30 minutes from 09:00.
class TrayPanelModelTest : public SchedulerFixture
{
protected:
    TrayPanelModel &panel()
    {
        if (!m_panel) {
            started();
            m_panel = std::make_unique<TrayPanelModel>(TrayPanelModel::Sources { settings, scheduler(),
                navigation, context(), nullptr, [this] { return zone; }, [this] { return clock.now(); } });
        }
        return *m_panel;
    }

    AppNavigation navigation;
    std::unique_ptr<TrayPanelModel> m_panel;
};

TEST_F(TrayPanelModelTest, APauseChoiceClosesThePanelAndPausesFromTheMomentOfChoice)
{
    add(ReminderRecipe(QStringLiteral("Eye break")));
    clock.advanceTo(at(8, 20, 30));
    QSignalSpy closed(&panel(), &TrayPanelModel::closeRequested);
    EXPECT_FALSE(panel().isPaused());

    panel().pauseFor(1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(scheduler().pausedUntil(), at(9, 20, 30));
    EXPECT_TRUE(panel().isPaused());
    EXPECT_EQ(panel().cardKind(), QStringLiteral("pause"));
    EXPECT_EQ(panel().cardSubtitle(), QStringLiteral("1h 0m left"));
    EXPECT_DOUBLE_EQ(panel().cardProgress(), 1.0);

    // Resuming leaves the panel open and offers the pause again.
    panel().resume();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(panel().isPaused());
    EXPECT_EQ(panel().cardKind(), QStringLiteral("next"));
}

TEST_F(TrayPanelModelTest, PauseUntilTomorrowEndsAtMidnightAndSaysSo)
{
    clock.advanceTo(at(23, 59));
    panel().pauseFor(3);
    EXPECT_EQ(scheduler().pausedUntil(), wall(zone, 2026, 6, 17));
    EXPECT_EQ(panel().cardTitle(), QStringLiteral("Paused until tomorrow"));
    EXPECT_EQ(panel().cardSubtitle(), QStringLiteral("1m left"));
}

TEST_F(TrayPanelModelTest, ChoicesOutsideTheMenuDoNothing)
{
    QSignalSpy closed(&panel(), &TrayPanelModel::closeRequested);
    panel().pauseFor(4);
    panel().pauseFor(-1);
    panel().sendFeedback(2);
    EXPECT_FALSE(scheduler().isPaused());
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(TrayPanelModelTest, NextReminderCardOpensItsScreen)
{
    add(ReminderRecipe(QStringLiteral("Eye break")));
    EXPECT_EQ(panel().cardKind(), QStringLiteral("next"));
    EXPECT_EQ(panel().cardTitle(), QStringLiteral("Eye break"));
    EXPECT_TRUE(panel().cardSubtitle().startsWith(QStringLiteral("in 1h 0m \u00B7 ")))
        << panel().cardSubtitle().toStdString();
    EXPECT_DOUBLE_EQ(panel().cardProgress(), 0.0) << "two intervals away: an empty ring";

    QSignalSpy closed(&panel(), &TrayPanelModel::closeRequested);
    panel().openCard();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(navigation.windowRequests(), 1);
    EXPECT_EQ(navigation.requestedItem(), SidebarItem::WorkReminders);
}

TEST_F(TrayPanelModelTest, EmptyCardOpensTheLibraryAndOpenZorvikAsksForNoScreen)
{
    EXPECT_EQ(panel().cardKind(), QStringLiteral("empty"));
    EXPECT_EQ(panel().cardTitle(), QStringLiteral("No upcoming reminders"));
    panel().openCard();
    EXPECT_EQ(navigation.requestedItem(), SidebarItem::Library);

    panel().openMain();
    EXPECT_EQ(navigation.windowRequests(), 2);
    EXPECT_EQ(navigation.requestedItem(), std::nullopt);
}

TEST_F(TrayPanelModelTest, IdleFocusCardShowsThePlan)
{
    EXPECT_EQ(panel().focusForm(), QStringLiteral("idle"));
    EXPECT_EQ(panel().focusSubtitle(), QStringLiteral("30 min focus \u00B7 5 min break"));
}

} // namespace
