/*
 * Tests AlertQueue on its own by setting its public current and waiting fields by hand. Each test
 * checks what enqueue, removeStale, removeAll, remove and update return and what they leave
 * behind. The returned lists are the entries pushed out, for the caller to record. When two
 * entries share a source, the one on screen keeps its place and the newcomer comes back. A waiting
 * entry is replaced in turn, with the old copy returned and the new one appended. Focus entries
 * all count as one source and go to the front of the line. The last tests pin down the text an
 * entry gives for arriving late.
 */
#include "Features/NotchAlert/AlertQueue.h"

#include <gtest/gtest.h>

using Entry = AlertQueue::Entry;

namespace {

// Every entry has this instant as its fireDate and waitingSince, so staleness is measured from it.
const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

Entry reminder(qint64 id, const QString &title = QStringLiteral("Stretch"))
{
    Entry entry;
    // Each call gets a new id, so the tests can tell which copy of the same reminder came back.
    entry.id = QUuid::createUuid();
    entry.source = AlertQueue::Source::reminder(id);
    entry.title = title;
    entry.fireDate = t0;
    entry.waitingSince = t0;
    return entry;
}

Entry sample()
{
    Entry entry = reminder(0);
    // The sample starts as a reminder entry, and only its source is swapped.
    entry.source = AlertQueue::Source::sample();
    return entry;
}

TEST(AlertQueueTest, EnqueueKeepsOneEntryPerSource)
{
    AlertQueue queue;
    queue.current = reminder(1);
    queue.waiting = { reminder(2), reminder(3), reminder(4) };

    const Entry again = reminder(1);
    // Reminder 1 is on screen, so the newcomer is the one pushed out.
    EXPECT_EQ(queue.enqueue({ again }), QList { again }) << "the reminder on screen";

    const Entry old = queue.waiting[1];
    const Entry newer = reminder(3, QStringLiteral("newer"));
    // Reminder 3 was waiting, so the old copy is returned, the newer one moves to the end, and the
    // length stays at 3.
    EXPECT_EQ(queue.enqueue({ newer }), QList { old });
    EXPECT_EQ(queue.waiting.last(), newer);
    EXPECT_EQ(queue.waiting.size(), 3);

    const Entry first = reminder(5), second = reminder(5);
    // Within one batch, the later entry for a source pushes out the earlier one.
    EXPECT_EQ(queue.enqueue({ first, second }), QList { first });
    EXPECT_EQ(queue.waiting.last(), second);
    EXPECT_TRUE(queue.enqueue({}).isEmpty());
}

TEST(AlertQueueTest, FocusEntriesGoFirstAndMatchWhateverTheySay)
{
    AlertQueue queue;
    queue.waiting = { reminder(1) };
    const Entry ended = Entry::focus(FocusAlert::focusEnded(t0, 5, false), t0);
    queue.enqueue({ ended });
    const Entry breakOver = Entry::focus(FocusAlert::breakEnded(), t0);
    // A break-ended alert replaces a focus-ended one, because any two focus entries match. It also
    // goes ahead of the waiting reminder 1.
    EXPECT_EQ(queue.enqueue({ breakOver }), QList { ended });
    EXPECT_EQ(queue.waiting.first(), breakOver);

    queue.current = queue.waiting.takeFirst();
    const Entry another = Entry::focus(FocusAlert::focusEnded(t0, 15, true), t0);
    // With a focus entry on screen, a new focus entry is itself returned, as an on-screen reminder
    // would be.
    EXPECT_EQ(queue.enqueue({ another }), QList { another });
    // Returns true here because the focus entry on screen is removed, which leaves only reminder 1
    // waiting.
    EXPECT_TRUE(queue.removeFocusAlerts());
    EXPECT_EQ(queue.waiting.size(), 1);
}

TEST(AlertQueueTest, SamplesReplaceAWaitingSampleButNotTheOneOnScreen)
{
    AlertQueue queue;
    queue.current = sample();
    const Entry next = sample();
    EXPECT_EQ(queue.enqueue({ next }), QList { next });
    queue.current.reset();
    queue.enqueue({ next });
    const Entry newer = sample();
    EXPECT_EQ(queue.enqueue({ newer }), QList { next });
    EXPECT_EQ(queue.waiting, QList { newer });
}

TEST(AlertQueueTest, StaleMeansMoreThanThreeHundredSecondsOfWaiting)
{
    AlertQueue queue;
    queue.current = reminder(1);
    queue.current->waitingSince = t0.addSecs(-3600);
    Entry exact = reminder(2), over = reminder(3);
    // This is the boundary case: exactly 300 s of waiting is kept, while 300.001 s is stale.
    exact.waitingSince = t0.addSecs(-300);
    over.waitingSince = t0.addMSecs(-300'001);
    queue.waiting = { over, exact };

    EXPECT_EQ(queue.removeStale(t0), QList { over });
    EXPECT_EQ(queue.waiting, QList { exact });
    // The entry on screen is never dropped as stale, even after an hour of waiting.
    EXPECT_TRUE(queue.current.has_value());

    // Restarting the waiting clock at t0 + 600 s means that by t0 + 900 s only 300 s have passed,
    // so nothing is stale.
    queue.restartWaiting(t0.addSecs(600));
    EXPECT_TRUE(queue.removeStale(t0.addSecs(900)).isEmpty());
}

TEST(AlertQueueTest, RemoveAllReturnsCurrentThenWaiting)
{
    AlertQueue queue;
    EXPECT_TRUE(queue.removeAll().isEmpty());
    queue.current = reminder(1);
    queue.waiting = { reminder(2), reminder(3) };
    const QList<Entry> all { *queue.current, queue.waiting[0], queue.waiting[1] };
    EXPECT_EQ(queue.removeAll(), all);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(AlertQueueTest, RemoveByReminderReportsWhetherTheCurrentWent)
{
    AlertQueue queue;
    queue.current = reminder(1);
    queue.waiting = { reminder(2), reminder(3) };
    // An empty id list removes nothing. remove returns true only when the current entry is among
    // those removed.
    EXPECT_FALSE(queue.remove({}));
    EXPECT_FALSE(queue.remove({ 3 }));
    EXPECT_EQ(queue.waiting.size(), 1);
    EXPECT_TRUE(queue.remove({ 1 }));
    EXPECT_FALSE(queue.current.has_value());
}

TEST(AlertQueueTest, UpdateKeepsTheFigureOnScreenAndTheLengthOfARunningBreak)
{
    AlertQueue queue;
    queue.current = reminder(1);
    queue.current->durationSeconds = 30;
    queue.current->animation = ExerciseAnimation::DeepBreaths;
    queue.waiting = { reminder(2) };

    EXPECT_FALSE(
        queue.update(2, QStringLiteral("Water"), QString(), 20, QStringLiteral("drop"), std::nullopt));
    EXPECT_EQ(queue.waiting[0].title, QStringLiteral("Water"));

    EXPECT_FALSE(
        queue.update(1, QStringLiteral("Stretch"), QString(), 30, QString(), ExerciseAnimation::Squats));
    // The exercise figure already on screen is kept in place of the new one.
    EXPECT_EQ(queue.current->animation, ExerciseAnimation::DeepBreaths);

    queue.current->breakEndsAt = t0.addSecs(30);
    // While a break is running, its length stays at 30 s whatever duration comes in. Only the
    // title change in the next call makes update return true.
    EXPECT_FALSE(queue.update(1, QStringLiteral("Stretch"), QString(), 90, QString(), std::nullopt));
    EXPECT_EQ(queue.current->durationSeconds, 30);
    EXPECT_TRUE(queue.update(1, QStringLiteral("Stretch more"), QString(), 90, QString(), std::nullopt));
    EXPECT_EQ(queue.current->title, QStringLiteral("Stretch more"));
    EXPECT_EQ(queue.current->durationSeconds, 30);
}

TEST(AlertQueueTest, NoticeSaysWhyTheAlertComesLate)
{
    Entry entry = reminder(1);
    // An entry with neither a kept reason nor a missed time gives no notice.
    EXPECT_EQ(entry.notice(), std::nullopt);
    entry.keptReason = KeptReason::Call;
    EXPECT_EQ(entry.notice(), QStringLiteral("Held during your call"));
    entry.keptReason = KeptReason::Presentation;
    EXPECT_EQ(entry.notice(), QStringLiteral("Held during your presentation"));
    entry.keptReason = KeptReason::Focus;
    // Focus and away give no notice on their own. Away only speaks once missedAt is set.
    EXPECT_EQ(entry.notice(), std::nullopt);
    entry.keptReason = KeptReason::Away;
    EXPECT_EQ(entry.notice(), std::nullopt);
    entry.missedAt = t0;
    ASSERT_TRUE(entry.notice().has_value());
    EXPECT_TRUE(entry.notice()->startsWith(QStringLiteral("Missed at ")));
    EXPECT_TRUE(entry.notice()->endsWith(QStringLiteral(" \u00B7 you were away")));
}

TEST(AlertQueueTest, MissedTimeShowsNoSeconds)
{
    // The C locale's short time format carries seconds.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    Entry entry = reminder(1);
    entry.keptReason = KeptReason::Away;
    entry.missedAt = QDateTime(QDate(2026, 6, 16), QTime(14, 5, 30));
    const std::optional<QString> notice = entry.notice();
    // The default locale is restored right after the call, so later tests see the locale they
    // started with.
    QLocale::setDefault(before);
    EXPECT_EQ(notice, QStringLiteral("Missed at 14:05 \u00B7 you were away"));
}

} // namespace
