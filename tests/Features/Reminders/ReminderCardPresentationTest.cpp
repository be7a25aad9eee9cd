/*
 * Tests ReminderCardPresentation, which turns one stored Reminder and today's row of alert states
 * into a card's texts, ring progress, beads and per-minute ticking. ReminderCardsFixture supplies
 * the store, the context, a test clock and the calendar. card() builds a presentation over a
 * stored reminder from those. The tests cover the static helpers ringProgress and nextTextFor,
 * cards switched on, off and never firing, ticking while visible, lazy rework when nothing
 * watches, and a switch change that is saved straight to the store or refused by it.
 */
#include "Features/Reminders/ReminderCardPresentation.h"
#include "Features/Reminders/ReminderCardsFixture.h"

#include <QSignalSpy>

namespace {

class ReminderCard : public ReminderCardsFixture
{
protected:
    // The fixture's one test clock is passed for both of the constructor's clock arguments, and
    // the calendar is set after construction.
    std::unique_ptr<ReminderCardPresentation> card(Reminder *reminder)
    {
        auto made = std::make_unique<ReminderCardPresentation>(*reminder, &context, clock, clock);
        made->setCalendar(calendar);
        return made;
    }
};

TEST_F(ReminderCard, RingFillsOverOneInterval)
{
    const QDateTime now = at(15, 10);
    struct Case
    {
        int minutesAway;
        int interval;
        double progress;
    };
    // The expected values fit progress = 1 - minutesAway / interval, clamped to [0, 1]. 15 of 30
    // minutes away gives 0.5 and 6 gives 0.8. Being past due (-5) gives 1, being more than an
    // interval away (90) gives 0, and an interval of 0 gives 0.
    const Case cases[] = { { 30, 30, 0 }, { 15, 30, 0.5 }, { 6, 30, 0.8 }, { 0, 30, 1 }, { -5, 30, 1 },
        { 90, 30, 0 }, { 1, 0, 0 } };
    for (const Case &c : cases) {
        const auto progress = ReminderCardPresentation::ringProgress(
            ReminderStatus::next(now.addSecs(c.minutesAway * 60), ReminderStatus::Hold::UntilWorkStarts),
            c.interval, now);
        ASSERT_TRUE(progress.has_value());
        EXPECT_DOUBLE_EQ(*progress, c.progress) << c.minutesAway << " min away, every " << c.interval;
    }
    // A reminder that never fires gets an empty ring (0), while one that is off gets no ring at
    // all (nullopt).
    EXPECT_EQ(ReminderCardPresentation::ringProgress(ReminderStatus::neverFires(ReminderKind::Work), 30, now),
        std::optional<double>(0));
    EXPECT_EQ(ReminderCardPresentation::ringProgress(ReminderStatus::off(), 30, now), std::nullopt);
}

TEST_F(ReminderCard, NextTextNamesTodayTomorrowOrTheWeekdayWithoutAt)
{
    const QDateTime now = at(15, 10);
    EXPECT_EQ(
        ReminderCardPresentation::nextTextFor(at(15, 15, 30), now, calendar), QStringLiteral("Next 3:30 PM"));
    // A time after midnight reads "tomorrow", including midnight itself as 12:00 AM. Beyond
    // tomorrow, the weekday name replaces it.
    EXPECT_EQ(ReminderCardPresentation::nextTextFor(at(16, 9), now, calendar),
        QStringLiteral("Next tomorrow 9:00 AM"));
    EXPECT_EQ(ReminderCardPresentation::nextTextFor(at(16, 0), now, calendar),
        QStringLiteral("Next tomorrow 12:00 AM"));
    EXPECT_EQ(
        ReminderCardPresentation::nextTextFor(at(17, 9), now, calendar), QStringLiteral("Next Wed 9:00 AM"));
}

TEST_F(ReminderCard, SwitchedOnCardLines)
{
    Reminder *reminder = stored(QStringLiteral("Stretch"));
    auto shown = card(reminder);
    EXPECT_EQ(shown->nextKind(), QStringLiteral("next"));
    EXPECT_EQ(shown->nextText(), QStringLiteral("Next 10:30 AM"));
    EXPECT_EQ(shown->statusText(), QStringLiteral("Next at 10:30 AM"));
    EXPECT_EQ(shown->intervalText(), QStringLiteral("every 30 min"));
    EXPECT_EQ(shown->countsText(), QStringLiteral("None yet today"));
    EXPECT_EQ(shown->totalText(), QString());
    EXPECT_TRUE(shown->hasProgress());
    EXPECT_DOUBLE_EQ(shown->dimming(), 1.0);

    using S = TodayAlerts::State;
    // "1 of 2" counts Done against Done plus Missed and leaves Coming out. The total counts every
    // state in the row, and countsText goes blank once there is a count to show.
    shown->setRow(TodayAlerts::Row { { S::Done, S::Missed, S::Coming, S::Coming } });
    EXPECT_EQ(shown->countsText(), QString());
    EXPECT_EQ(shown->countText(), QStringLiteral("1 of 2"));
    EXPECT_EQ(shown->totalText(), QStringLiteral("4 today"));
    EXPECT_EQ(shown->beads(), (QStringList { "done", "missed", "coming", "coming" }));
    EXPECT_EQ(
        shown->accessibilityText(), QStringLiteral("Stretch, on, Next at 10:30 AM, 1 of 2 done so far"));

    // A row of only Coming states has nothing done or missed yet, so it reads as having no row.
    shown->setRow(TodayAlerts::Row { QList<S>(5, S::Coming) });
    EXPECT_EQ(shown->countsText(), QStringLiteral("None yet today"));
    EXPECT_EQ(shown->totalText(), QStringLiteral("5 today"));
}

TEST_F(ReminderCard, SwitchedOffCardReadsOffEverywhereAndKeepsItsBeads)
{
    Reminder *reminder = stored(QStringLiteral("Stretch"), ReminderKind::Work, { 18, 0 }, 30, false);
    auto shown = card(reminder);
    // An off card keeps today's beads but shows "Off" in place of counts and next time, with no
    // ring, and is dimmed by the theme's disabled opacity.
    shown->setRow(TodayAlerts::Row { { TodayAlerts::State::Coming } });
    EXPECT_EQ(shown->countsText(), QStringLiteral("Off"));
    EXPECT_EQ(shown->nextText(), QStringLiteral("Off"));
    EXPECT_EQ(shown->totalText(), QString());
    EXPECT_FALSE(shown->hasProgress());
    EXPECT_DOUBLE_EQ(shown->dimming(), Theme::disabledOpacity());
    EXPECT_EQ(shown->beads().size(), 1);
    EXPECT_EQ(shown->accessibilityText(), QStringLiteral("Stretch, off, Off"));
}

TEST_F(ReminderCard, NeverFiringCardWarnsWithAnEmptyRingNotAnAbsentOne)
{
    // An 18:00 Work reminder falls outside the 9:00 to 17:00 working hours, so it never fires.
    Reminder *reminder = stored(QStringLiteral("Late"), ReminderKind::Work, { 18, 0 });
    auto shown = card(reminder);
    EXPECT_EQ(shown->nextKind(), QStringLiteral("neverFires"));
    EXPECT_TRUE(shown->hasProgress());
    EXPECT_DOUBLE_EQ(shown->progress(), 0);
    EXPECT_EQ(shown->statusText(),
        QStringLiteral("Never fires: none of its times are within working hours (9:00 AM\u20135:00 PM)"));
}

TEST_F(ReminderCard, TitleAndNoteAsShown)
{
    // An empty title shows as "Reminder". Details of only spaces still count as shown, and only
    // empty details hide them.
    Reminder *reminder = stored(QString());
    reminder->setDetails(QStringLiteral("  "));
    auto shown = card(reminder);
    EXPECT_EQ(shown->title(), QStringLiteral("Reminder"));
    EXPECT_TRUE(shown->showsDetails());
    reminder->setDetails(QString());
    EXPECT_FALSE(shown->showsDetails());
}

TEST_F(ReminderCard, TicksEachMinuteOnlyWhileVisibleAndCounting)
{
    // The clock stands 20 seconds past 15:10, so the first tick is 40 seconds away, on the whole
    // minute.
    clock.advanceTo(at(15, 10, 0).addSecs(20));
    Reminder *reminder = stored(QStringLiteral("Stretch"));
    auto shown = card(reminder);
    EXPECT_FALSE(shown->isTicking());
    shown->setActive(true);
    ASSERT_TRUE(shown->isTicking());
    // The next tick falls on the next whole minute.
    EXPECT_EQ(clock.nextDeadline(), std::chrono::milliseconds(40'000));
    const double before = shown->progress();
    QSignalSpy changed(shown.get(), &ReminderCardPresentation::changed);
    // Fifteen minutes give fifteen ticks, one changed signal each.
    clock.advance(std::chrono::minutes(15));
    EXPECT_GT(shown->progress(), before);
    EXPECT_EQ(changed.count(), 15);

    // Going inactive must cancel the timer, not just ignore it, so no timer is left pending on the
    // clock.
    shown->setActive(false);
    EXPECT_FALSE(shown->isTicking());
    EXPECT_EQ(clock.pendingTimers(), 0);

    shown->setActive(true);
    // Switching the reminder off stops ticking even while the card is active.
    reminder->setIsOn(false); // off: nothing to count down to
    EXPECT_FALSE(shown->isTicking());
}

// One card of a thousand far from the screen: nothing listens to it, so its
// inputs moving on cost nothing until someone reads it, and what is read
// then is what a card watched all along shows.
TEST_F(ReminderCard, UnwatchedCardWorksItselfOutOnlyWhenRead)
{
    // Both cards share one reminder. Only seen has a listener, so only seen works out each change
    // as it comes.
    Reminder *reminder = stored(QStringLiteral("Stretch"));
    auto unseen = card(reminder);
    auto seen = card(reminder);
    QSignalSpy changed(seen.get(), &ReminderCardPresentation::changed);
    EXPECT_TRUE(unseen->isStale());

    using S = TodayAlerts::State;
    const TodayAlerts::Row row { { S::Done, S::Missed, S::Coming } };
    for (ReminderCardPresentation *each : { unseen.get(), seen.get() })
        each->setRow(row);
    EXPECT_TRUE(unseen->isStale());
    EXPECT_FALSE(seen->isStale());
    EXPECT_EQ(changed.count(), 1);

    // After refresh the watched card emits, while the unwatched one stays stale until countText is
    // read. From then on every value it shows equals the watched card's.
    clock.advance(std::chrono::minutes(12));
    for (ReminderCardPresentation *each : { unseen.get(), seen.get() })
        each->refresh();
    EXPECT_TRUE(unseen->isStale());
    EXPECT_EQ(changed.count(), 2) << "the ring moved on";
    EXPECT_EQ(unseen->countText(), QStringLiteral("1 of 2"));
    EXPECT_FALSE(unseen->isStale());
    EXPECT_DOUBLE_EQ(unseen->progress(), seen->progress());
    EXPECT_EQ(unseen->nextText(), seen->nextText());
    EXPECT_EQ(unseen->accessibilityText(), seen->accessibilityText());
    EXPECT_EQ(unseen->now(), seen->now());

    // Inputs that read as before change nothing, watched or not.
    EXPECT_FALSE(seen->update(calendar, WorkingHours(), row));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ReminderCard, SwitchSavesAtOnce)
{
    Reminder *reminder = stored(QStringLiteral("Stretch"));
    auto shown = card(reminder);
    // The switch writes through at once. The context holds no pending change, and the stored row
    // already reads 0.
    shown->setSwitchedOn(false);
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(raw("SELECT isOn FROM reminders"), QStringLiteral("0"));
    EXPECT_EQ(shown->nextKind(), QStringLiteral("off"));
}

TEST_F(ReminderCard, RefusedSaveShowsWhatTheStoreHoldsAndSaysWhy)
{
    Reminder *reminder = stored(QStringLiteral("Stretch"));
    auto shown = card(reminder);
    QSignalSpy failed(shown.get(), &ReminderCardPresentation::saveFailed);
    {
        // A second connection holds an exclusive transaction, so the card's write is refused. The
        // card then emits saveFailed once with a message, and the reminder, the card and the
        // stored row all stay on.
        RawConnection blocker(folder.storeFile());
        ASSERT_TRUE(blocker.exec("BEGIN EXCLUSIVE"));
        shown->setSwitchedOn(false);
        blocker.exec("ROLLBACK");
    }
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed.first().first().toString().isEmpty());
    EXPECT_TRUE(reminder->isOn());
    EXPECT_TRUE(shown->isOn());
    EXPECT_EQ(raw("SELECT isOn FROM reminders"), QStringLiteral("1"));
}

} // namespace
