#pragma once

#include "Domain/FocusPlan.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

// One running Focus session: the plan it started with, the phase, the round
// and the timing of the phase. A session runs in rounds: focus, then a short
// or long break, then ready until the next round starts.
//
// In focus and in the breaks exactly one of `endsAt` (running) and
// `pausedRemaining` (paused) is set; in ready neither is, and `phaseDuration`
// is 0. `round` never decreases.
struct FocusSession
{
    Q_GADGET

public:
    enum class Phase { Focus, ShortBreak, LongBreak, Ready };
    Q_ENUM(Phase)

    // What a phase change was; chooses the alert and sound that announce it.
    enum class Transition { FocusEnded, BreakEnded };

    FocusPlan plan; // fixed for the session: editing the plan affects the next one
    Phase phase = Phase::Focus;
    int round = 1;
    std::optional<QDateTime> endsAt;
    std::optional<double> pausedRemaining; // seconds, never negative
    QDateTime phaseStartedAt;
    double phaseDuration = 0; // seconds
    // The focus phase was added by extending a break; the phases after it keep
    // the flag until the next round.
    bool isExtension = false;

    // A first round of focus on `plan`, running from `at`.
    static FocusSession started(const FocusPlan &plan, const QDateTime &at);

    bool isPaused() const { return pausedRemaining.has_value(); }
    bool isBreak() const { return phase == Phase::ShortBreak || phase == Phase::LongBreak; }
    // Seconds left of the phase at `at`: frozen while paused, never below 0,
    // 0 in ready.
    double remaining(const QDateTime &at) const;
    double elapsed(const QDateTime &at) const { return phaseDuration - remaining(at); }

    // Ends the focus phase at `at` and starts its break there: long (three
    // times the break) every `longBreakEvery` rounds while the break is 10
    // minutes or less. Does not look at the phase.
    Transition endFocus(const QDateTime &at);
    // In a break (running or paused), turns it into `minutes` more focus from
    // `at`; in any other phase nothing changes.
    void extendFocus(int minutes, const QDateTime &at);
    // Starts a running focus phase of the plan's length at `at` in the same
    // round (the caller moves the round on).
    void startFocus(const QDateTime &at);

    // The ring's and menu card's name of a phase.
    static QString label(Phase phase);

    friend bool operator==(const FocusSession &, const FocusSession &) = default;
};
