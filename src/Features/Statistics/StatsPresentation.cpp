/*
 * Turns the stored history and focus blocks into the statistics screen's texts, habit rows, chart
 * buckets and summary sentence. A save marks the data stale, and a change of choice emits
 * choiceChanged; in both cases the screen redraws at once only while it is visible. redraw reads
 * the store when it is stale. It skips the work when the Basis matches the one last drawn;
 * otherwise it works out Shown, the rows and the buckets again, and emits contentChanged only on a
 * real change. A new sentence key cancels the running request and asks again, and updateSentence
 * copies what the words service holds into sentence and thinking.
 */
#include "Features/Statistics/StatsPresentation.h"

#include "Domain/ReminderSymbol.h"
#include "Domain/ReminderTemplate.h"
#include "Domain/Stats.h"
#include "Domain/StatsFacts.h"
#include "Features/Statistics/StatsFormats.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"
#include "Services/Intelligence/IntelligenceAvailability.h"

#include <chrono>

namespace {

// The picker order: index 0 is All and Today, 1 is Work and Week, 2 is Private and Month. The
// index properties, the setters and the labels all go by these arrays.
constexpr StatsFilter filters[] = { StatsFilter::All, StatsFilter::Work, StatsFilter::Private };
constexpr StatsRange ranges[] = { StatsRange::Today, StatsRange::Week, StatsRange::Month };

// Gives "1 day" for one and "N days" otherwise, so 0 reads "0 days"; the text is not translated.
QString days(int count)
{
    return count == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(count);
}

} // namespace

