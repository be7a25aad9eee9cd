#include "Domain/LiveActivity.h"

#include "Support/CaseName.h"

#include <gtest/gtest.h>

using Control = LiveActivity::Control;
using Source = LiveActivity::Source;

namespace {

const QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(14, 0), Qt::UTC);

struct TimeCase
{
    const char *name;
    std::optional<double> endsInSeconds;
    std::optional<double> pausedRemaining;
    double duration;
    std::optional<QString> status;
    double progress;
    const char *compact;
    const char *full;
};

class LiveActivityTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(LiveActivityTimeTest, readsTheTimeLeft)
{
    const TimeCase &c = GetParam();
    LiveActivity activity;
    if (c.endsInSeconds)
        activity.endsAt = now.addMSecs(qint64(*c.endsInSeconds * 1000));
    activity.pausedRemaining = c.pausedRemaining;
    activity.duration = c.duration;
    activity.status = c.status;
    EXPECT_DOUBLE_EQ(activity.progressLeft(now), c.progress);
    EXPECT_EQ(activity.compactTime(now), QString::fromUtf8(c.compact));
    EXPECT_EQ(activity.fullTime(now), QString::fromUtf8(c.full));
}

const TimeCase timeCases[] = {
    { "nothing counts down", std::nullopt, std::nullopt, 600, std::nullopt, 0, "0:00", "0:00" },
    { "status wins over the end", 300, std::nullopt, 0, QStringLiteral("Ready"), 0, "Ready", "Ready" },
    { "end in the past", -10, std::nullopt, 600, std::nullopt, 0, "0:00", "0:00" },
    { "exactly a minute", 60, std::nullopt, 120, std::nullopt, 0.5, "1:00", "1:00" },
    { "just over a minute", 60.5, std::nullopt, 121, std::nullopt, 0.5, "2m", "1:01" },
    { "over an hour", 3661, std::nullopt, 3661, std::nullopt, 1, "62m", "1:01:01" },
    { "an hour exactly", 3600, std::nullopt, 7200, std::nullopt, 0.5, "60m", "1:00:00" },
    { "paused remainder wins", 3600, 125, 250, std::nullopt, 0.5, "3m", "2:05" },
    { "paused beyond the length", std::nullopt, 900, 600, std::nullopt, 1.5, "15m", "15:00" },
    { "zero length", 30, std::nullopt, 0, std::nullopt, 0, "0:30", "0:30" },
};
INSTANTIATE_TEST_SUITE_P(Table, LiveActivityTimeTest, ::testing::ValuesIn(timeCases), CaseName());

TEST(LiveActivityTest, picksTheAllowedSourceOfHighestPriority)
{
    const auto all = [](Source) { return true; };
    EXPECT_FALSE(LiveActivity::pick({}, all));

    LiveActivity focus;
    focus.title = QStringLiteral("focus");
    LiveActivity pause;
    pause.title = QStringLiteral("pause");
    LiveActivity micro;
    micro.title = QStringLiteral("micro");
    const auto picked = LiveActivity::pick({ { Source::Pause, pause }, { Source::Focus, focus } }, all);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->first, Source::Focus);
    EXPECT_EQ(picked->second.title, QStringLiteral("focus"));

    const auto noMicro = LiveActivity::pick({ { Source::MicroBreak, micro }, { Source::Pause, pause } },
        [](Source s) { return s != Source::MicroBreak; });
    ASSERT_TRUE(noMicro);
    EXPECT_EQ(noMicro->first, Source::Pause);
}

TEST(LiveActivityTest, reminderPauseReadsItsEndInTheLocale)
{
    const QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(14, 0), Qt::UTC);
    const QDateTime until = start.addSecs(7200);
    const LiveActivity activity = LiveActivity::reminderPause(start, until, QLocale(QLocale::German));
    EXPECT_EQ(activity.title, QStringLiteral("Reminders paused"));
    EXPECT_EQ(activity.subtitle, QStringLiteral("Until 16:00"));
    EXPECT_EQ(activity.endsAt, until);
    EXPECT_DOUBLE_EQ(activity.duration, 7200);
    EXPECT_EQ(activity.controls, QList<Control> { Control::ResumeReminders });
    EXPECT_EQ(activity.tint, LiveActivity::Tint::Gray);
    EXPECT_FALSE(activity.opensOnClick);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(LiveActivity::reminderPause(start, until, us).subtitle,
        QStringLiteral("Until ") + us.toString(QTime(16, 0), QLocale::ShortFormat));
    EXPECT_TRUE(LiveActivity::reminderPause(start, until, us).subtitle->contains(QStringLiteral("4:00")));

    EXPECT_FALSE(LiveActivity::reminderPause(std::nullopt, until));
    EXPECT_FALSE(LiveActivity::reminderPause(start, std::nullopt));
}

