/*
 * Table-driven checks of AlertViewRules' pure functions: which answer buttons the full card and
 * the compact strip offer, how durations and break countdowns are formatted, how much of a break
 * remains, which caption and tooltip appear, and when the "had a break" offer shows. Every time is
 * measured against one fixed UTC instant, end, and before() turns "seconds left" into the moment
 * that many seconds ahead of it, so each case reads as time remaining.
 */
#include "Features/NotchAlert/AlertViewRules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using Style = NotchAlertContent::Style;
using Surface = AlertViewRules::Surface;
using Answer = AlertAnswerButton::Answer;

// Flattens a button row into its titles, marking prominent ones with a trailing "*", so a whole
// row compares as one list such as {"Done*", "Snooze 10m"}.
QStringList titles(const QList<AlertAnswerButton> &specs)
{
    QStringList list;
    for (const AlertAnswerButton &button : specs)
        list << button.title + (button.prominent ? "*" : "");
    return list;
}

// Fixed in UTC, so no case depends on the machine's time zone.
const QDateTime end = QDateTime(QDate(2025, 3, 4), QTime(10, 0), Qt::UTC);

QDateTime before(double seconds)
{
    // Scales to milliseconds before truncating to qint64, so fractional seconds such as 4.2
    // survive as 4200 ms; a negative count gives a moment after end.
    return end.addMSecs(-qint64(seconds * 1000));
}

} // namespace

TEST(AlertViewRules, ButtonsOfCardAndStrip)
{
    struct Case
    {
        Surface surface;
        Style style;
        bool breakRunning;
        std::optional<int> duration;
        QStringList expected;
    };
    // The last argument to buttons() is the snooze length in minutes. With a duration and no
    // running break the prominent button starts it, titled by shortDuration: 90 gives "Start 1m
    // 30s". The strip shortens the snooze to "10m" and the extension to "+5m".
    const QList<Case> cases {
        { Surface::Card, Style::Reminder, true, 20, { "Done*" } },
        { Surface::Card, Style::Reminder, false, 90, { "Start 1m 30s*", "Snooze 10m" } },
        { Surface::Card, Style::Reminder, false, std::nullopt, { "Done*", "Snooze 10m" } },
        { Surface::Card, Style::FocusEnded, false, std::nullopt, { "+5 min Focus", "Skip Break" } },
        { Surface::Card, Style::BreakEnded, false, std::nullopt, { "Start Focus*", "5 More Min" } },
        { Surface::Strip, Style::Reminder, true, std::nullopt, { "Done*" } },
        { Surface::Strip, Style::Reminder, false, 120, { "Start 2m*", "10m" } },
        { Surface::Strip, Style::Reminder, false, std::nullopt, { "Done*", "10m" } },
        { Surface::Strip, Style::FocusEnded, false, std::nullopt, { "+5m", "Skip Break" } },
        { Surface::Strip, Style::BreakEnded, false, std::nullopt, { "Start Focus*", "+5m" } },
    };
    // The streamed text names the failing case by its expected row.
    for (const Case &c : cases)
        EXPECT_EQ(
            titles(AlertViewRules::buttons(c.surface, c.style, c.breakRunning, c.duration, 10)), c.expected)
            << c.expected.join(", ").toStdString();
}

TEST(AlertViewRules, StripButtonsCarryFullLabels)
{
    const auto snooze
        = AlertViewRules::buttons(Surface::Strip, Style::Reminder, false, std::nullopt, 10).at(1);
    // Strip titles are shortened, but the accessibility label and the answer keep the full
    // meaning.
    EXPECT_EQ(snooze.accessibilityLabel, "Snooze 10 minutes");
    EXPECT_EQ(snooze.answer, Answer::Snooze);
    const auto focus = AlertViewRules::buttons(Surface::Strip, Style::FocusEnded, false, std::nullopt, 10);
    EXPECT_EQ(focus.at(0).accessibilityLabel, "5 more minutes of Focus");
    EXPECT_EQ(focus.at(0).answer, Answer::ExtendFocus);
    const auto breakEnded
        = AlertViewRules::buttons(Surface::Strip, Style::BreakEnded, false, std::nullopt, 10);
    EXPECT_EQ(breakEnded.at(1).accessibilityLabel, "5 more minutes of break");
}

TEST(AlertViewRules, ShortDuration)
{
    // Under a minute prints plain seconds, negatives included; whole minutes drop the seconds part
    // (120 gives "2m", 90 gives "1m 30s").
    for (const auto &[seconds, text] : QList<std::pair<int, QString>> {
             { 45, "45s" }, { 0, "0s" }, { -59, "-59s" }, { 120, "2m" }, { 90, "1m 30s" }, { 600, "10m" } })
        EXPECT_EQ(AlertViewRules::shortDuration(seconds), text) << seconds;
}

