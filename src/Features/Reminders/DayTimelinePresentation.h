#pragma once

#include "Domain/Calendar.h"
#include "Domain/TodayAlerts.h"

#include <QDateTime>
#include <QLineF>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the day timeline draws for one day of one kind, for a given width:
// the hour labels, the shaded bands with their stripes, the dots with their
// emphasis, tooltips and details, and the now marker. Positions are in
// points from the leading edge. The dots' marks are worked out once each
// time the day, the width or the highlighted reminder changes (the host
// passes a new day once a minute) and kept until the next change; a busy day
// has hundreds of them. The timeline keeps no data of its own and no timer.
class DayTimelinePresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the day")
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool hasSpan READ hasSpan NOTIFY changed)
    // [{ x, text }]
    Q_PROPERTY(QVariantList hourLabels READ hourLabels NOTIFY changed)
    // The dots inside the span; the canvas draws them and finds the one
    // under the pointer.
    Q_PROPERTY(int dotCount READ dotCount NOTIFY changed)
    Q_PROPERTY(bool showsNowMarker READ showsNowMarker NOTIFY changed)
    Q_PROPERTY(double nowX READ nowX NOTIFY changed)
    Q_PROPERTY(QString nowText READ nowText NOTIFY changed)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY changed)

public:
    enum class Emphasis { Normal, Strong, Faded };

    static constexpr double height = 56;
    static constexpr double bandTop = 23;
    static constexpr double bandBottom = 37;
    static constexpr double stripeStep = 6;
    static constexpr double stripeRun = 14;
    static constexpr double dotY = 30;
    static constexpr double hitRadius = 8;

    explicit DayTimelinePresentation(QObject *parent = nullptr);

    // The calendar hour marks and times are read in; the current one when unset.
    void setCalendar(const Calendar &calendar);
    void setDay(const TodayAlerts::Day &day);
    void setNow(const QDateTime &now);
    // The reminder whose dots are brought forward; none when 0.
    void setHighlighted(qint64 reminderId);
    void setShowsNow(bool showsNow);

    double width() const { return m_width; }
    void setWidth(double width);

    bool hasSpan() const;
    // Points from the leading edge; moments outside the span fall outside 0..width.
    double x(const QDateTime &date) const;
    // Whole hours from the span's first whole hour, every 2 hours for a span of
    // 10 hours or less, every 4 for a longer one, the end included.
    QList<QDateTime> hourMarks() const;
    Emphasis emphasis(const TodayAlerts::Dot &dot) const;
    QVariantList hourLabels() const;

    // One dot inside the span as drawn: where, how it went, how it stands
    // out. `key` is its date in ms since the epoch, which identifies it from
    // one day model to the next.
    struct Mark
    {
        qint64 key = 0;
        double x = 0;
        TodayAlerts::State state = TodayAlerts::State::Coming;
        Emphasis emphasis = Emphasis::Normal;

        friend bool operator==(const Mark &, const Mark &) = default;
    };
    // The dots inside the span (start and end included), in time order.
    const QList<Mark> &marks() const;
    int dotCount() const { return int(marks().size()); }
    // The mark under `point` (in the timeline's points): each dot takes the
    // pointer within a circle of radius `hitRadius` around its centre; where
    // circles overlap the nearest centre wins, and on equal distances the
    // later dot, which is drawn over the earlier. -1 when none.
    int markAt(const QPointF &point) const;
    // The index of the mark with `key`, or -1.
    int indexOf(qint64 key) const;
    // For mark `index`: its time, its tooltip, and its members as
    // [{ title, state ("done", "missed", "coming"), word }]; empty for an
    // index out of range.
    QString timeAt(int index) const;
    QString tooltipAt(int index) const;
    QVariantList membersAt(int index) const;
    bool showsNowMarker() const;
    double nowX() const { return x(m_now); }
    QString nowText() const;
    QString accessibilityText() const;

    // A shaded band on screen and the stripes to stroke in it.
    struct Band
    {
        // The band (a rounded rectangle) cut a little outside the visible
        // width; stripes are clipped to it.
        QRectF clip;
        QList<QLineF> stripes;
    };
    // Only the part of each shaded range inside the width gets stripes, so a
    // long range on a short span costs no more than the width it covers.
    QList<Band> bands() const;
    // The elapsed part of the track, from 0 to now; empty without the marker.
    double elapsedWidth() const;

    // "Drink water · 10:00 AM · Done", one line per member.
    static QString tooltip(const TodayAlerts::Dot &dot, const QString &time);
    static QString stateWord(TodayAlerts::State state);

signals:
    void widthChanged();
    void changed();
    // Only how the dots stand out moved (another reminder highlighted):
    // the marks change, the labels, the span and the texts do not.
    void emphasisChanged();

private:
    void invalidate();
    const TodayAlerts::Dot *dotAt(int index) const;
    Calendar calendar() const;
    QString timeText(const QDateTime &date) const;

    std::optional<TodayAlerts::Interval> span() const;

    std::optional<Calendar> m_calendar;
    TodayAlerts::Day m_day;
    QDateTime m_now;
    qint64 m_highlighted = 0;
    bool m_showsNow = true;
    double m_width = 0;
    // The marks and, for each, its dot in m_day; made when first read after
    // a change.
    mutable std::optional<QList<Mark>> m_marks;
    mutable QList<qsizetype> m_markDots;
    // The dots inside the span with what a new width or highlight leaves as
    // it is: each dot's date, milliseconds into the span and state. Made
    // once per day: reading a date's instant costs a time zone's rules, and
    // the width changes as the screen is laid out.
    struct SpanDot
    {
        qint64 key = 0;
        qint64 offset = 0;
        TodayAlerts::State state = TodayAlerts::State::Coming;
        qsizetype index = 0;
    };
    mutable std::optional<QList<SpanDot>> m_spanDots;
    mutable double m_spanMs = 0;
};
