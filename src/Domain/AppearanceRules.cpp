#include "Domain/AppearanceRules.h"

namespace AppearanceRules {

bool isDark(std::optional<uint> portalColorScheme, std::optional<double> paletteWindowLightness)
{
    if (portalColorScheme == 1u)
        return true;
    if (portalColorScheme == 2u)
        return false;
    return paletteWindowLightness && *paletteWindowLightness < 0.5;
}

} // namespace AppearanceRules
