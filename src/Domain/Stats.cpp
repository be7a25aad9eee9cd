#include "Domain/Stats.h"

#include "Domain/Calendar.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace {

constexpr qint64 hourMs = 3600 * 1000;
constexpr qint64 plainDayMs = 24 * hourMs;

// The local hour of `t` within the day [dayStart, dayEnd). A day of exactly
// 24 hours has no clock change, so the hour follows from the offset alone and
// the calendar is asked only on the few other days.
int hourWithin(qint64 t, qint64 dayStart, qint64 dayEnd, const Calendar &calendar)
{
    if (dayEnd - dayStart == plainDayMs)
        return int((t - dayStart) / hourMs);
    return calendar.hour(QDateTime::fromMSecsSinceEpoch(t, Qt::UTC));
}

struct HabitCounts
{
    StatsHabit habit;
    std::array<int, 24> missesPerHour {};
};

} // namespace

QList<StatsBucket> Stats::days(int count, const QDateTime &dayStart, const Calendar &calendar)
{
    QList<StatsBucket> result;
    result.reserve(std::max(count, 0));
    for (int offset = 1 - count; offset <= 0; ++offset) {
        const QDateTime start = calendar.startOfDay(calendar.addingDays(dayStart, offset));
        if (!start.isValid())
            continue;
        result.append({ start, calendar.nextDayStart(start), {}, 0 });
    }
    return result;
}

QList<StatsBucket> Stats::buckets(StatsRange range, const QDateTime &now, const Calendar &calendar)
{
    const QDateTime dayStart = calendar.startOfDay(now);
    if (!dayStart.isValid())
        return {};
    switch (range) {
    case StatsRange::Today: {
        const QDateTime dayEnd = calendar.nextDayStart(dayStart);
        QList<StatsBucket> result;
        // Hours are added, not wall-clock hours, so the skipped hour of a
        // spring day is simply absent and the repeated one of an autumn day
        // appears twice.
        for (QDateTime cursor = dayStart; cursor < dayEnd;) {
            const QDateTime next = cursor.addSecs(3600);
            result.append({ cursor, std::min(next, dayEnd), {}, 0 });
            cursor = next;
        }
        return result;
    }
    case StatsRange::Week:
        return days(7, dayStart, calendar);
    case StatsRange::Month:
        return days(30, dayStart, calendar);
    }
    return {};
}

std::optional<int> Stats::mostlyMissedHour(const QList<int> &hours)
{
    std::array<int, 24> counts {};
    for (int hour : hours)
        if (hour >= 0 && hour < 24)
            ++counts[size_t(hour)];
    return mostlyMissedHour(counts);
}

std::optional<int> Stats::mostlyMissedHour(const std::array<int, 24> &c)
{
    int entries = 0;
    for (int count : c)
        entries += count;
    if (entries < 3)
        return std::nullopt;
    int best = 0;
    for (size_t h = 0; h < 24; ++h)
        best = std::max(best, c[h] + c[(h + 1) % 24]);
    if (best * 2 <= entries)
        return std::nullopt;
    std::optional<size_t> pick;
    for (size_t h = 0; h < 24; ++h) {
        if (c[h] + c[(h + 1) % 24] != best)
            continue;
        if (!pick || c[h] > c[*pick])
            pick = h;
    }
    return int(*pick);
}

