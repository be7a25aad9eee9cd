/*
 * Table tests of the tray's countdown text and of TrayLabel::choose and toolTip, which turn a
 * focus session, a pause, the next alert and the countdown setting into a label kind with its text
 * and symbol, and into a tooltip. Every case starts from baseInputs, where both clocks read noon
 * UTC and the countdown is switched on, and changes only what it tests. Helpers build an alert for
 * one reminder and a focus session in a chosen phase with a set number of seconds left.
 */
#include "Features/Tray/TrayLabel.h"
#include "Domain/TimeText.h"
#include "Features/Tray/Countdown.h"
#include "Support/CaseName.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));
// The anchor for every case: due times and session ends are given as seconds from this noon.
const QDateTime noon = wall(utc, 2026, 6, 16, 12);

struct CountdownCase
{
    const char *name;
    qint64 seconds;
    // Expected text is UTF-8 and converted with fromUtf8 before comparing.
    const char *text;
};

class CountdownText : public ::testing::TestWithParam<CountdownCase>
{
};

// Seconds round up to whole minutes: 61 s gives 2m, 3541 s rounds up to 60 minutes and reads 1h
// 0m, and any time already past reads 0m.
TEST_P(CountdownText, MinutesRoundUpAndHoursKeepTheirMinutes)
{
    EXPECT_EQ(Countdown::text(noon, noon.addSecs(GetParam().seconds)), QString::fromUtf8(GetParam().text));
}

const CountdownCase countdownCases[] = {
    { "equal dates", 0, "0m" },
    { "one second", 1, "1m" },
    { "sixty one seconds", 61, "2m" },
    { "last minute under the hour", 3540, "59m" },
    { "one second over", 3541, "1h 0m" },
    { "one hour", 3600, "1h 0m" },
    { "hour and a second", 3601, "1h 1m" },
    { "two hours fifteen", 135 * 60, "2h 15m" },
    { "thirty seconds past", -30, "0m" },
    { "two hours past", -7200, "0m" },
};
INSTANTIATE_TEST_SUITE_P(Table, CountdownText, ::testing::ValuesIn(countdownCases), CaseName());

TEST(Countdown, PartsOfASecondStillCountAsAMinute)
{
    // Even one millisecond left rounds up to a whole minute.
    EXPECT_EQ(Countdown::text(noon, noon.addMSecs(1)), QStringLiteral("1m"));
}

// A due alert with one reminder called Eye break.
ReminderUpcoming eyeBreakAt(const QDateTime &fireDate)
{
    ReminderUpcoming upcoming;
    ReminderUpcomingItem item;
    item.id = 1;
    item.title = QStringLiteral("Eye break");
    upcoming.items.append(item);
    upcoming.fireDate = fireDate;
    return upcoming;
}

// The session started a minute before noon; its phase and end are then set directly, and
// pausedRemaining is cleared so the session reads as running, not paused.
FocusSession running(FocusSession::Phase phase, qint64 secondsLeft)
{
    FocusSession session = FocusSession::started(FocusPlan(), noon.addSecs(-60));
    session.phase = phase;
    session.endsAt = noon.addSecs(secondsLeft);
    session.pausedRemaining.reset();
    return session;
}

TrayLabel::Inputs baseInputs()
{
    TrayLabel::Inputs in;
    in.focusNow = noon;
    in.now = noon;
    in.calendar = utc;
    in.showsCountdown = true;
    return in;
}

