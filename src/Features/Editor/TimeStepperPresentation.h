#pragma once

#include "Domain/TimeOfDay.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The time-of-day control's rules: steps of a quarter hour that wrap around
// midnight, typed times, and the shown text. It edits a time its host owns:
// the host binds `hour` and `minute` and writes back what `edited` hands it,
// always a whole time at once.
class TimeStepperPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY timeChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY timeChanged)
    Q_PROPERTY(QString text READ text NOTIFY timeChanged)

public:
    static constexpr int stepMinutes = 15;

    using QObject::QObject;

    // The time `minutes` later (earlier when negative), wrapped into one day.
    // Adds to the exact time: no snapping to quarter hours.
    static TimeOfDay stepped(TimeOfDay time, int minutes);
    // "14:30", "2:30 PM", "2:30pm", "0930": a time of day in 24- or 12-hour
    // form; none for anything else.
    static std::optional<TimeOfDay> parsed(const QString &text, const QLocale &locale = QLocale());

    int hour() const { return m_time.hour; }
    int minute() const { return m_time.minute; }
    void setHour(int hour);
    void setMinute(int minute);
    TimeOfDay time() const { return m_time; }
    void setTime(TimeOfDay time);
    QString text() const { return m_time.formatted(); }

    // -15 or +15 from the buttons.
    Q_INVOKABLE void step(int minutes);
    // Writes a typed time; false (and nothing written) when it reads as none.
    Q_INVOKABLE bool type(const QString &text);
    // "14:30" for the typing field.
    Q_INVOKABLE QString typingText() const;

signals:
    void timeChanged();
    // The user changed the time.
    void edited(int hour, int minute);

private:
    void edit(TimeOfDay time);

    TimeOfDay m_time;
};
