#pragma once

#include <QList>

#include <optional>

// The five steps of the welcome flow, in the order they are walked through.
// The raw values are the steps' positions.
enum class WelcomeStep { Intro = 0, WorkingHours = 1, Starters = 2, Alerts = 3, Ready = 4 };

namespace WelcomeSteps {

inline constexpr int count = 5;

inline QList<WelcomeStep> all()
{
    return { WelcomeStep::Intro, WelcomeStep::WorkingHours, WelcomeStep::Starters, WelcomeStep::Alerts,
        WelcomeStep::Ready };
}

// No step for a value outside 0...4.
inline std::optional<WelcomeStep> fromRaw(int raw)
{
    if (raw < 0 || raw >= count)
        return std::nullopt;
    return static_cast<WelcomeStep>(raw);
}

inline int rawValue(WelcomeStep step)
{
    return static_cast<int>(step);
}

} // namespace WelcomeSteps
