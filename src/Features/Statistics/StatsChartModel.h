#pragma once

#include "Domain/StatsBucket.h"
#include "Domain/StatsRange.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

class Calendar;

// What the two bar charts draw: one slot per bucket, the axis labels, the
// y-axis values, the good-day dots and the tip of the hovered bucket. The
// views only lay the slots side by side and report the pointer.
class StatsChartModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the statistics presentation")
    // One map per bucket: done, missed, focusMinutes (int), goodDay (bool),
    // label (the axis text under this slot, or empty).
    Q_PROPERTY(QVariantList bars READ bars NOTIFY barsChanged)
    Q_PROPERTY(QList<int> alertTicks READ alertTicks NOTIFY barsChanged)
    Q_PROPERTY(QList<int> focusTicks READ focusTicks NOTIFY barsChanged)
    Q_PROPERTY(int alertScale READ alertScale NOTIFY barsChanged)
    Q_PROPERTY(int focusScale READ focusScale NOTIFY barsChanged)
    Q_PROPERTY(bool showsFocus READ showsFocus NOTIFY barsChanged)
    Q_PROPERTY(bool showsGoodDays READ showsGoodDays NOTIFY barsChanged)
    Q_PROPERTY(int hoveredAlerts READ hoveredAlerts NOTIFY hoverChanged)
    Q_PROPERTY(int hoveredFocus READ hoveredFocus NOTIFY hoverChanged)
    Q_PROPERTY(QString alertsTipTitle READ alertsTipTitle NOTIFY hoverChanged)
    // One map per row: text, and tone ("accent", "track" or "sky").
    Q_PROPERTY(QVariantList alertsTipRows READ alertsTipRows NOTIFY hoverChanged)
    Q_PROPERTY(QString focusTipTitle READ focusTipTitle NOTIFY hoverChanged)
    Q_PROPERTY(QString focusTipText READ focusTipText NOTIFY hoverChanged)

public:
    using QObject::QObject;

    // Takes new buckets; a hovered slot that no longer exists is let go.
    void setBuckets(const QList<StatsBucket> &buckets, StatsRange range, const Calendar &calendar);

    QVariantList bars() const { return m_bars; }
    QList<int> alertTicks() const { return m_alertTicks; }
    QList<int> focusTicks() const { return m_focusTicks; }
    int alertScale() const { return m_alertTicks.isEmpty() ? 1 : m_alertTicks.last(); }
    int focusScale() const { return m_focusTicks.isEmpty() ? 1 : m_focusTicks.last(); }
    bool showsFocus() const { return m_showsFocus; }
    bool showsGoodDays() const { return m_range != StatsRange::Today; }
    int hoveredAlerts() const { return m_hoveredAlerts; }
    int hoveredFocus() const { return m_hoveredFocus; }
    QString alertsTipTitle() const;
    QVariantList alertsTipRows() const;
    QString focusTipTitle() const;
    QString focusTipText() const;

    // The pointer at `fraction` (0 to 1) of a chart's width; a pointer on the
    // line between two slots picks the earlier one. Anything outside 0 to 1
    // lets go, as leaving the chart does.
    Q_INVOKABLE void hoverAlerts(double fraction);
    Q_INVOKABLE void hoverFocus(double fraction);

    // "No focus" below a minute, else "<duration> focus".
    static QString focusText(qint64 seconds);
    // Up to about four round values from 0 to at least `maximum`.
    static QList<int> ticks(int maximum);

signals:
    void barsChanged();
    void hoverChanged();

private:
    int slotAt(double fraction) const;
    QString titleOf(int index) const;

    QList<StatsBucket> m_buckets;
    QList<QString> m_titles;
    StatsRange m_range = StatsRange::Today;
    QVariantList m_bars;
    QList<int> m_alertTicks { 0, 1 };
    QList<int> m_focusTicks { 0, 1 };
    bool m_showsFocus = false;
    int m_hoveredAlerts = -1;
    int m_hoveredFocus = -1;
};
