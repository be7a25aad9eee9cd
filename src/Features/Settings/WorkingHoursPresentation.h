#pragma once

#include "Domain/WorkingHours.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppSettings;
class TimerService;
class TimerSlot;

// What the Working Hours pane (and the welcome flow's hours step) shows of
// `AppSettings.workingHours` and every edit it makes: the day bar's handles
// (dragged or moved by keys), the time steppers and the day toggles. Each
// edit is written into the settings at once. The handles keep a valid span;
// the steppers store exactly the time they show, so an end at or before the
// start is possible there and the summary warns about it.
class WorkingHoursPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(int startMinutes READ startMinutes NOTIFY hoursChanged)
    Q_PROPERTY(int endMinutes READ endMinutes NOTIFY hoursChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY hoursChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY hoursChanged)
    Q_PROPERTY(QVariantList workdays READ workdays NOTIFY hoursChanged)
    Q_PROPERTY(bool showsWork READ showsWork NOTIFY hoursChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY hoursChanged)
    Q_PROPERTY(bool summaryWarns READ summaryWarns NOTIFY hoursChanged)
    Q_PROPERTY(double nowFraction READ nowFraction NOTIFY nowFractionChanged)
    // Set by the view while the pane is on screen: only then does the now
    // marker follow the clock.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    using Now = std::function<QDateTime()>;

    // `settings` and `timers` must outlive the presentation.
    WorkingHoursPresentation(AppSettings &settings, TimerService &timers, Now now, QObject *parent = nullptr);
    ~WorkingHoursPresentation() override;

    int startMinutes() const;
    int endMinutes() const;
    QString startText() const;
    QString endText() const;
    QVariantList workdays() const;
    bool showsWork() const;
    QString summaryText() const;
    bool summaryWarns() const;
    double nowFraction() const { return m_nowFraction; }
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // A handle dragged to a fraction of the bar's width.
    Q_INVOKABLE void dragStart(double fraction);
    Q_INVOKABLE void dragEnd(double fraction);
    // One key or accessibility step of a handle, `delta` minutes.
    Q_INVOKABLE void stepStart(int delta);
    Q_INVOKABLE void stepEnd(int delta);
    // A time from a stepper (stepped or typed), stored as it is: not clamped,
    // snapped or put in order. A time outside the day changes nothing.
    Q_INVOKABLE bool setStart(int hour, int minute);
    Q_INVOKABLE bool setEnd(int hour, int minute);
    Q_INVOKABLE void setWorkdays(const QVariantList &workdays);

    // In the locale's time format, as everywhere else.
    static QString timeText(const TimeOfDay &time);

signals:
    void hoursChanged();
    void nowFractionChanged();
    void activeChanged();

private:
    void write(const std::optional<WorkingHours> &hours);
    void refreshNow();

    AppSettings &m_settings;
    std::unique_ptr<TimerSlot> m_minuteTimer;
    Now m_now;
    double m_nowFraction = 0;
    bool m_active = false;
};
