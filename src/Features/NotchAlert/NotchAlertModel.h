#pragma once

#include "Domain/AlertStyle.h"
#include "Domain/ExerciseAnimation.h"
#include "Features/NotchAlert/NotchAlertMotion.h"
#include "Platform/TimerService.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <deque>
#include <functional>
#include <optional>

// What one alert shows.
struct NotchAlertContent
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    Q_PROPERTY(int queuedCount MEMBER queuedCount)
    Q_PROPERTY(int snoozeMinutes MEMBER snoozeMinutes)
    Q_PROPERTY(bool offersHadBreak MEMBER offersHadBreak)
    Q_PROPERTY(bool canHideInPill MEMBER canHideInPill)
    Q_PROPERTY(Style style MEMBER style)
    // The optional values read as null when absent.
    Q_PROPERTY(QVariant animation READ animationValue)
    Q_PROPERTY(QVariant durationSeconds READ durationSecondsValue)
    Q_PROPERTY(QVariant breakEndsAt READ breakEndsAtValue)
    Q_PROPERTY(QVariant notice READ noticeValue)

public:
    // A reminder (or sample) alert, or one of the focus timer's two alerts:
    // picks the texts and the answer buttons.
    enum class Style { Reminder, FocusEnded, BreakEnded };
    Q_ENUM(Style)

    QUuid id;
    QString title;
    QString detail;
    QString systemImage;
    std::optional<ExerciseAnimation> animation;
    int queuedCount = 0;
    int snoozeMinutes = 5;
    std::optional<int> durationSeconds;
    std::optional<QDateTime> breakEndsAt;
    std::optional<QString> notice;
    bool offersHadBreak = false;
    bool canHideInPill = false;
    Style style = Style::Reminder;

    QVariant animationValue() const;
    QVariant durationSecondsValue() const;
    QVariant breakEndsAtValue() const;
    QVariant noticeValue() const;

    friend bool operator==(const NotchAlertContent &, const NotchAlertContent &) = default;
};

// The observable state of the notch alert and the choreographer of its
// motion: at most one timed sequence runs at a time, and a new operation
// cancels it. Every change made as part of a motion is made while `motion`
// names it, so a view animates it with that motion's easing; plain changes
// are made with `motion` None.
class NotchAlertModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY showsContentChanged)
    Q_PROPERTY(bool showsCompletion READ showsCompletion NOTIFY showsCompletionChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY contentChanged)
    Q_PROPERTY(NotchAlertContent content READ contentValue NOTIFY contentChanged)
    Q_PROPERTY(QString completionMessage READ completionMessage NOTIFY completionMessageChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool hasNotch READ hasNotch WRITE setHasNotch NOTIFY hasNotchChanged)
    Q_PROPERTY(AlertStyle style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(bool isHovered READ isHovered WRITE setIsHovered NOTIFY isHoveredChanged)
    Q_PROPERTY(QVariant restingWidth READ restingWidthValue NOTIFY restingWidthChanged)
    Q_PROPERTY(bool isInteractive READ isInteractive NOTIFY isInteractiveChanged)
    Q_PROPERTY(NotchAlertMotion::Name motion READ motion NOTIFY motionChanged)

public:
    // The stages of the alert's shape.
    enum class Phase { Hidden, Peek, Expanded, Done };
    Q_ENUM(Phase)

    static QString defaultCompletionMessage() { return tr("Nice work!"); }

    explicit NotchAlertModel(TimerService &timers, QObject *parent = nullptr);
    ~NotchAlertModel() override;

    Phase phase() const { return m_phase; }
    bool showsContent() const { return m_showsContent; }
    bool showsCompletion() const { return m_showsCompletion; }
    const std::optional<NotchAlertContent> &content() const { return m_content; }
    bool hasContent() const { return m_content.has_value(); }
    NotchAlertContent contentValue() const { return m_content.value_or(NotchAlertContent {}); }
    QString completionMessage() const { return m_completionMessage; }
    bool reduceMotion() const { return m_reduceMotion; }
    bool hasNotch() const { return m_hasNotch; }
    AlertStyle style() const { return m_style; }
    double speed() const { return m_speed; }
    bool isHovered() const { return m_isHovered; }
    std::optional<double> restingWidth() const { return m_restingWidth; }
    QVariant restingWidthValue() const;
    bool isInteractive() const { return m_phase == Phase::Expanded && m_showsContent && !m_showsCompletion; }
    NotchAlertMotion::Name motion() const { return m_motion; }
    // Whether a timed sequence is under way.
    bool isTransitioning() const { return !m_steps.empty() || m_wait.isActive(); }

    void setReduceMotion(bool value);
    void setHasNotch(bool value);
    void setStyle(AlertStyle value);
    void setSpeed(double value);
    void setIsHovered(bool value);
    // Plain, or under `motion` when one is given.
    void setRestingWidth(
        std::optional<double> value, NotchAlertMotion::Name motion = NotchAlertMotion::Name::None);
    // Runs once at the end of every completed hide.
    std::function<void()> onHidden;

    // Shows `content`: in place when an alert is fully shown, else by growing.
    void present(const NotchAlertContent &content);
    // Hides whatever shows (also when hidden already) and ends in onHidden.
    void dismiss();
    // The completion state with `message`, then `next` or the hide. Only while
    // interactive; otherwise nothing changes.
    void complete(const std::optional<NotchAlertContent> &next, const QString &message);
    // The completion for an alert whose break ended in the live pill, whatever
    // shows now.
    void celebrate(const NotchAlertContent &content, const std::optional<NotchAlertContent> &next);
    void setQueuedCount(int count);

signals:
    void phaseChanged();
    void showsContentChanged();
    void showsCompletionChanged();
    void contentChanged();
    void completionMessageChanged();
    void reduceMotionChanged();
    void hasNotchChanged();
    void styleChanged();
    void speedChanged();
    void isHoveredChanged();
    void restingWidthChanged();
    void isInteractiveChanged();
    void motionChanged();

private:
    struct Step
    {
        double wait; // seconds before the step, at speed 1
        std::function<void()> run;
    };

    void cancelSequence();
    void startSequence(std::deque<Step> steps);
    void runSteps();
    // Continues the running sequence with `steps` before what remains of it.
    void prependSteps(std::deque<Step> steps);
    std::deque<Step> expandSteps();
    std::deque<Step> collapseSteps();
    std::deque<Step> finishCompletionSteps(const std::optional<NotchAlertContent> &next);

    void animate(NotchAlertMotion::Name motion, const std::function<void()> &changes);
    void setMotion(NotchAlertMotion::Name value);
    void setPhase(Phase value);
    void setShowsContent(bool value);
    void setShowsCompletion(bool value);
    void setContent(const std::optional<NotchAlertContent> &value);
    void setCompletionMessage(const QString &value);
    // Emits isInteractiveChanged when a write changed it.
    void interactiveGuard(const std::function<void()> &write);

    TimerSlot m_wait;
    std::deque<Step> m_steps;
    quint64 m_generation = 0;

    Phase m_phase = Phase::Hidden;
    bool m_showsContent = false;
    bool m_showsCompletion = false;
    std::optional<NotchAlertContent> m_content;
    QString m_completionMessage = defaultCompletionMessage();
    bool m_reduceMotion = false;
    bool m_hasNotch = true;
    AlertStyle m_style = AlertStyle::Full;
    double m_speed = 1.0;
    bool m_isHovered = false;
    std::optional<double> m_restingWidth;
    NotchAlertMotion::Name m_motion = NotchAlertMotion::Name::None;
};

using NotchAlertPhase = NotchAlertModel::Phase;