StatsSummary Stats::summary(const QList<StatsRecord> &records, const QList<FocusRecord> &focus,
    StatsRange range, StatsFilter filter, const QDateTime &now, const Calendar &calendar)
{
    StatsSummary result;
    result.buckets = buckets(range, now, calendar);
    if (result.buckets.isEmpty())
        return result;

    // Bucket bounds as plain numbers: the buckets are contiguous and in time
    // order, so a binary search over the starts finds the one bucket of a time.
    const qsizetype bucketCount = result.buckets.size();
    std::vector<qint64> starts;
    starts.reserve(size_t(bucketCount) + 1);
    for (const StatsBucket &bucket : std::as_const(result.buckets))
        starts.push_back(bucket.start.toMSecsSinceEpoch());
    starts.push_back(result.buckets.last().end.toMSecsSinceEpoch());
    const auto bucketOf = [&](qint64 t) -> qsizetype {
        if (t < starts.front() || t >= starts.back())
            return -1;
        return qsizetype(std::upper_bound(starts.begin(), starts.end() - 1, t) - starts.begin()) - 1;
    };
    // The day a bucket lies in, for the hour of a miss.
    const bool hourBuckets = range == StatsRange::Today;
    const auto dayOf = [&](qsizetype index) -> std::pair<qint64, qint64> {
        if (hourBuckets)
            return { starts.front(), starts.back() };
        return { starts[size_t(index)], starts[size_t(index) + 1] };
    };

    // Counted apart from the buckets and written back once at the end.
    std::vector<StatsTally> tallies(static_cast<size_t>(bucketCount));
    std::vector<qint64> focusSeconds(size_t(bucketCount), 0);
    QList<HabitCounts> habits;
    QHash<StatsHabit::Key, qsizetype> habitIndex;

    for (const StatsRecord &record : records) {
        if (!passes(filter, record.kind))
            continue;
        const qint64 t = record.dueAt.toMSecsSinceEpoch();
        const qsizetype index = bucketOf(t);
        if (index < 0)
            continue;
        tallies[size_t(index)].count(record.outcome);
        result.tally.count(record.outcome);

        const StatsHabit::Key key = record.reminderId ? StatsHabit::Key::reminder(*record.reminderId)
                                                      : StatsHabit::Key::deleted(record.title, record.kind);
        auto found = habitIndex.constFind(key);
        if (found == habitIndex.cend()) {
            found = habitIndex.insert(key, habits.size());
            habits.append({ StatsHabit { key, record.title, record.kind, {}, std::nullopt }, {} });
        }
        HabitCounts &entry = habits[*found];
        entry.habit.tally.count(record.outcome);
        if (record.outcome == ReminderEvent::Outcome::Skipped
            || record.outcome == ReminderEvent::Outcome::Expired) {
            const auto [dayStart, dayEnd] = dayOf(index);
            ++entry.missesPerHour[size_t(hourWithin(t, dayStart, dayEnd, calendar))];
        }
    }

    for (const FocusRecord &block : focus) {
        const qsizetype index = bucketOf(block.start.toMSecsSinceEpoch());
        if (index < 0)
            continue;
        focusSeconds[size_t(index)] += block.focusedSeconds;
        result.focusSeconds += block.focusedSeconds;
        if (block.finished)
            ++result.finishedFocusBlocks;
    }

    for (qsizetype i = 0; i < bucketCount; ++i) {
        result.buckets[i].tally = tallies[size_t(i)];
        result.buckets[i].focusSeconds = focusSeconds[size_t(i)];
    }

    result.habits.reserve(habits.size());
    for (HabitCounts &entry : habits) {
        entry.habit.mostlyMissedHour = mostlyMissedHour(entry.missesPerHour);
        result.habits.append(std::move(entry.habit));
    }
    // Titles compare as a file browser lists names: letter case aside, digit
    // runs by value. The sort is stable, so equal titles keep the order they
    // were first counted in and the order never changes between redraws.
    // The C locale compares code points only; names still sort as people
    // expect there, by the English rules.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(
        result.habits.begin(), result.habits.end(), [&](const StatsHabit &a, const StatsHabit &b) {
            if (a.id.isDeleted() != b.id.isDeleted())
                return !a.id.isDeleted();
            if (a.tally.missed != b.tally.missed)
                return a.tally.missed > b.tally.missed;
            return collator.compare(a.title, b.title) < 0;
        });
    return result;
}

StatsStreak Stats::streak(
    const QList<StatsRecord> &records, StatsFilter filter, const QDateTime &now, const Calendar &calendar)
{
    // Records usually come in time order, so the day of the last record is
    // kept and the calendar is asked only when a record leaves it.
    QHash<qint64, StatsTally> perDay;
    qint64 dayStart = 0;
    qint64 dayEnd = 0;
    StatsTally day;
    bool haveDay = false;
    const auto flush = [&] {
        if (haveDay && (day.done || day.missed || day.snoozed)) {
            StatsTally &stored = perDay[dayStart];
            stored.done += day.done;
            stored.missed += day.missed;
            stored.snoozed += day.snoozed;
        }
        day = {};
    };
    for (const StatsRecord &record : records) {
        if (!passes(filter, record.kind))
            continue;
        const qint64 t = record.dueAt.toMSecsSinceEpoch();
        if (!haveDay || t < dayStart || t >= dayEnd) {
            flush();
            const QDateTime start = calendar.startOfDay(record.dueAt);
            dayStart = start.toMSecsSinceEpoch();
            dayEnd = calendar.nextDayStart(start).toMSecsSinceEpoch();
            haveDay = true;
        }
        day.count(record.outcome);
    }
    flush();

    const qint64 today = calendar.startOfDay(now).toMSecsSinceEpoch();
    QList<qint64> days;
    days.reserve(perDay.size());
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it) {
        const StatsTally &tally = it.value();
        if (tally.total() < 1 || it.key() > today)
            continue;
        // A today that is not good yet is left out rather than breaking the run.
        if (it.key() == today && !tally.isGoodDay())
            continue;
        days.append(it.key());
    }
    std::sort(days.begin(), days.end());

    StatsStreak result;
    int run = 0;
    for (qint64 key : std::as_const(days)) {
        run = perDay.value(key).isGoodDay() ? run + 1 : 0;
        result.best = std::max(result.best, run);
    }
    result.current = run;
    return result;
}
