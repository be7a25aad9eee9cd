#include "Platform/BootTimerService.h"
#include "SchedulerFixture.h"
#include "Support/CaseName.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using namespace std::chrono_literals;

// The scheduler on the real event loop and the real boot-clock timers, with a
// save made shortly before a due time whose work runs past it. The loop
// delivers posted events (the save's two queued hops) before the timer's
// notifier, so the save's reschedule runs after the due time but before the
// wake: the alert must come all the same. Nothing here measures time; the
// work blocks the loop on purpose, and each test waits for the alert itself.

// Tells when an alert is shown.
class SignallingPresenter final : public QObject, public ReminderAlertPresenting
{
    Q_OBJECT
public:
    void present(const ReminderUpcoming &upcoming) override
    {
        presented.append(upcoming);
        emit didPresent();
    }
    void dismissAll() override { }

    QList<ReminderUpcoming> presented;

signals:
    void didPresent();
};

namespace {

// The system time moved by a fixed amount, so that a slot of the test's day
// falls shortly after the test starts.
class ShiftedClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc().addMSecs(m_shiftMs); }
    // Moves the clock so that it reads `instant` now.
    void aim(const QDateTime &instant) { m_shiftMs = QDateTime::currentDateTimeUtc().msecsTo(instant); }

private:
    qint64 m_shiftMs = 0;
};

// Keeps the loop busy, as a screen rebuilding itself does.
void busyFor(std::chrono::milliseconds work)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < work.count()) { }
}

struct LoopCase
{
    const char *name;
    std::chrono::milliseconds saveBeforeDue;
    std::chrono::milliseconds receiverWork; // in a direct receiver of the save
    std::chrono::milliseconds callbackWork; // in the saving timer's callback, after the save
};

class ReminderSchedulerLoopTest : public SchedulerFixture, public ::testing::WithParamInterface<LoopCase>
{
};

TEST_P(ReminderSchedulerLoopTest, AlertDueWhileTheSaveIsWorkedOnIsPresented)
{
    const LoopCase &c = GetParam();
    Reminder *look = add(ReminderRecipe(QStringLiteral("Look away")));
    const QDateTime due = at(9, 0);
    ShiftedClock time;
    BootTimerService timers;
    SignallingPresenter shown;
    ReminderScheduler s(
        settings, context(),
        ReminderSchedulerPlatform { timers, time, time, nullptr, [this] { return zone; } },
        [] { return Presence::present(); }, 60s);
    s.setPresenter(&shown, &shown);
    QSignalSpy presented(&shown, &SignallingPresenter::didPresent);
    // Far enough ahead for the saving timer to be armed before its time.
    time.aim(due.addSecs(-1));
    s.start();
    ASSERT_EQ(s.wakeTime(), due);

    // A view that does its work right in the save's signal.
    if (c.receiverWork > 0ms)
        QObject::connect(&context(), &ModelContext::didSave, &shown, [&] { busyFor(c.receiverWork); });
    // An answer saved by a timer of the same service, as an auto-hide does.
    TimerSlot saving(timers);
    const qint64 untilSave = time.now().msecsTo(due.addMSecs(-c.saveBeforeDue.count()));
    saving.start(std::chrono::milliseconds(std::max<qint64>(0, untilSave)), [&] {
        ReminderEvent answer
            = ReminderEvent::make(*look, at(8, 30), ReminderEvent::Outcome::Expired, time.now());
        context().insert(answer);
        EXPECT_TRUE(context().save());
        busyFor(c.callbackWork);
    });

    ASSERT_TRUE(presented.wait(10000)) << "the alert due at 09:00 never came";
    ASSERT_EQ(shown.presented.size(), 1);
    EXPECT_EQ(shown.presented[0].fireDate, due);
    ASSERT_TRUE(s.upcoming());
    EXPECT_EQ(s.upcoming()->fireDate, at(9, 30));
}

INSTANTIATE_TEST_SUITE_P(Saves, ReminderSchedulerLoopTest,
    ::testing::Values(LoopCase { "18 ms before, 60 ms in a direct receiver", 18ms, 60ms, 0ms },
        LoopCase { "342 ms before, 400 ms in a direct receiver", 342ms, 400ms, 0ms },
        LoopCase { "18 ms before, 60 ms in the saving callback", 18ms, 0ms, 60ms },
        LoopCase { "18 ms before, no extra work", 18ms, 0ms, 0ms }),
    CaseName());

} // namespace

#include "ReminderSchedulerLoopTest.moc"