TEST(TrayLabel, FocusSessionWinsWithItsRemainingMinutesAndPhaseSymbol)
{
    TrayLabel::Inputs in = baseInputs();
    in.upcoming = eyeBreakAt(noon.addSecs(600));
    // A pause and an alert due in ten minutes are both set, to show that a running focus session
    // wins over both.
    in.pausedUntil = noon.addSecs(3600);

    in.focus = running(FocusSession::Phase::Focus, 600);
    EXPECT_EQ(TrayLabel::choose(in),
        (TrayLabel { TrayLabel::Kind::Focus, QStringLiteral("10m"), QStringLiteral("brain.head.profile") }));

    in.focus = running(FocusSession::Phase::LongBreak, 600);
    EXPECT_EQ(TrayLabel::choose(in).symbol, QStringLiteral("cup.and.saucer"));
    in.focus = running(FocusSession::Phase::ShortBreak, 600);
    EXPECT_EQ(TrayLabel::choose(in).symbol, QStringLiteral("cup.and.saucer"));

    // Past its end (the timer has not moved on yet): 0m, never negative.
    in.focus = running(FocusSession::Phase::Focus, -20);
    EXPECT_EQ(TrayLabel::choose(in).title, QStringLiteral("0m"));

    FocusSession paused = running(FocusSession::Phase::Focus, 600);
    paused.endsAt.reset();
    // 125 seconds left is 2 minutes 5 seconds, which rounds up to 3m.
    paused.pausedRemaining = 125;
    in.focus = paused;
    const TrayLabel label = TrayLabel::choose(in);
    EXPECT_EQ(
        label, (TrayLabel { TrayLabel::Kind::Focus, QStringLiteral("3m"), QStringLiteral("pause.circle") }));
    EXPECT_EQ(label.text(), QStringLiteral("3m")) << "the pause sign is in the mark, not in the text";
}

TEST(TrayLabel, ReadySessionReadsReady)
{
    TrayLabel::Inputs in = baseInputs();
    in.upcoming = eyeBreakAt(noon.addSecs(600));
    // A Ready session has no end time, so the label reads Ready instead of a countdown.
    FocusSession ready = running(FocusSession::Phase::Ready, 0);
    ready.endsAt.reset();
    in.focus = ready;
    EXPECT_EQ(TrayLabel::choose(in),
        (TrayLabel { TrayLabel::Kind::Focus, QStringLiteral("Ready"), QStringLiteral("target") }));
}

struct ChoiceCase
{
    const char *name;
    bool focus;
    bool liveShowsFocus;
    bool paused;
    bool liveShowsPause;
    bool showsCountdown;
    qint64 dueInSeconds; // 0: nothing upcoming
    TrayLabel::Kind kind;
    const char *text;
};

class TrayLabelChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(TrayLabelChoice, FirstCaseThatAppliesWins)
{
    const ChoiceCase &c = GetParam();
    TrayLabel::Inputs in = baseInputs();
    if (c.focus)
        in.focus = running(FocusSession::Phase::Focus, 300);
    in.liveShowsFocus = c.liveShowsFocus;
    if (c.paused)
        in.pausedUntil = noon.addSecs(1800);
    in.liveShowsPause = c.liveShowsPause;
    in.showsCountdown = c.showsCountdown;
    if (c.dueInSeconds)
        in.upcoming = eyeBreakAt(noon.addSecs(c.dueInSeconds));
    const TrayLabel label = TrayLabel::choose(in);
    EXPECT_EQ(label.kind, c.kind);
    EXPECT_EQ(label.text(), QString::fromUtf8(c.text));
}

using K = TrayLabel::Kind;
// The notch flags take focus or pause out of the tray, so the next case in order wins. 3 h and 1 s
// rounds up to 3h 1m; 13 hours from noon is already the next day, so that alert leaves the icon
// alone.
const ChoiceCase choiceCases[] = {
    { "focus in the tray", true, false, true, false, true, 600, K::Focus, "5m" },
    { "pause wins over the countdown", false, false, true, false, true, 600, K::Pause, "" },
    { "focus and pause in the notch leave the icon", true, true, true, true, true, 600, K::Icon, "" },
    { "focus in the notch lets the countdown through", true, true, false, false, true, 720, K::NextReminder,
        "Eye break in 12m" },
    { "focus in the notch lets the pause through", true, true, true, false, true, 600, K::Pause, "" },
    { "countdown later today", false, false, false, false, true, 3 * 3600 + 1, K::NextReminder,
        "Eye break in 3h 1m" },
    { "alert due tomorrow", false, false, false, false, true, 13 * 3600, K::Icon, "" },
    { "countdown setting off", false, false, false, false, false, 600, K::Icon, "" },
    { "nothing upcoming", false, false, false, false, true, 0, K::Icon, "" },
};
INSTANTIATE_TEST_SUITE_P(Table, TrayLabelChoice, ::testing::ValuesIn(choiceCases), CaseName());

