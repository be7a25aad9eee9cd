#include "Services/FocusSoundRules.h"

namespace FocusSoundRules {

QMap<FocusSound, float> wanted(const Input &input)
{
    if (input.isAwayFromComputer || input.isBusy)
        return {};
    if (!input.phase) {
        if (input.preview == Row::Focus)
            return input.focusMix.audible();
        if (input.preview == Row::Breaks)
            return input.breakMix.audible();
        return {};
    }
    if (input.isPaused || input.isMuted)
        return {};
    switch (*input.phase) {
    case Phase::Focus:
        return input.focusMix.audible();
    case Phase::ShortBreak:
    case Phase::LongBreak:
        return input.breakMix.audible();
    case Phase::Ready:
        break;
    }
    return {};
}

std::optional<Control> liveControl(const Input &input)
{
    if (!input.phase || *input.phase == Phase::Ready)
        return std::nullopt;
    const SoundMix &mix = *input.phase == Phase::Focus ? input.focusMix : input.breakMix;
    if (mix.audible().isEmpty())
        return std::nullopt;
    return input.isMuted ? Control::Unmute : Control::Mute;
}

} // namespace FocusSoundRules
