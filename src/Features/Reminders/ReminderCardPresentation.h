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
class ReminderCardPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the reminders grid")
    Q_PROPERTY(qint64 reminderId READ reminderId CONSTANT)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString details READ details NOTIFY changed)
    Q_PROPERTY(bool showsDetails READ showsDetails NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(bool isOn READ isOn NOTIFY changed)
    Q_PROPERTY(double dimming READ dimming NOTIFY changed)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // "Off", "None yet today", or empty while the count shows.
    Q_PROPERTY(QString countsText READ countsText NOTIFY changed)
    // "2 of 3", shown with " so far"; empty when not shown.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // "5 today"; empty when not shown.
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    // "done", "missed" or "coming" per alert of today, in time order.
    Q_PROPERTY(QStringList beads READ beads NOTIFY changed)
    // "next", "neverFires" or "off".
    Q_PROPERTY(QString nextKind READ nextKind NOTIFY changed)
    Q_PROPERTY(QString nextText READ nextText NOTIFY changed)
    Q_PROPERTY(QString intervalText READ intervalText NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY changed)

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
    // now: one recomputation where each setter and refresh() would make one.
    void update(const std::optional<Calendar> &calendar, const WorkingHours &hours,
        const std::optional<TodayAlerts::Row> &row);

    ReminderStatus status() const { return m_status; }
    QDateTime now() const { return m_now; }
    bool isTicking() const { return m_tick.isActive(); }

    QString title() const { return m_view.title; }
    QString details() const { return m_view.details; }
    bool showsDetails() const { return !m_view.details.isEmpty(); }
    QString symbol() const { return m_view.symbol; }
    bool isOn() const { return m_view.isOn; }
    // An off card's texts are dimmed as far as disabled text may go.
    double dimming() const { return m_view.isOn ? 1.0 : Theme::disabledOpacity(); }
    bool hasProgress() const { return m_view.progress.has_value(); }
    double progress() const { return m_view.progress.value_or(0); }
    QString countsText() const { return m_view.countsText; }
    QString countText() const { return m_view.countText; }
    QString totalText() const { return m_view.totalText; }
    QStringList beads() const { return m_view.beads; }
    QString nextKind() const { return m_view.nextKind; }
    QString nextText() const { return m_view.nextText; }
    QString intervalText() const { return m_view.intervalText; }
    QString statusText() const { return m_view.statusText; }
    QString accessibilityText() const { return m_view.accessibilityText; }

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
    // minute it shows moves on.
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
    View compute() const;
    void scheduleTick();

    QPointer<Reminder> m_reminder;
    qint64 m_id = 0;
    QPointer<ModelContext> m_context;
    const Clock &m_clock;
    TimerSlot m_tick;
    std::optional<Calendar> m_calendar;
    std::optional<TodayAlerts::Row> m_row;
    WorkingHours m_hours;
    QDateTime m_now;
    ReminderStatus m_status;
    View m_view;
    bool m_active = false;
    bool m_hidden = false;
};