// m_minute is built from m_in.timers, which works because m_in is declared before m_minute and so
// is already moved in.
StatsPresentation::StatsPresentation(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_minute(m_in.timers)
{
    // A save only marks the figures stale; while the screen is hidden the read waits for the next
    // redraw, from setVisible or prepare.
    connect(&m_in.context, &ModelContext::didSave, this, [this] {
        m_stale = true;
        if (m_visible)
            redraw();
    });
    // Filter and range changes share one handler. The new choice also changes the Basis, so the
    // redraw that follows works the figures out again.
    const auto choiceMade = [this] {
        emit choiceChanged();
        if (m_visible)
            redraw();
    };
    connect(&m_in.settings, &AppSettings::statsFilterChanged, this, choiceMade);
    connect(&m_in.settings, &AppSettings::statsRangeChanged, this, choiceMade);
    // Without a words service no sentence can arrive, so nothing listens for one.
    if (m_in.words)
        connect(m_in.words, &StatsWords::changed, this, &StatsPresentation::updateSentence);
}

StatsPresentation::~StatsPresentation()
{
    // An outstanding sentence request is cancelled so it does not outlive this object.
    cancelRequest();
}

void StatsPresentation::setVisible(bool visible)
{
    // A repeated call with the same value does nothing and emits nothing.
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (visible) {
        // m_visible is already true here, so redraw also starts the minute timer; requestSentence
        // runs after it so it uses the key that redraw set.
        redraw();
        requestSentence();
    } else {
        // Nothing ticks while hidden; a sentence cut short is asked again
        // when the screen comes back.
        m_minute.cancel();
        // cancelRequest empties m_request, so requestSentence can start afresh when the screen
        // shows again.
        cancelRequest();
    }
    emit visibleChanged();
}

void StatsPresentation::prepare()
{
    // A visible screen is already kept current, so only a hidden one needs this. Because m_visible
    // is false, redraw schedules no tick and requestSentence returns at once.
    if (!m_visible)
        redraw();
}

int StatsPresentation::filterIndex() const
{
    // std::find gives the end of the array when the stored filter is not in it, and the index is
    // then 3, one past the labels.
    return int(
        std::find(std::begin(filters), std::end(filters), m_in.settings.statsFilter()) - std::begin(filters));
}

void StatsPresentation::setFilterIndex(int index)
{
    // Out-of-range indexes are ignored. A valid one changes the setting, whose change signal then
    // drives choiceChanged and the redraw.
    if (index >= 0 && index < int(std::size(filters)))
        m_in.settings.setStatsFilter(filters[index]);
}

int StatsPresentation::rangeIndex() const
{
    return int(
        std::find(std::begin(ranges), std::end(ranges), m_in.settings.statsRange()) - std::begin(ranges));
}

void StatsPresentation::setRangeIndex(int index)
{
    if (index >= 0 && index < int(std::size(ranges)))
        m_in.settings.setStatsRange(ranges[index]);
}

QStringList StatsPresentation::filterLabels() const
{
    QStringList labels;
    for (StatsFilter filter : filters)
        labels << pickerLabel(filter);
    return labels;
}

QStringList StatsPresentation::rangeLabels() const
{
    QStringList labels;
    for (StatsRange range : ranges)
        labels << pickerLabel(range);
    return labels;
}

QString StatsPresentation::subtitle() const
{
    return headerSubtitle(m_in.settings.statsRange());
}

QString StatsPresentation::missedWindowText(int hour)
{
    // The window spans two hours and wraps past midnight: hour 23 gives 23 to (23 + 2) % 24 = 1.
    return tr("Mostly missed %1\u2013%2")
        .arg(StatsFormats::hourText(hour), StatsFormats::hourText((hour + 2) % 24));
}

void StatsPresentation::redraw()
{
    if (m_stale) {
        // A failed read is no answer: the last good figures stay, and the
        // next redraw reads again.
        bool blocksRead = false;
        // Focus blocks are fetched only when the events read succeeded, and both reads must
        // succeed before anything is replaced.
        const bool eventsRead = m_history.read(m_in.context);
        const QList<FocusBlock> blocks
            = eventsRead ? m_in.context.fetchFocusBlocks({}, &blocksRead) : QList<FocusBlock>();
        if (eventsRead && blocksRead) {
            QList<FocusRecord> focus;
            for (const FocusBlock &block : blocks)
                if (const auto record = FocusRecord::of(block))
                    focus.append(*record);
            // m_focusVersion moves only when the records differ, so a save that changed no focus
            // block leaves the Basis as it was.
            if (focus != m_focus) {
                m_focus = std::move(focus);
                ++m_focusVersion;
            }
            // Only a full success clears m_stale; a failure leaves it true and leaves m_loaded as
            // it was.
            m_stale = false;
            m_loaded = true;
        }
    }

    if (!m_loaded) {
        // Nothing has been read yet, so nothing is claimed, not even zeros.
        if (!(m_shown == Shown {})) {
            m_shown = {};
            emit contentChanged();
        }
        m_habits.setRows({});
        // Resetting m_drawn means the first good read always works the figures out.
        m_drawn.reset();
        if (m_visible)
            scheduleMinute();
        return;
    }

    const QDateTime now = m_in.clock.now();
    const Calendar calendar = m_in.calendar();
    const StatsRange range = m_in.settings.statsRange();
    const StatsFilter filter = m_in.settings.statsFilter();
    // Most redraws (each minute, a save of nothing counted, the screen shown
    // again) find the figures as they were: a hundred thousand answers are
    // not gone through again for them.
    const Basis basis { m_history.version(), m_focusVersion, calendar.startOfDay(now), calendar.zoneId(),
        range, filter };
    // Crossing midnight moves dayStart and a change of zone moves zone, so either one forces a new
    // pass even with no new data. An equal basis still reschedules the tick while the screen is
    // visible.
    if (basis == m_drawn) {
        if (m_visible)
            scheduleMinute();
        return;
    }
    m_drawn = basis;
    const QList<StatsRecord> &records = m_history.records();
    const StatsSummary summary = Stats::summary(records, m_focus, range, filter, now, calendar);
    const StatsStreak streak = Stats::streak(records, filter, now, calendar);

    Shown shown;
    shown.loaded = true;
    // empty means both lists hold nothing, whatever the range or filter; a range that merely has
    // no alerts is not empty.
    shown.empty = records.isEmpty() && m_focus.isEmpty();
    shown.done = summary.tally.done;
    shown.total = summary.tally.total();
    shown.countsText = tr("%1 of %2").arg(StatsFormats::count(shown.done), StatsFormats::count(shown.total));
    // With no alerts, rate stays -1 and rateText stays empty, the defaults in Shown; 3 done of 4
    // gives a rate of 0.75.
    if (shown.total > 0) {
        shown.rate = double(shown.done) / double(shown.total);
        shown.rateText = StatsFormats::percent(shown.done, shown.total);
    }
    shown.streakEmpty = streak.current == 0;
    shown.streakText = streak.current == 0 ? QStringLiteral("No streak yet") : days(streak.current);
    shown.bestText = QStringLiteral("Best: ") + days(streak.best);
    // Less than a minute of focus counts as none, so 59 seconds shows "No focus yet".
    shown.focusEmpty = summary.focusSeconds < 60;
    shown.focusText
        = shown.focusEmpty ? QStringLiteral("No focus yet") : StatsFormats::duration(summary.focusSeconds);
    shown.blocksText = summary.finishedFocusBlocks == 1
        ? QStringLiteral("1 block")
        : QStringLiteral("%1 blocks").arg(summary.finishedFocusBlocks);
    QList<StatsHabitsModel::Row> habits;
    habits.reserve(summary.habits.size());
    for (const StatsHabit &habit : summary.habits) {
        // A deleted habit's badge reads Deleted whatever its kind.
        const bool deleted = habit.id.isDeleted();
        const int total = habit.tally.total();
        // A habit with no alerts gets a rate of 0 rather than the screen's -1, and
        // StatsFormats::percent is still asked for a text with a zero total.
        habits.append({
            .title = habit.title,
            .badge = deleted
                ? QStringLiteral("Deleted")
                : (habit.kind == ReminderKind::Private ? QStringLiteral("Private") : QStringLiteral("Work")),
            .deleted = deleted,
            .symbol = symbolOf(habit.title),
            .countsText = habit.tally.countsText(),
            .missedText = habit.mostlyMissedHour ? missedWindowText(*habit.mostlyMissedHour) : QString(),
            .rate = total > 0 ? double(habit.tally.done) / double(total) : 0.0,
            .percentText = StatsFormats::percent(habit.tally.done, total),
        });
    }
    // contentChanged fires only when some shown value differs from the last one.
    if (!(shown == m_shown)) {
        m_shown = shown;
        emit contentChanged();
    }
    // Rows and chart buckets are set on every pass that gets this far, whether or not Shown
    // changed.
    m_habits.setRows(std::move(habits));
    m_charts.setBuckets(summary.buckets, range, calendar);

    // When no fact sheet can be made there is no key, and updateSentence then clears the sentence.
    std::optional<StatsWords::Key> key;
    if (const auto facts = StatsFacts::make(summary, streak, range, filter))
        key = StatsWords::Key { *facts, calendar.startOfDay(now) };
    // A new key, from different facts or another day, cancels the old request first;
    // requestSentence starts no new one while a request is active, and cancelRequest has just
    // ended it.
    if (key != m_key) {
        cancelRequest();
        m_key = key;
        requestSentence();
    }
    // This runs even when the key is unchanged, since the words service may have gained a sentence
    // for it.
    updateSentence();
    if (m_visible)
        scheduleMinute();
}

QString StatsPresentation::symbolOf(const QString &title)
{
    // Each title's symbol is worked out once and kept for this object's life; no entry is ever
    // removed.
    auto known = m_symbols.constFind(title);
    if (known == m_symbols.cend())
        known = m_symbols.insert(title, ReminderSymbol::suggested(title, ReminderTemplate::library()));
    return *known;
}

void StatsPresentation::scheduleMinute()
{
    const QDateTime now = m_in.clock.now();
    // Aims at the next minute boundary: at 12:00:42.300, intoMinute is 42300 and the timer fires
    // in 17700 ms.
    const qint64 intoMinute = now.toMSecsSinceEpoch() % 60'000;
    m_minute.start(std::chrono::milliseconds(60'000 - intoMinute), [this] { redraw(); });
}

void StatsPresentation::requestSentence()
{
    // No request starts while the screen is hidden, without a key, without words or intelligence,
    // or while one is already running.
    if (!m_visible || !m_key || !m_in.words || !m_in.intelligence || m_request.isActive())
        return;
    // When service() gives none, no request starts, but updateSentence still shows any sentence
    // already held.
    if (ReminderIntelligence *service = m_in.intelligence->service())
        m_request = m_in.words->load(*m_key, service);
    updateSentence();
}

void StatsPresentation::cancelRequest()
{
    // m_request is emptied before cancel is called, so it never holds a cancelled request.
    IntelligenceRequest request = std::exchange(m_request, IntelligenceRequest());
    request.cancel();
}

void StatsPresentation::updateSentence()
{
    QString sentence;
    bool thinking = false;
    if (m_key && m_in.words) {
        sentence = m_in.words->sentence(*m_key).value_or(QString());
        // thinking holds only while no sentence is known and the words service is loading this
        // key; a held sentence wins.
        thinking = sentence.isEmpty() && m_in.words->isLoading(*m_key);
    }
    // sentenceChanged fires only when the sentence or thinking changes.
    if (sentence == m_sentence && thinking == m_thinking)
        return;
    m_sentence = sentence;
    m_thinking = thinking;
    emit sentenceChanged();
}
