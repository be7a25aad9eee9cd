#pragma once

#include "Domain/LiveActivity.h"
#include "Features/NotchAlert/NotchAlertMotion.h"
#include "Platform/TimerService.h"

#include <QObject>

#include <functional>
#include <optional>

// The observable state the live pill draws, and the choreographer of its show
// and hide: the shape grows before its content fades in, and the content
// fades out before the shape collapses. Every change made as part of a motion
// is made while `motion` names it, so the view animates it with that motion.
//
// A show or hide decides from where the running sequence is heading, not from
// the phase at the call: the last of several calls in one turn wins.
class NotchLiveModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY showsContentChanged)
    Q_PROPERTY(bool isCovered READ isCovered NOTIFY isCoveredChanged)
    Q_PROPERTY(bool hasActivity READ hasActivity NOTIFY activityChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(NotchAlertMotion::Name motion READ motion NOTIFY motionChanged)

public:
    // The shape: the bare notch, the pill around it, or the open card.
    enum class Phase { Hidden, Pill, Card };
    Q_ENUM(Phase)

    // Delays of the sequences, in the order they run.
    static constexpr std::chrono::milliseconds contentDelay { 120 };
    static constexpr std::chrono::milliseconds collapseDelay { 80 };
    static constexpr std::chrono::milliseconds clearDelay { 450 };

    explicit NotchLiveModel(TimerService &timers, QObject *parent = nullptr);
    ~NotchLiveModel() override;

    const std::optional<LiveActivity> &activity() const { return m_activity; }
    bool hasActivity() const { return m_activity.has_value(); }
    Phase phase() const { return m_phase; }
    bool showsContent() const { return m_showsContent; }
    bool isCovered() const { return m_isCovered; }
    bool reduceMotion() const { return m_reduceMotion; }
    NotchAlertMotion::Name motion() const { return m_motion; }
    bool isTransitioning() const { return m_heading.has_value(); }

    void setReduceMotion(bool value);
    // Runs once at the end of each completed hide.
    std::function<void()> onHidden;

    // Draws `activity`; a visible pill or card only swaps it, anything else
    // grows into the pill.
    void show(const LiveActivity &activity);
    // Fades the content, collapses to the notch, then clears the activity.
    void hide();
    // Pill to card, only while the pill is fully shown and not covered.
    void expand();
    // Card to pill.
    void shrink();
    // While covered by an alert the content is hidden and the pill never expands.
    void setCovered(bool covered);

signals:
    void activityChanged();
    void phaseChanged();
    void showsContentChanged();
    void isCoveredChanged();
    void reduceMotionChanged();
    void motionChanged();

private:
    enum class Heading { Shown, Hidden };

    bool isVisible() const;
    void animate(NotchAlertMotion::Name motion, const std::function<void()> &changes);
    void setMotion(NotchAlertMotion::Name value);
    void setActivity(const std::optional<LiveActivity> &value);
    void setPhase(Phase value);
    void setShowsContent(bool value);

    TimerSlot m_transition;
    std::optional<Heading> m_heading;
    std::optional<LiveActivity> m_activity;
    Phase m_phase = Phase::Hidden;
    bool m_showsContent = false;
    bool m_isCovered = false;
    bool m_reduceMotion = false;
    NotchAlertMotion::Name m_motion = NotchAlertMotion::Name::None;
};

using NotchLivePhase = NotchLiveModel::Phase;
