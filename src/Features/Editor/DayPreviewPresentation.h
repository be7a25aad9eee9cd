#pragma once

#include "Domain/Calendar.h"
#include "Domain/TodayAlerts.h"
#include "Domain/WorkingHours.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Reminders/DayTimelinePresentation.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>


// The editor's preview of a draft's alerts on one day: the reference day's
// plan on the day timeline, or, when the draft as set would never fire, the
// warning with its two fixes. Recomputed whenever the draft's kind, start,
// interval or name, the working hours or the minute change; it reads nothing
// from the store and keeps no state beyond what it shows.
class DayPreviewPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the reminder editor")
    Q_PROPERTY(bool neverFires READ neverFires NOTIFY changed)
    // "4 alerts today", "1 alert on Monday"
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // "within working hours" / "outside working hours"
    Q_PROPERTY(QString windowText READ windowText NOTIFY changed)
    // "9:00 AM → 4:30 PM", empty without alerts
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    Q_PROPERTY(QString warningTitle READ warningTitle NOTIFY changed)
    Q_PROPERTY(QString warningDetail READ warningDetail NOTIFY changed)
    Q_PROPERTY(QString startFixText READ startFixText NOTIFY changed)
    Q_PROPERTY(QString moveFixText READ moveFixText NOTIFY changed)
    Q_PROPERTY(DayTimelinePresentation *timeline READ timeline CONSTANT)

public:
    explicit DayPreviewPresentation(ReminderDraft *draft, QObject *parent = nullptr);
    ~DayPreviewPresentation() override;

    void setWorkingHours(const WorkingHours &hours);
    void setNow(const QDateTime &now);
    // The calendar days and times are read in; the current one when unset.
    void setCalendar(const Calendar &calendar);
    void setLocale(const QLocale &locale);

    bool neverFires() const { return m_neverFires; }
    QString countText() const { return m_countText; }
    QString windowText() const { return m_windowText; }
    QString rangeText() const { return m_rangeText; }
    QString warningTitle() const { return m_warningTitle; }
    QString warningDetail() const { return m_warningDetail; }
    QString startFixText() const { return m_startFixText; }
    QString moveFixText() const { return m_moveFixText; }
    DayTimelinePresentation *timeline() const { return m_timeline; }

    // The day the plan shows: today for a private draft, the first workday of
    // the coming seven for a work draft (today when there is none).
    QDateTime referenceDay() const;
    // Every alert of the reference day that the window allows, in order,
    // midnight included.
    const TodayAlerts::Day &day() const { return m_day; }
    QList<QDateTime> alertTimes() const;

    // Starts the draft when its window opens (work) or closes (private).
    Q_INVOKABLE void applyStartFix();
    // Moves the draft to the other kind.
    Q_INVOKABLE void applyMoveFix();

signals:
    void changed();

private:
    Calendar calendar() const;
    void recompute();

    QPointer<ReminderDraft> m_draft;
    DayTimelinePresentation *m_timeline = nullptr;
    WorkingHours m_hours;
    QDateTime m_now;
    std::optional<Calendar> m_calendar;
    QLocale m_locale;

    TodayAlerts::Day m_day;
    bool m_neverFires = false;
    QString m_countText;
    QString m_windowText;
    QString m_rangeText;
    QString m_warningTitle;
    QString m_warningDetail;
    QString m_startFixText;
    QString m_moveFixText;
};
