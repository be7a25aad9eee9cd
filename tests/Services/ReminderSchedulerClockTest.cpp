#include "SchedulerFixture.h"
#include "Support/CaseName.h"

using namespace std::chrono_literals;

// The fire timer sleeps on a clock that setting the wall clock does not move,
// and nothing tells the scheduler of every step of the wall clock (a clock
// set without the kernel's notice) or of every late wake (a stopped process).
// Whatever the wake, an alert is never shown before its time nor more than a
// minute after it, each slot at most once per pass of the clock, in order.

namespace {

struct ReminderLine
{
    const char *title;
    int minute = 0; // start 09:<minute>
    int interval = 1;
    bool skipsWhenAway = false;
};

// "10:01 Blink", one per minute from `from` to `to`, both included.
QStringList everyMinute(const char *title, QTime from, QTime to)
{
    QStringList result;
    for (QTime t = from; t <= to; t = t.addSecs(60))
        result.append(t.toString(QStringLiteral("hh:mm ")) + QLatin1String(title));
    return result;
}

class ClockStepFixture : public SchedulerFixture
{
protected:
    ClockStepFixture()
    {
        // Never before its time, never more than a minute after it.
        presenter.onPresent = [this](const ReminderUpcoming &upcoming) {
            EXPECT_LE(upcoming.fireDate, clock.now()) << "shown early";
            EXPECT_LE(upcoming.fireDate.msecsTo(clock.now()), 60000) << "shown late";
        };
    }

    void addAll(const QList<ReminderLine> &lines)
    {
        for (const ReminderLine &line : lines)
            add(ReminderRecipe(QString::fromUtf8(line.title))
                    .minute(line.minute)
                    .interval(line.interval)
                    .skipsWhenAway(line.skipsWhenAway));
    }

    // What was shown, as "13:22 Blink · Stretch" in the test's zone (seconds
    // only when not 0).
    QStringList shown() const
    {
        QStringList result;
        for (const ReminderUpcoming &upcoming : presenter.presented)
            result.append(timeText(upcoming.fireDate) + QLatin1Char(' ') + upcoming.title());
        return result;
    }

    QString timeText(const QDateTime &instant) const
    {
        QString text = QStringLiteral("%1:%2")
                           .arg(zone.hour(instant), 2, 10, QLatin1Char('0'))
                           .arg(zone.minute(instant), 2, 10, QLatin1Char('0'));
        if (zone.second(instant) != 0)
            text += QStringLiteral(":%1").arg(zone.second(instant), 2, 10, QLatin1Char('0'));
        return text;
    }