TEST(AlertViewRules, BreakTextRoundsUpAndStripTruncates)
{
    struct Case
    {
        double left;
        const char *card;
        const char *strip;
    };
    // Card rounds up and strip truncates: 4.2 s left gives 5 and 4, and 59.9 gives "1:00" against
    // "0:59". Time past the end clamps to "0:00" on both.
    for (const Case &c : { Case { 4.2, "0:05", "0:04" }, Case { 59.0, "0:59", "0:59" },
             Case { 59.9, "1:00", "0:59" }, Case { 60.5, "1:01", "1:00" }, Case { 65, "1:05", "1:05" },
             Case { 600, "10:00", "10:00" }, Case { -3, "0:00", "0:00" } }) {
        EXPECT_EQ(
            AlertViewRules::minutesSeconds(AlertViewRules::secondsLeftRoundedUp(end, before(c.left))), c.card)
            << c.left;
        EXPECT_EQ(AlertViewRules::minutesSeconds(AlertViewRules::secondsLeftTruncated(end, before(c.left))),
            c.strip)
            << c.left;
    }
}

TEST(AlertViewRules, BreakFraction)
{
    // The fraction is time left over the break's length: 10 of 20 s gives 0.5, and 30 s left gives
    // 1.5.
    EXPECT_DOUBLE_EQ(AlertViewRules::breakFraction(end, 20, before(10)), 0.5);
    EXPECT_DOUBLE_EQ(AlertViewRules::breakFraction(end, 20, before(-1)), 0); // after the end
    EXPECT_DOUBLE_EQ(AlertViewRules::breakFraction(end, 20, before(30)), 1.5); // not capped
    EXPECT_DOUBLE_EQ(AlertViewRules::breakFraction(end, 0, before(0.5)), 0.5); // divides by 1
}

TEST(AlertViewRules, CaptionFollowsTheExerciseStep)
{
    // The assert stops the test before first() could be called on an empty list.
    const auto &steps = ExerciseAnimations::steps(ExerciseAnimation::LookAway);
    ASSERT_FALSE(steps.isEmpty());
    // Before the break's start: the first step.
    EXPECT_EQ(AlertViewRules::breakCaption(ExerciseAnimation::LookAway, "detail", end, 20, before(40)),
        steps.first().caption);
    // With no animation the caption is the detail text, passed through unchanged even when empty.
    EXPECT_EQ(
        AlertViewRules::breakCaption(std::nullopt, "rest your eyes", end, 20, before(10)), "rest your eyes");
    EXPECT_EQ(AlertViewRules::breakCaption(std::nullopt, "", end, 20, before(10)), "");
}

TEST(AlertViewRules, StripTooltip)
{
    // Detail and notice are joined by a newline, and an empty detail or an absent notice drops out
    // with its separator.
    EXPECT_EQ(AlertViewRules::stripTooltip("", std::nullopt), "");
    EXPECT_EQ(
        AlertViewRules::stripTooltip("detail", QString("Held during a call")), "detail\nHeld during a call");
    EXPECT_EQ(AlertViewRules::stripTooltip("", QString("notice")), "notice");
}

TEST(AlertViewRules, HadBreakOnlyOnReminderWithoutRunningBreak)
{
    // Sets only the four fields that showsHadBreak and breakRuns read.
    const auto content = [](bool offered, Style style, std::optional<QDateTime> endsAt,
                             std::optional<int> duration = std::nullopt) {
        NotchAlertContent c;
        c.offersHadBreak = offered;
        c.style = style;
        c.breakEndsAt = endsAt;
        c.durationSeconds = duration;
        return c;
    };
    // Shown only when offered, in Reminder style, and with no break end set.
    EXPECT_TRUE(AlertViewRules::showsHadBreak(content(true, Style::Reminder, std::nullopt)));
    EXPECT_FALSE(AlertViewRules::showsHadBreak(content(true, Style::Reminder, end)));
    EXPECT_FALSE(AlertViewRules::showsHadBreak(content(true, Style::FocusEnded, std::nullopt)));
    EXPECT_FALSE(AlertViewRules::showsHadBreak(content(false, Style::Reminder, std::nullopt)));
    // Only both the end and the length make a running break.
    EXPECT_FALSE(AlertViewRules::breakRuns(content(true, Style::Reminder, end)));
    EXPECT_FALSE(AlertViewRules::breakRuns(content(true, Style::Reminder, std::nullopt, 20)));
    EXPECT_TRUE(AlertViewRules::breakRuns(content(true, Style::Reminder, end, 20)));
}
