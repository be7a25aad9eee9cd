#pragma once

#include <QtGlobal>

#include <optional>

// How the answers of the desktop combine into dark or light.
namespace AppearanceRules {

// The portal's org.freedesktop.appearance color-scheme: 1 prefers dark,
// 2 prefers light, 0 (no preference), an unknown value or no answer defers to
// the lightness (0..1) of the desktop palette's window colour, when there is one.
bool isDark(std::optional<uint> portalColorScheme, std::optional<double> paletteWindowLightness);

} // namespace AppearanceRules
