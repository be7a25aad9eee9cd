#pragma once

#include "Domain/Calendar.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderStatus.h"
#include "Domain/TodayAlerts.h"
#include "Domain/WorkingHours.h"
#include "Platform/TimerService.h"
#include "Shared/Theme.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;
class ModelContext;

// What one reminder card shows: its ring, title and note, today's counts and
// beads, and its next alert, all worked out from the reminder, today's row
// and the current minute. While the card is visible and its reminder counts
// down to an alert, it ticks once a minute from the timer service, so the
// ring fills in one-minute steps; otherwise it sleeps.
//
// A card nobody listens to (one of a thousand, far from the part of the grid
// on screen) works nothing out when its inputs move on: it notes that its
// texts are out of date and works them out when they are next read.
class ReminderCardPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the reminders grid")
    Q_PROPERTY(qint64 reminderId READ reminderId CONSTANT FINAL)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString details READ details NOTIFY changed FINAL)
    Q_PROPERTY(bool showsDetails READ showsDetails NOTIFY changed FINAL)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed FINAL)
    Q_PROPERTY(bool isOn READ isOn NOTIFY changed FINAL)
    Q_PROPERTY(double dimming READ dimming NOTIFY changed FINAL)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY changed FINAL)
    // "Off", "None yet today", or empty while the count shows.
    Q_PROPERTY(QString countsText READ countsText NOTIFY changed FINAL)
    // "2 of 3", shown with " so far"; empty when not shown.
    Q_PROPERTY(QString countText READ countText NOTIFY changed FINAL)
    // "5 today"; empty when not shown.
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed FINAL)
    // "done", "missed" or "coming" per alert of today, in time order.
    Q_PROPERTY(QStringList beads READ beads NOTIFY changed FINAL)
    // "next", "neverFires" or "off".
    Q_PROPERTY(QString nextKind READ nextKind NOTIFY changed FINAL)
    Q_PROPERTY(QString nextText READ nextText NOTIFY changed FINAL)
    Q_PROPERTY(QString intervalText READ intervalText NOTIFY changed FINAL)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed FINAL)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY changed FINAL)

public:
    ReminderCardPresentation(Reminder &reminder, ModelContext *context, const Clock &clock,
        TimerService &timers, QObject *parent = nullptr);

    Reminder *reminder() const { return m_reminder; }
    qint64 reminderId() const { return m_id; }

    // Whether the card is on screen; only a visible card ticks.
    bool active() const { return m_active; }
    void setActive(bool active);
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);
    void setRow(const std::optional<TodayAlerts::Row> &row);
    void setWorkingHours(const WorkingHours &hours);
    // The calendar days and times are read in; the current one when unset.
    void setCalendar(const Calendar &calendar);
    // What the host knows of the day, all at once, and the minute it is
    // now: one recomputation where each setter and refresh() would make one,
    // and none when nothing moved. Returns whether it recomputed.
    bool update(const std::optional<Calendar> &calendar, const WorkingHours &hours,
        const std::optional<TodayAlerts::Row> &row);

    ReminderStatus status() const
    {
        fresh();
        return m_status;
    }
    QDateTime now() const
    {
        fresh();
        return m_now;
    }
    bool isTicking() const { return m_tick.isActive(); }
    // Whether the texts wait to be worked out until they are read.
    bool isStale() const { return m_stale; }

    QString title() const { return fresh().title; }
    QString details() const { return fresh().details; }
    bool showsDetails() const { return !fresh().details.isEmpty(); }
    QString symbol() const { return fresh().symbol; }
    bool isOn() const { return fresh().isOn; }
    // An off card's texts are dimmed as far as disabled text may go.
    double dimming() const { return fresh().isOn ? 1.0 : Theme::disabledOpacity(); }
    bool hasProgress() const { return fresh().progress.has_value(); }
    double progress() const { return fresh().progress.value_or(0); }
    QString countsText() const { return fresh().countsText; }
    QString countText() const { return fresh().countText; }
    QString totalText() const { return fresh().totalText; }
    QStringList beads() const { return fresh().beads; }
    QString nextKind() const { return fresh().nextKind; }
    QString nextText() const { return fresh().nextText; }
    QString intervalText() const { return fresh().intervalText; }
    QString statusText() const { return fresh().statusText; }
    QString accessibilityText() const { return fresh().accessibilityText; }

    // The ring's fill for a status at `now`: how much of one interval has
    // passed on the way to the next alert; 0 when it never fires, none when off.
    static std::optional<double> ringProgress(
        const ReminderStatus &status, int intervalMinutes, const QDateTime &now);
    // "Next 3:30 PM", "Next tomorrow 9:00 AM", "Next Tue 9:00 AM".
    static QString nextTextFor(const QDateTime &date, const QDateTime &now, const Calendar &calendar);

    // The switch: writes the reminder and saves at once. When the store
    // refuses, the reminder goes back to what the store holds and
    // saveFailed tells why.
    Q_INVOKABLE void setSwitchedOn(bool on);
    // Reads the clock and recomputes everything; the host calls it when the
    // minute it shows moves on. A card that is not active and that nothing
    // listens to only notes that it is out of date.
    void refresh();

signals:
    void activeChanged();
    void hiddenChanged();
    void changed();
    void saveFailed(const QString &message);

private:
    struct View
    {
        QString title;
        QString details;
        QString symbol;
        bool isOn = true;
        std::optional<double> progress;
        QString countsText;
        QString countText;
        QString totalText;
        QStringList beads;
        QString nextKind;
        QString nextText;
        QString intervalText;
        QString statusText;
        QString accessibilityText;
        friend bool operator==(const View &, const View &) = default;
    };

    Calendar calendar() const;
    // Reads the clock and works out the status and the texts at that moment.
    void recompute(View &view) const;
    // The texts, worked out first when they are out of date.
    const View &fresh() const;
    // Whether anything listens for changes: a view bound to the card.
    bool isWatched() const;
    void scheduleTick();

    QPointer<Reminder> m_reminder;
    qint64 m_id = 0;
    QPointer<ModelContext> m_context;
    const Clock &m_clock;
    TimerSlot m_tick;
    std::optional<Calendar> m_calendar;
    std::optional<TodayAlerts::Row> m_row;
    WorkingHours m_hours;
    // Worked out on reading while out of date: the reading is what needs it.
    mutable QDateTime m_now;
    mutable ReminderStatus m_status;
    mutable View m_view;
    mutable bool m_stale = false;
    bool m_active = false;
    bool m_hidden = false;
};
