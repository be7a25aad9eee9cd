/*
 * Turns a TodayAlerts::Day, its span and a width into drawing data for the timeline: dot positions
 * with emphasis, hatched bands with stripes, hour labels, a now marker, and texts for tooltips,
 * details and accessibility. Two caches sit behind marks(). `m_spanDots`, the dots inside the span
 * with their offsets, is dropped when the day or calendar changes. `m_marks`, their x and
 * emphasis, is also dropped when the width or highlight changes. Both are rebuilt lazily. markAt,
 * indexOf and dotAt all go through marks(), and `m_markDots` maps each mark index back to its dot
 * in `m_day.dots`. Only a highlight change emits `emphasisChanged`; other changes emit `changed`.
 */
#include "Features/Reminders/DayTimelinePresentation.h"

#include "Domain/TimeText.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

DayTimelinePresentation::DayTimelinePresentation(QObject *parent)
    : QObject(parent)
{ }

// Keeps `m_spanDots`: the offsets inside the span do not depend on width.
void DayTimelinePresentation::invalidate()
{
    m_marks.reset();
    emit changed();
}

void DayTimelinePresentation::setCalendar(const Calendar &calendar)
{
    // There is no equality check, so any call rebuilds both caches.
    m_calendar = calendar;
    m_spanDots.reset();
    invalidate();
}

void DayTimelinePresentation::setDay(const TodayAlerts::Day &day)
{
    if (m_day == day)
        return;
    m_day = day;
    m_spanDots.reset();
    invalidate();
}

void DayTimelinePresentation::setNow(const QDateTime &now)
{
    // Now affects no mark, so the caches stay.
    if (m_now == now)
        return;
    m_now = now;
    emit changed();
}

void DayTimelinePresentation::setHighlighted(qint64 reminderId)
{
    if (m_highlighted == reminderId)
        return;
    m_highlighted = reminderId;
    // The pointer crosses a card at every step of a scroll: only the dots
    // are worked out again, not every binding on the timeline's texts.
    m_marks.reset();
    emit emphasisChanged();
}

void DayTimelinePresentation::setShowsNow(bool showsNow)
{
    if (m_showsNow == showsNow)
        return;
    m_showsNow = showsNow;
    emit changed();
}

void DayTimelinePresentation::setWidth(double width)
{
    // NaN is mapped to zero as well; otherwise `m_width == width` would never hold and every call
    // would emit.
    if (!std::isfinite(width) || width < 0)
        width = 0;
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged();
    invalidate();
}

Calendar DayTimelinePresentation::calendar() const
{
    // Without a calendar of its own, the current one is used.
    return m_calendar ? *m_calendar : Calendar::current();
}

QString DayTimelinePresentation::timeText(const QDateTime &date) const
{
    return TimeText::of(date, calendar());
}

std::optional<TodayAlerts::Interval> DayTimelinePresentation::span() const
{
    // A span that is empty or runs backwards counts as none, so every duration divided by later is
    // positive.
    if (!m_day.span || m_day.span->end <= m_day.span->start)
        return std::nullopt;
    return m_day.span;
}

bool DayTimelinePresentation::hasSpan() const
{
    return span().has_value();
}

double DayTimelinePresentation::x(const QDateTime &date) const
{
    const auto range = span();
    if (!range)
        return 0;
    const double duration = double(range->start.msecsTo(range->end));
    // A linear map from start to 0 and end to `m_width`. With a span of 8:00 to 18:00 and a width
    // of 500, 13:00 lands at 250. Dates outside the span fall below 0 or beyond the width.
    return m_width * double(range->start.msecsTo(date)) / duration;
}

QList<QDateTime> DayTimelinePresentation::hourMarks() const
{
    const auto range = span();
    if (!range)
        return {};
    const Calendar cal = calendar();
    // The first whole hour at or after the start, by the wall clock.
    QDateTime first = range->start;
    const int minute = cal.minute(first);
    const int second = cal.second(first);
    const qint64 subSecond = first.toMSecsSinceEpoch() % 1000;
    // From 8:20:30.250, the 250 ms are removed first, then (60 − 20) × 60 − 30 = 2370 s are added,
    // giving 9:00:00.
    if (minute != 0 || second != 0 || subSecond != 0)
        first = first.addMSecs(-subSecond).addSecs(qint64(60 - minute) * 60 - second);
    // Spans of up to ten hours get a mark every two hours, longer ones every four.
    const qint64 step = range->start.secsTo(range->end) <= 36000 ? 7200 : 14400;
    QList<QDateTime> marks;
    for (QDateTime mark = first; mark <= range->end; mark = mark.addSecs(step))
        marks.append(mark);
    return marks;
}

