#pragma once

#include "Domain/FocusSound.h"
#include "Domain/SoundMix.h"

#include <QMap>

#include <optional>

// Which ambient sounds play at a moment, as a pure rule.
namespace FocusSoundRules {

// Which of the two mixes.
enum class Row { Focus, Breaks };

// The phases of a Focus session, as far as sound cares.
enum class Phase { Focus, ShortBreak, LongBreak, Ready };

// What the sound needs of the Focus timer's current session.
struct SessionState
{
    Phase phase = Phase::Focus;
    bool isPaused = false;

    friend bool operator==(const SessionState &, const SessionState &) = default;
};

// The mute button offered on the focus pill.
enum class Control { Mute, Unmute };

struct Input
{
    std::optional<Phase> phase;
    bool isPaused = false;
    SoundMix focusMix;
    SoundMix breakMix;
    bool isMuted = false;
    bool isAwayFromComputer = false;
    bool isBusy = false;
    std::optional<Row> preview;

    friend bool operator==(const Input &, const Input &) = default;
};

QMap<FocusSound, float> wanted(const Input &input);

// The mute or unmute button while a phase with an audible mix runs.
std::optional<Control> liveControl(const Input &input);

} // namespace FocusSoundRules
