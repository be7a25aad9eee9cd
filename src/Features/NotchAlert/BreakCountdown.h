#pragma once

#include "Domain/ExerciseAnimation.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class Clock;
class TimerService;
class TimerSlot;

// The running break of an alert as the views read it: the time left as
// ready texts, the step of the exercise in progress and the ring's progress.
// It ticks on the timer service only while a break with an end is shown and
// not over: every frame while the progress moves, else once a second when the
// texts change. Nothing else reads the clock for the views.
class BreakCountdown : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the alert's presentation")
    Q_PROPERTY(bool hasEnd READ hasEnd NOTIFY breakChanged)
    Q_PROPERTY(bool running READ running NOTIFY breakChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY textsChanged)
    Q_PROPERTY(QString stripClockText READ stripClockText NOTIFY textsChanged)
    Q_PROPERTY(QString secondsLeftLabel READ secondsLeftLabel NOTIFY textsChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY textsChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    struct Break
    {
        std::optional<QDateTime> endsAt;
        std::optional<int> durationSeconds;
        std::optional<ExerciseAnimation> animation;
        QString detail; // the caption without an exercise

        friend bool operator==(const Break &, const Break &) = default;
    };

    // How often the progress moves while it is drawn.
    static constexpr std::chrono::milliseconds frameInterval { 33 };

    BreakCountdown(const Clock &clock, TimerService &timers, QObject *parent = nullptr);
    ~BreakCountdown() override;

    void setBreak(const Break &value);
    void setShown(bool shown);
    // With reduced motion the progress moves only with the seconds.
    void setReduceMotion(bool reduce);

    // An end to count down to.
    bool hasEnd() const { return m_break.endsAt.has_value(); }
    // An end and a length: the break runs and its progress is drawn.
    bool running() const { return hasEnd() && m_break.durationSeconds.has_value(); }
    // "1:05" rounded up, as the card reads it; the strip drops the fraction.
    QString clockText() const { return m_clockText; }
    QString stripClockText() const { return m_stripClockText; }
    QString secondsLeftLabel() const { return m_secondsLeftLabel; }
    QString caption() const { return m_caption; }
    // The share of the break still ahead, 1 at its start, 0 at its end.
    double progress() const { return m_progress; }
    bool isTicking() const;

signals:
    void breakChanged();
    void textsChanged();
    void progressChanged();

private:
    void refresh();
    void schedule();

    const Clock &m_clock;
    std::unique_ptr<TimerSlot> m_tick;
    Break m_break;
    bool m_shown = false;
    bool m_reduceMotion = false;
    QString m_clockText;
    QString m_stripClockText;
    QString m_secondsLeftLabel;
    QString m_caption;
    double m_progress = 0;
};