    using SchedulerFixture::at;
    QDateTime at(QTime time) const { return at(time.hour(), time.minute(), time.second()); }
};

// --- the wall clock set back without a notice --------------------------------

struct SetBackCase
{
    const char *name;
    QList<ReminderLine> reminders;
    QTime setAt; // the wall time when the clock is set back
    std::chrono::seconds back;
    QTime until; // the wall time the test runs to afterwards
    QTime nextAfterWake; // the next alert once the fire timer has woken early
    QStringList shownAfterSet;
};

class SetBackUnnoticedTest : public ClockStepFixture, public ::testing::WithParamInterface<SetBackCase>
{
};

TEST_P(SetBackUnnoticedTest, SlotsOfTheRepeatedTimeComeOnceEachAndNeverEarly)
{
    const SetBackCase &c = GetParam();
    addAll(c.reminders);
    ReminderScheduler &s = started();
    clock.advanceTo(at(c.setAt));
    ASSERT_TRUE(s.wakeTime());
    const QDateTime armed = *s.wakeTime();
    presenter.presented.clear();

    clock.jumpWallClock(clock.now().addSecs(-c.back.count())); // and nobody says so
    // The sleep armed for `armed` ends early by the wall clock.
    clock.advanceTo(armed.addSecs(-c.back.count()));
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(timeText(s.upcoming()->fireDate), timeText(at(c.nextAfterWake)));

    clock.advanceTo(at(c.until));
    EXPECT_EQ(shown(), c.shownAfterSet);
}

const QList<ReminderLine> blinkEveryMinute { { "Blink" } };

INSTANTIATE_TEST_SUITE_P(Table, SetBackUnnoticedTest,
    ::testing::Values(
        // The every-minute reminder keeps coming through the repeated hour,
        // from the slot at the early wake on; the alert that was armed comes
        // once, at its time.
        SetBackCase { "an hour back, every minute", blinkEveryMinute, QTime(10, 59, 30), 1h, QTime(11, 0, 30),
            QTime(10, 1), everyMinute("Blink", QTime(10, 0), QTime(11, 0)) },
        SetBackCase { "an hour back, two reminders", { { "Blink", 0, 5 }, { "Stretch", 0, 15 } },
            QTime(10, 59, 30), 1h, QTime(11, 0, 30), QTime(10, 5),
            { "10:00 Blink \u00B7 Stretch", "10:05 Blink", "10:10 Blink", "10:15 Blink \u00B7 Stretch",
                "10:20 Blink", "10:25 Blink", "10:30 Blink \u00B7 Stretch", "10:35 Blink", "10:40 Blink",
                "10:45 Blink \u00B7 Stretch", "10:50 Blink", "10:55 Blink", "11:00 Blink \u00B7 Stretch" } },
        // Set back past the opening of the working hours: nothing comes before
        // they open again, and the armed alert comes once, at its time.
        SetBackCase { "an hour back, before the hours open", { { "Look away", 0, 30 } }, QTime(8, 30), 1h,
            QTime(9, 29), QTime(9, 0), { "09:00 Look away" } },
        // Set back less than the time since the last alert: the alert just
        // shown does not come again.
        SetBackCase { "30 s back after an alert", blinkEveryMinute, QTime(10, 0, 10), 30s, QTime(10, 2, 30),
            QTime(10, 1), { "10:01 Blink", "10:02 Blink" } },
        // Set back past the alert just shown: the wake comes at 09:59:30, when
        // 09:59 is half a minute past; it comes then, the others at their
        // times.
        SetBackCase { "90 s back after an alert", blinkEveryMinute, QTime(10, 0, 10), 90s, QTime(10, 2, 30),
            QTime(10, 0), { "09:59 Blink", "10:00 Blink", "10:01 Blink", "10:02 Blink" } }),
    CaseName());

// --- a late wake --------------------------------------------------------------

enum class Late {
    Stopped, // the process was stopped (SIGSTOP) and continued
    Suspended, // the machine slept
    SteppedForward, // the wall clock was set forward and nobody said so
};

struct LateWakeCase
{
    const char *name;
    QList<ReminderLine> reminders;
    Late how;
    QTime from; // when the process stops, the machine sleeps or the clock is stepped
    std::chrono::milliseconds by;
    QTime next; // the next alert after the wake
    QStringList shownAtWake;
    Presence presence = Presence::present();
    QStringList breaksRecorded = {};
    // A pause from 10:20 until this time, if any.
    std::optional<QTime> pausedUntil = std::nullopt;
};

class LateWakeTest : public ClockStepFixture, public ::testing::WithParamInterface<LateWakeCase>
{
};

TEST_P(LateWakeTest, OnlySlotsWithinTheMinuteBeforeTheWakeComeInOrderOnceEach)
{
    const LateWakeCase &c = GetParam();
    addAll(c.reminders);
    ReminderScheduler &s = started();
    if (c.pausedUntil) {
        clock.advanceTo(at(10, 20));
        s.pause(at(*c.pausedUntil));
    }
    clock.advanceTo(at(c.from));
    presenter.presented.clear();
    const qsizetype rowsBefore = context().fetchEvents().size();
    presence = c.presence;

    switch (c.how) {
    case Late::Stopped:
        clock.stall(c.by);
        clock.runDue();
        break;
    case Late::Suspended:
        clock.sleepFor(c.by);
        break;
    case Late::SteppedForward: {
        ASSERT_TRUE(s.wakeTime());
        const qint64 untilWake = clock.now().msecsTo(*s.wakeTime());
        clock.jumpWallClock(clock.now().addMSecs(c.by.count()));
        clock.advance(std::chrono::milliseconds(untilWake));
        break;
    }
    }

    EXPECT_EQ(shown(), c.shownAtWake);
    QStringList breaks;
    const QList<ReminderEvent> events = context().fetchEvents();
    for (qsizetype i = rowsBefore; i < events.size(); ++i) {
        EXPECT_EQ(events[i].outcome(), ReminderEvent::Outcome::BreakTaken);
        breaks.append(timeText(events[i].fireDate));
    }
    EXPECT_EQ(breaks, c.breaksRecorded);
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(timeText(s.upcoming()->fireDate), timeText(at(c.next)));
    EXPECT_EQ(s.wakeTime(), s.upcoming()->fireDate);

    // Nothing of the wake comes again later.
    const qsizetype atWake = presenter.presented.size();
    clock.advanceTo(at(c.next));
    ASSERT_EQ(presenter.presented.size(), atWake + (c.presence.isPresent() ? 1 : 0));
    if (c.presence.isPresent()) {
        EXPECT_EQ(presenter.presented.last().fireDate, at(c.next));
    }
}

const QList<ReminderLine> walkEveryMinute { { "Walk", 0, 1, true } };

INSTANTIATE_TEST_SUITE_P(Table, LateWakeTest,
    ::testing::Values(
        // 10:13 is 80 s late and dropped; 10:14 is 20 s late.
        LateWakeCase { "stopped 90 s", blinkEveryMinute, Late::Stopped, QTime(10, 12, 50), 90s, QTime(10, 15),
            { "10:14 Blink" } },
        // Three hours of slots passed; only 13:22, 30 s before the wake, is due.
        LateWakeCase { "stopped 3 h", blinkEveryMinute, Late::Stopped, QTime(10, 22, 30), 3h, QTime(13, 23),
            { "13:22 Blink" } },
        LateWakeCase { "suspended 3 h", blinkEveryMinute, Late::Suspended, QTime(10, 22, 30), 3h,
            QTime(13, 23), { "13:22 Blink" } },
        LateWakeCase { "stepped forward 90 s", blinkEveryMinute, Late::SteppedForward, QTime(10, 12, 50), 90s,
            QTime(10, 15), { "10:14 Blink" } },
        // The wake at 13:23:00: 13:22 is exactly a minute late, 13:23 due now.
        LateWakeCase { "stepped forward 3 h", blinkEveryMinute, Late::SteppedForward, QTime(10, 22, 30), 3h,
            QTime(13, 24), { "13:22 Blink", "13:23 Blink" } },
        LateWakeCase { "stopped until a slot, a minute after another", blinkEveryMinute, Late::Stopped,
            QTime(10, 12, 50), 130s, QTime(10, 16), { "10:14 Blink", "10:15 Blink" } },
        // 10:14 is a minute and a millisecond late: dropped with 10:13.
        LateWakeCase { "stopped until just over a minute after a slot", blinkEveryMinute, Late::Stopped,
            QTime(10, 12, 50), 130001ms, QTime(10, 16), { "10:15 Blink" } },
        LateWakeCase { "stopped 3 h, two reminders",
            { { "Blink", 0, 1 }, { "Stretch", 2, 5 }, { "Drink", 0, 10 } }, Late::Stopped, QTime(10, 22, 30),
            3h, QTime(13, 23), { "13:22 Blink \u00B7 Stretch" } },
        // Away: the slot within the minute counts as a break taken; the
        // dropped ones leave no row.
        LateWakeCase { "stopped 3 h while away", walkEveryMinute, Late::Stopped, QTime(10, 22, 30), 3h,
            QTime(13, 23), {}, Presence::away(), { "13:22" } },
        // Late within the minute: the armed alert itself, once.
        LateWakeCase { "stopped 40 s", blinkEveryMinute, Late::Stopped, QTime(10, 12, 50), 40s, QTime(10, 14),
            { "10:13 Blink" } },
        // The end of a pause woken late: the slots after the end that are
        // within the minute come, none before the end.
        LateWakeCase { "stopped over the end of a pause", blinkEveryMinute, Late::Stopped, QTime(10, 30),
            100s, QTime(10, 32), { "10:31 Blink" }, Presence::present(), {}, QTime(10, 30, 30) },
        LateWakeCase { "stopped 3 h over the end of a pause", blinkEveryMinute, Late::Stopped, QTime(10, 30),
            3h + 20s, QTime(13, 31), { "13:30 Blink" }, Presence::present(), {}, QTime(10, 30, 30) }),
    CaseName());

} // namespace