TEST(TrayLabel, TodayIsTheCalendarsDay)
{
    // 23:00 in New York is already tomorrow in UTC: the alert counts as today.
    TrayLabel::Inputs in = baseInputs();
    in.calendar = Calendar::forZone(QStringLiteral("America/New_York"));
    // Both times are read in the New York calendar, so the alert is on the same day there even
    // though the UTC date has already changed.
    in.now = wall(in.calendar, 2026, 6, 16, 22, 30);
    in.upcoming = eyeBreakAt(wall(in.calendar, 2026, 6, 16, 23, 0));
    EXPECT_EQ(TrayLabel::choose(in).text(), QStringLiteral("Eye break in 30m"));
}

// The tooltip says in words what the label carries, whatever the countdown
// setting, and when a pause ends: hosts such as Xfce's draw no label.
TEST(TrayLabel, TheToolTipCarriesTheLabelInWords)
{
    // Takes the session by value and returns a paused copy with 125 s, that is 3m, left.
    const auto paused = [](FocusSession session) {
        session.pausedRemaining = 125;
        session.endsAt.reset();
        return session;
    };
    // Midnight UTC after noon, the edge between today and tomorrow for the pause cases.
    const QDateTime tomorrow = wall(utc, 2026, 6, 17, 0);
    const struct
    {
        const char *name;
        std::function<void(TrayLabel::Inputs &)> set;
        QString toolTip;
    } cases[] = {
        { "focus", [](auto &in) { in.focus = running(FocusSession::Phase::Focus, 600); },
            QStringLiteral("Focus: 10m left") },
        { "short break", [](auto &in) { in.focus = running(FocusSession::Phase::ShortBreak, 240); },
            QStringLiteral("Break: 4m left") },
        { "long break", [](auto &in) { in.focus = running(FocusSession::Phase::LongBreak, 900); },
            QStringLiteral("Break: 15m left") },
        { "paused focus", [&](auto &in) { in.focus = paused(running(FocusSession::Phase::Focus, 600)); },
            QStringLiteral("Focus paused: 3m left") },
        { "ready", [](auto &in) { in.focus = running(FocusSession::Phase::Ready, 0); },
            QStringLiteral("Focus: ready for the next round") },
        { "pause ending today", [](auto &in) { in.pausedUntil = noon.addSecs(1800); },
            QStringLiteral("Reminders paused until ") + TimeText::of(noon.addSecs(1800), utc) },
        { "pause until tomorrow", [&](auto &in) { in.pausedUntil = tomorrow; },
            QStringLiteral("Reminders paused until tomorrow") },
        { "pause ending after midnight", [&](auto &in) { in.pausedUntil = tomorrow.addSecs(3600); },
            QStringLiteral("Reminders paused until tomorrow, ") + TimeText::of(tomorrow.addSecs(3600), utc) },
        { "countdown setting off",
            [](auto &in) {
                // The setting only hides the label's countdown; the tooltip still names the alert
                // twelve minutes away.
                in.showsCountdown = false;
                in.upcoming = eyeBreakAt(noon.addSecs(720));
            },
            QStringLiteral("Eye break in 12m") },
        { "alert due tomorrow", [&](auto &in) { in.upcoming = eyeBreakAt(tomorrow.addSecs(9 * 3600)); },
            QString() },
        { "pause shown in the notch",
            [](auto &in) {
                in.pausedUntil = noon.addSecs(1800);
                // A pause the notch already shows leaves the tooltip empty.
                in.liveShowsPause = true;
            },
            QString() },
    };
    for (const auto &c : cases) {
        TrayLabel::Inputs in = baseInputs();
        in.showsCountdown = true;
        c.set(in);
        EXPECT_EQ(TrayLabel::toolTip(in), c.toolTip) << c.name;
        // No tooltip may contain this character, whichever case built it.
        EXPECT_FALSE(TrayLabel::toolTip(in).contains(QChar(0x23F8))) << c.name;
    }
}

} // namespace