struct FocusCase
{
    const char *name;
    FocusSession::Phase phase;
    int round;
    bool paused;
    const char *image;
    LiveActivity::Tint tint;
    const char *title;
    std::optional<QString> status;
    QList<Control> controls;
    const char *skipTitle;
};

class LiveActivityFocusTest : public ::testing::TestWithParam<FocusCase>
{
};

TEST_P(LiveActivityFocusTest, describesTheSession)
{
    const FocusCase &c = GetParam();
    FocusSession session;
    session.phase = c.phase;
    session.round = c.round;
    if (c.phase != FocusSession::Phase::Ready) {
        session.phaseDuration = 300;
        if (c.paused)
            session.pausedRemaining = 120;
        else
            session.endsAt = now.addSecs(200);
    }
    const LiveActivity activity = LiveActivity::focus(session);
    EXPECT_EQ(activity.systemImage, QString::fromUtf8(c.image));
    EXPECT_EQ(activity.tint, c.tint);
    EXPECT_EQ(activity.title, QString::fromUtf8(c.title));
    EXPECT_EQ(activity.subtitle, QStringLiteral("Open Focus"));
    EXPECT_EQ(activity.status, c.status);
    EXPECT_EQ(activity.controls, c.controls);
    EXPECT_EQ(activity.skipTitle, QString::fromUtf8(c.skipTitle));
    EXPECT_EQ(activity.endsAt, session.endsAt);
    EXPECT_EQ(activity.pausedRemaining, session.pausedRemaining);
    EXPECT_DOUBLE_EQ(activity.duration, session.phaseDuration);
    EXPECT_TRUE(activity.opensOnClick);
}

using Phase = FocusSession::Phase;
using Tint = LiveActivity::Tint;
const FocusCase focusCases[] = {
    { "running focus", Phase::Focus, 2, false, "brain.head.profile", Tint::Mint, "Focus \u00B7 Round 2",
        std::nullopt, { Control::Pause, Control::Skip, Control::Stop }, "Skip to Break" },
    { "running short break", Phase::ShortBreak, 1, false, "cup.and.saucer", Tint::Sky, "Break \u00B7 Round 1",
        std::nullopt, { Control::Pause, Control::Skip, Control::Stop }, "End Break" },
    { "paused long break", Phase::LongBreak, 3, true, "cup.and.saucer", Tint::Gray, "Paused \u00B7 Round 3",
        std::nullopt, { Control::Resume, Control::Skip, Control::Stop }, "End Break" },
    { "paused focus", Phase::Focus, 1, true, "brain.head.profile", Tint::Gray, "Paused \u00B7 Round 1",
        std::nullopt, { Control::Resume, Control::Skip, Control::Stop }, "Skip to Break" },
    { "ready after round one", Phase::Ready, 1, false, "target", Tint::Sky, "Ready for round 2",
        QStringLiteral("Ready"), { Control::StartFocus, Control::ExtendBreak, Control::Stop }, "End Break" },
};
INSTANTIATE_TEST_SUITE_P(Table, LiveActivityFocusTest, ::testing::ValuesIn(focusCases), CaseName());

TEST(LiveActivityTest, readyShowsReadyAndAnEmptyRing)
{
    FocusSession session;
    session.phase = Phase::Ready;
    const LiveActivity activity = LiveActivity::focus(session);
    EXPECT_EQ(activity.compactTime(now), QStringLiteral("Ready"));
    EXPECT_EQ(activity.fullTime(now), QStringLiteral("Ready"));
    EXPECT_DOUBLE_EQ(activity.progressLeft(now), 0);
}

TEST(LiveActivityTest, buttonTitlesAndSymbols)
{
    LiveActivity activity;
    activity.skipTitle = QStringLiteral("Skip to Break");
    EXPECT_EQ(activity.controlTitle(Control::Skip), QStringLiteral("Skip to Break"));
    EXPECT_EQ(activity.controlTitle(Control::ExtendBreak), QStringLiteral("5 More Min"));
    EXPECT_EQ(activity.controlTitle(Control::ResumeReminders), QStringLiteral("Resume Now"));
    EXPECT_EQ(activity.controlTitle(Control::FinishBreak), QStringLiteral("Done"));
    EXPECT_EQ(LiveActivity::symbol(Control::Mute), QStringLiteral("speaker.slash.fill"));
    EXPECT_EQ(LiveActivity::symbol(Control::StopBreak), QStringLiteral("xmark"));
    EXPECT_TRUE(LiveActivity::isIconOnly(Control::Unmute));
    EXPECT_FALSE(LiveActivity::isIconOnly(Control::Stop));
}

} // namespace
