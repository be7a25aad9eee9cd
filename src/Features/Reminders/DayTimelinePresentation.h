#pragma once

#include "Domain/Calendar.h"
#include "Domain/TodayAlerts.h"

#include <QDateTime>
#include <QLineF>
#include <QObject>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the day timeline draws for one day of one kind, for a given width:
// the hour labels, the shaded bands with their stripes, the dots with their
// emphasis, tooltips and details, and the now marker. Positions are in
// points from the leading edge; everything is recomputed from the day the
// host passes, and the timeline keeps no data of its own and no timer.
class DayTimelinePresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the day")
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool hasSpan READ hasSpan NOTIFY changed)
    // [{ x, text }]
    Q_PROPERTY(QVariantList hourLabels READ hourLabels NOTIFY changed)
    // [{ key, x, state ("done", "missed", "coming"), emphasis ("normal",
    // "strong", "faded"), time, tooltip, members: [{ title, state }] }]
    Q_PROPERTY(QVariantList dots READ dots NOTIFY changed)
    // The dots as the timeline draws them: [{ key, x, state, emphasis }],
    // without the names of the reminders behind each (a dot stands for every
    // reminder due at its minute); dotAt() gives one dot whole.
    Q_PROPERTY(QVariantList marks READ marks NOTIFY changed)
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
    QVariantList dots() const;
    QVariantList marks() const;
    // Dot `index` of dots(), or an empty map.
    Q_INVOKABLE QVariantMap dotAt(int index) const;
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

private:
    QList<const TodayAlerts::Dot *> shownDots() const;
    QVariantMap markOf(const TodayAlerts::Dot &dot) const;
    QVariantMap wholeDot(const TodayAlerts::Dot &dot) const;
    Calendar calendar() const;
    QString timeText(const QDateTime &date) const;

    std::optional<TodayAlerts::Interval> span() const;

    std::optional<Calendar> m_calendar;
    TodayAlerts::Day m_day;
    QDateTime m_now;
    qint64 m_highlighted = 0;
    bool m_showsNow = true;
    double m_width = 0;
};