DayTimelinePresentation::Emphasis DayTimelinePresentation::emphasis(const TodayAlerts::Dot &dot) const
{
    // An id of zero means nothing is highlighted. Otherwise a dot is Strong if any member has the
    // highlighted id, and Faded if none does.
    if (m_highlighted == 0)
        return Emphasis::Normal;
    const bool holds = std::any_of(dot.members.begin(), dot.members.end(),
        [this](const TodayAlerts::Member &member) { return member.id == m_highlighted; });
    return holds ? Emphasis::Strong : Emphasis::Faded;
}

QVariantList DayTimelinePresentation::hourLabels() const
{
    QVariantList labels;
    for (const QDateTime &mark : hourMarks()) {
        // Labels near an edge stay whole; on a very narrow strip the trailing
        // rule wins, as it is applied last.
        const double centre = std::min(std::max(x(mark), 16.0), m_width - 16);
        labels.append(
            QVariantMap { { QStringLiteral("x"), centre }, { QStringLiteral("text"), timeText(mark) } });
    }
    return labels;
}

QString DayTimelinePresentation::stateWord(TodayAlerts::State state)
{
    switch (state) {
    case TodayAlerts::State::Done:
        return QStringLiteral("Done");
    case TodayAlerts::State::Missed:
        return QStringLiteral("Missed");
    case TodayAlerts::State::Coming:
        break;
    }
    // Also reached by Coming, and by any value the switch does not name.
    return QStringLiteral("Coming");
}

// One line per member, as title · time · state word.
QString DayTimelinePresentation::tooltip(const TodayAlerts::Dot &dot, const QString &time)
{
    QStringList lines;
    for (const TodayAlerts::Member &member : dot.members)
        lines << member.title + QStringLiteral(" \u00B7 ") + time + QStringLiteral(" \u00B7 ")
                + stateWord(member.state);
    return lines.join(QLatin1Char('\n'));
}

// Returns a reference into the cache, which invalidate and setHighlighted drop; callers that keep
// the marks hold a copy.
const QList<DayTimelinePresentation::Mark> &DayTimelinePresentation::marks() const
{
    if (m_marks)
        return *m_marks;
    if (!m_spanDots) {
        QList<SpanDot> dots;
        // Stays zero without a span; then no dots are collected, so the division below never runs.
        m_spanMs = 0;
        if (const auto range = span()) {
            m_spanMs = double(range->start.msecsTo(range->end));
            const qint64 start = range->start.toMSecsSinceEpoch();
            // Dots are in time order: those inside the span are one run of
            // them.
            const auto first = std::lower_bound(m_day.dots.begin(), m_day.dots.end(), range->start,
                [](const TodayAlerts::Dot &dot, const QDateTime &date) { return dot.date < date; });
            // Both ends are inclusive: dots exactly at the start or the end are kept.
            for (auto dot = first; dot != m_day.dots.end() && dot->date <= range->end; ++dot) {
                const qint64 at = dot->date.toMSecsSinceEpoch();
                // The key is the dot's epoch ms, so keys ascend with time. The index points back
                // into `m_day.dots`.
                dots.append({ at, at - start, dot->state(), dot - m_day.dots.begin() });
            }
        }
        m_spanDots = std::move(dots);
    }
    QList<Mark> marks;
    marks.reserve(m_spanDots->size());
    // Rebuilt together with the marks, so index i of `m_markDots` always belongs to mark i.
    m_markDots.clear();
    m_markDots.reserve(m_spanDots->size());
    for (const SpanDot &dot : *m_spanDots) {
        marks.append({ dot.key, m_width * double(dot.offset) / m_spanMs, dot.state,
            emphasis(m_day.dots.at(dot.index)) });
        m_markDots.append(dot.index);
    }
    m_marks = std::move(marks);
    return *m_marks;
}

int DayTimelinePresentation::markAt(const QPointF &point) const
{
    const QList<Mark> &all = marks();
    // The point is in the timeline's coordinates; only dots in the hit circle of radius hitRadius
    // around it count.
    const double dy = point.y() - dotY;
    // Written negated so that a NaN y misses as well.
    if (!(std::abs(dy) <= hitRadius))
        return -1;
    // Marks run left to right: only those within a radius of the point's x
    // can hold it.
    auto candidate = std::lower_bound(all.begin(), all.end(), point.x() - hitRadius,
        [](const Mark &mark, double left) { return mark.x < left; });
    int best = -1;
    double bestDistance = hitRadius * hitRadius;
    for (; candidate != all.end() && candidate->x <= point.x() + hitRadius; ++candidate) {
        const double dx = point.x() - candidate->x;
        const double distance = dx * dx + dy * dy;
        // `<=`: on a tie the later dot, drawn on top, wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = int(candidate - all.begin());
        }
    }
    return best;
}

