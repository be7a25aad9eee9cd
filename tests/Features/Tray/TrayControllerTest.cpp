#include "Features/Tray/TrayController.h"
#include "Features/Tray/TrayMark.h"
#include "Services/SchedulerFixture.h"
#include "Support/FakeTrayItem.h"

#include <QPainter>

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

    const QList<QImage> plainMark = tray.icon;
    scheduler().pause(clock.now().addSecs(1800));
    EXPECT_EQ(tray.labels.last(), QString()) << "the pause shows in the mark";
    EXPECT_EQ(controller().label().kind, TrayLabel::Kind::Pause);
    EXPECT_EQ(tray.icon, TrayMark::images(TrayMark::Phase::Paused));
    EXPECT_TRUE(tray.toolTipText.startsWith(QStringLiteral("Reminders paused until ")))
        << tray.toolTipText.toStdString();

    scheduler().resume();
    EXPECT_EQ(tray.labels.last(), QStringLiteral("Eye break in 1h 0m"));
    EXPECT_EQ(tray.icon, plainMark);
}

// With the countdown setting off the label is the mark alone, but the
// tooltip still names the next reminder; the mark is sent only when its
// phase changes.
TEST_F(TrayControllerTest, TheToolTipCarriesTheNextReminderWhateverTheSetting)
{
    clock.advanceTo(at(8, 47, 30));
    controller();
    EXPECT_EQ(tray.labels, QStringList { QString() });
    EXPECT_EQ(tray.toolTipTitle, QStringLiteral("Zorvik"));
    EXPECT_EQ(tray.toolTipText, QStringLiteral("Eye break in 13m"));
    const int iconChanges = tray.iconChanges;
    for (int minute = 0; minute < 3; ++minute) {
        clock.advance(std::chrono::minutes(1));
        controller().update();
    }
    EXPECT_EQ(tray.toolTipText, QStringLiteral("Eye break in 10m"));
    EXPECT_EQ(tray.iconChanges, iconChanges);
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

// The mark reads on a light and on a dark panel alike: at every size it
// holds pixels far from either panel's colour, and each phase draws a mark
// of its own.
TEST(TrayMark, ReadsOnLightAndDarkPanelsInEveryPhase)
{
    const auto contrast = [](const QImage &mark, QColor panel) {
        QImage composed(mark.size(), QImage::Format_ARGB32);
        composed.fill(panel);
        QPainter painter(&composed);
        painter.drawImage(0, 0, mark);
        painter.end();
        // The largest difference in lightness from the panel.
        int most = 0;
        for (int y = 0; y < composed.height(); ++y)
            for (int x = 0; x < composed.width(); ++x)
                most = std::max(most, std::abs(QColor(composed.pixel(x, y)).lightness() - panel.lightness()));
        return most;
    };
    using Phase = TrayMark::Phase;
    QList<QImage> seen;
    for (const Phase phase : { Phase::None, Phase::Focus, Phase::Break, Phase::Paused, Phase::Ready }) {
        const QList<QImage> sizes = TrayMark::images(phase);
        ASSERT_EQ(sizes.size(), 5);
        EXPECT_EQ(sizes.front().size(), QSize(16, 16));
        for (const QImage &mark : sizes) {
            EXPECT_GT(contrast(mark, QColor(0xf6, 0xf6, 0xf6)), 120) << int(phase) << " on a light panel";
            EXPECT_GT(contrast(mark, QColor(0x1e, 0x1e, 0x1e)), 120) << int(phase) << " on a dark panel";
        }
        EXPECT_FALSE(seen.contains(sizes.at(1))) << int(phase) << " looks like another phase";
        seen.append(sizes.at(1));
    }
}

} // namespace
