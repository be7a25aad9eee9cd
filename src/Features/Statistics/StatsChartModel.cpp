/*
 * Builds the bar charts' data from statistics buckets and tracks which slot the pointer is over in
 * each of the two charts. setBuckets turns each bucket into a bar map and a tip title, and works
 * out both y-axes from the largest alert total and focus minutes. It keeps the buckets so the tip
 * getters can read their counts later. Hover calls map a width fraction to a slot index, with -1
 * meaning none, and each tip getter checks that index against the held buckets before using it.
 */
#include "Features/Statistics/StatsChartModel.h"

#include "Domain/Calendar.h"
#include "Features/Statistics/StatsFormats.h"

#include <QVariantMap>

#include <cmath>

QList<int> StatsChartModel::ticks(int maximum)
{
    // A maximum of 0 or below is treated as 1, so an empty chart still gets the ticks 0 and 1.
    maximum = std::max(maximum, 1);
    // The smallest step of 1, 2 or 5 times a power of ten that reaches the
    // maximum in at most four steps.
    int step = 1;
    // Tries 1, 2, 5, 10, 20, 50 and so on, in order, and takes the first that covers the maximum
    // in four steps: for 37, 5 * 4 = 20 falls short and 10 * 4 = 40 reaches it, so the step is 10.
    for (int magnitude = 1;; magnitude *= 10) {
        const int candidates[] = { magnitude, magnitude * 2, magnitude * 5 };
        bool found = false;
        for (int candidate : candidates) {
            // The product is taken in 64 bits so that multiplying by four cannot overflow the
            // comparison.
            if (qint64(candidate) * 4 >= maximum) {
                step = candidate;
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    QList<int> result;
    // Appends multiples of the step until one reaches the maximum, so the last tick is the chart's
    // scale: 37 with step 10 gives 0, 10, 20, 30, 40.
    for (int value = 0;; value += step) {
        result.append(value);
        if (value >= maximum)
            break;
    }
    return result;
}

QString StatsChartModel::focusText(qint64 seconds)
{
    if (seconds < 60)
        return tr("No focus");
    return tr("%1 focus").arg(StatsFormats::duration(seconds));
}

void StatsChartModel::setBuckets(
    const QList<StatsBucket> &buckets, StatsRange range, const Calendar &calendar)
{
    QVariantList bars;
    QList<QString> titles;
    int maxAlerts = 0;
    int maxFocus = 0;
    bool anyFocus = false;
    // The default locale, which each StatsFormats call would use anyway, built once for the loop.
    const QLocale locale;
    for (qsizetype i = 0; i < buckets.size(); ++i) {
        const StatsBucket &bucket = buckets[i];
        const QDate date = calendar.localDate(bucket.start);
        QString label;
        switch (range) {
        case StatsRange::Today:
            // Hourly buckets label only every third hour (0, 3, 6 and so on) to keep the axis
            // readable, but each one still gets a start-to-end tip title.
            if (calendar.hour(bucket.start) % 3 == 0)
                label = StatsFormats::hourOnly(QTime(calendar.hour(bucket.start), 0), locale);
            titles.append(
                StatsFormats::time(QTime(calendar.hour(bucket.start), calendar.minute(bucket.start)), locale)
                + QStringLiteral("\u2013")
                + StatsFormats::time(QTime(calendar.hour(bucket.end), calendar.minute(bucket.end)), locale));
            break;
        case StatsRange::Week:
            label = StatsFormats::weekday(date, locale);
            titles.append(StatsFormats::weekdayDayMonth(date, locale));
            break;
        case StatsRange::Month:
            // Month buckets label every fifth slot by position, not by day number.
            if (i % 5 == 0)
                label = StatsFormats::dayMonth(date, locale);
            titles.append(StatsFormats::weekdayDayMonth(date, locale));
            break;
        }
        // Whole minutes, rounded down: 119 seconds is 1 minute.
        const int minutes = int(bucket.focusSeconds / 60);
        maxAlerts = std::max(maxAlerts, bucket.tally.total());
        maxFocus = std::max(maxFocus, minutes);
        // Tested in seconds, so a bucket with under a minute of focus still shows the focus chart
        // while its own bar is 0 minutes.
        anyFocus = anyFocus || bucket.focusSeconds > 0;
        // Good-day dots are never set for the Today range, matching showsGoodDays.
        bars.append(QVariantMap {
            { QStringLiteral("done"), bucket.tally.done },
            { QStringLiteral("missed"), bucket.tally.missed },
            { QStringLiteral("focusMinutes"), minutes },
            { QStringLiteral("goodDay"), range != StatsRange::Today && bucket.tally.isGoodDay() },
            { QStringLiteral("label"), label },
        });
    }

    // Buckets and titles are always replaced, because the tips read them, even when the bars come
    // out equal.
    m_buckets = buckets;
    m_titles = titles;
    // Comparing the built maps skips barsChanged when a new read gives the same bars, range and
    // focus visibility.
    const bool changed = bars != m_bars || range != m_range || anyFocus != m_showsFocus;
    m_range = range;
    if (changed) {
        m_bars = bars;
        m_showsFocus = anyFocus;
        m_alertTicks = ticks(maxAlerts);
        m_focusTicks = ticks(maxFocus);
        emit barsChanged();
    }
    // A hovered index past the new end goes back to -1; one still in range is kept.
    if (m_hoveredAlerts >= buckets.size() || m_hoveredFocus >= buckets.size()) {
        m_hoveredAlerts = m_hoveredAlerts >= buckets.size() ? -1 : m_hoveredAlerts;
        m_hoveredFocus = m_hoveredFocus >= buckets.size() ? -1 : m_hoveredFocus;
    }
    // The tip's texts follow the new counts even when the hovered slot stays.
    if (m_hoveredAlerts >= 0 || m_hoveredFocus >= 0 || changed)
        emit hoverChanged();
}

int StatsChartModel::slotAt(double fraction) const
{
    // The negated range test also rejects NaN, which fails every comparison.
    if (m_buckets.isEmpty() || !(fraction >= 0.0 && fraction <= 1.0))
        return -1;
    const double position = fraction * double(m_buckets.size());
    // Ceiling minus one puts a point on a border into the earlier slot: with 4 slots, 0.5 gives
    // position 2 and slot 1, while 0.51 gives slot 2. At exactly 0 the result is -1, which the
    // clamp raises to 0.
    return std::clamp(int(std::ceil(position)) - 1, 0, int(m_buckets.size()) - 1);
}

void StatsChartModel::hoverAlerts(double fraction)
{
    const int slot = slotAt(fraction);
    // Moving within one slot emits nothing.
    if (slot == m_hoveredAlerts)
        return;
    m_hoveredAlerts = slot;
    emit hoverChanged();
}

void StatsChartModel::hoverFocus(double fraction)
{
    const int slot = slotAt(fraction);
    if (slot == m_hoveredFocus)
        return;
    m_hoveredFocus = slot;
    emit hoverChanged();
}

QString StatsChartModel::titleOf(int index) const
{
    // -1 or any index past the end gives an empty title.
    return index >= 0 && index < m_titles.size() ? m_titles[index] : QString();
}

QString StatsChartModel::alertsTipTitle() const
{
    return titleOf(m_hoveredAlerts);
}

QVariantList StatsChartModel::alertsTipRows() const
{
    if (m_hoveredAlerts < 0 || m_hoveredAlerts >= m_buckets.size())
        return {};
    const StatsTally &tally = m_buckets[m_hoveredAlerts].tally;
    const auto row = [](const QString &tone, const QString &text) {
        return QVariantMap { { QStringLiteral("tone"), tone }, { QStringLiteral("text"), text } };
    };
    // An empty bucket gets one muted row instead of two zero rows.
    if (tally.total() == 0)
        return { row(QStringLiteral("track"), tr("No alerts")) };
    return { row(QStringLiteral("accent"), tr("%1 done").arg(StatsFormats::count(tally.done))),
        row(QStringLiteral("track"), tr("%1 missed").arg(StatsFormats::count(tally.missed))) };
}

QString StatsChartModel::focusTipTitle() const
{
    return titleOf(m_hoveredFocus);
}

QString StatsChartModel::focusTipText() const
{
    if (m_hoveredFocus < 0 || m_hoveredFocus >= m_buckets.size())
        return {};
    // Under a minute reads as no focus, the same as a bar of 0 whole minutes.
    return focusText(m_buckets[m_hoveredFocus].focusSeconds);
}