// A binary search by key, which relies on marks ascending by key.
int DayTimelinePresentation::indexOf(qint64 key) const
{
    const QList<Mark> &all = marks();
    const auto found = std::lower_bound(
        all.begin(), all.end(), key, [](const Mark &mark, qint64 wanted) { return mark.key < wanted; });
    return found != all.end() && found->key == key ? int(found - all.begin()) : -1;
}

const TodayAlerts::Dot *DayTimelinePresentation::dotAt(int index) const
{
    // Called only to make sure `m_markDots` is current.
    marks();
    return index >= 0 && index < m_markDots.size() ? &m_day.dots.at(m_markDots.at(index)) : nullptr;
}

QString DayTimelinePresentation::timeAt(int index) const
{
    const TodayAlerts::Dot *dot = dotAt(index);
    return dot ? timeText(dot->date) : QString();
}

QString DayTimelinePresentation::tooltipAt(int index) const
{
    const TodayAlerts::Dot *dot = dotAt(index);
    return dot ? tooltip(*dot, timeText(dot->date)) : QString();
}

QVariantList DayTimelinePresentation::membersAt(int index) const
{
    QVariantList members;
    if (const TodayAlerts::Dot *dot = dotAt(index)) {
        for (const TodayAlerts::Member &member : dot->members) {
            members.append(QVariantMap { { QStringLiteral("title"), member.title },
                { QStringLiteral("state"), TodayAlerts::stateName(member.state) },
                { QStringLiteral("word"), stateWord(member.state) } });
        }
    }
    return members;
}

bool DayTimelinePresentation::showsNowMarker() const
{
    const auto range = span();
    // Needs a shown now, a span and a valid now inside the span, ends included.
    return m_showsNow && range && m_now.isValid() && m_now >= range->start && m_now <= range->end;
}

QString DayTimelinePresentation::nowText() const
{
    return m_now.isValid() ? timeText(m_now) : QString();
}

double DayTimelinePresentation::elapsedWidth() const
{
    // Zero whenever the now marker is hidden, so no elapsed part is drawn.
    return showsNowMarker() ? nowX() : 0;
}

QList<DayTimelinePresentation::Band> DayTimelinePresentation::bands() const
{
    QList<Band> result;
    if (!span())
        return result;
    for (const TodayAlerts::Interval &range : m_day.hatched) {
        const double x0 = x(range.start);
        const double x1 = x(range.end);
        // A range that is empty, inverted or NaN is skipped, and so is one wholly off the strip
        // below.
        if (!(x1 > x0))
            continue;
        const double left = std::max(x0, 0.0);
        const double right = std::min(x1, m_width);
        if (!(right > left))
            continue;
        Band band;
        // The band's rounded ends stay where the range really ends; an end far
        // off the strip is cut a little outside it.
        band.clip
            = QRectF(QPointF(std::max(x0, -4.0), bandTop), QPointF(std::min(x1, m_width + 4), bandBottom));
        // Stripes keep the phase they have when drawn from the range's own
        // start: the k-th one starts at x0 - 14 + 6k. Only those that reach
        // into the visible part are made.
        const double firstK = std::max(0.0, std::ceil((left - x0) / stripeStep) - 1);
        for (double k = firstK;; k += 1) {
            const double sx = x0 - stripeRun + stripeStep * k;
            if (sx >= right)
                break;
            if (sx + stripeRun < left)
                continue;
            band.stripes.append(QLineF(sx, bandBottom, sx + stripeRun, bandTop));
        }
        result.append(band);
    }
    return result;
}

QString DayTimelinePresentation::accessibilityText() const
{
    // Coming is counted over every dot of the day, not only those inside the span.
    const auto coming = std::count_if(m_day.dots.begin(), m_day.dots.end(),
        [](const TodayAlerts::Dot &dot) { return dot.state() == TodayAlerts::State::Coming; });
    return QStringLiteral("Today: %1 of %2 done, %3 still to come")
        .arg(m_day.done())
        .arg(m_day.past())
        .arg(qint64(coming));
}
