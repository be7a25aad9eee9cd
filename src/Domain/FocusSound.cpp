#include "Domain/FocusSound.h"

#include "Domain/EnumTable.h"

namespace {

constexpr auto names = enumTexts<FocusSound>({ { FocusSound::Brown, "brown" }, { FocusSound::Pink, "pink" },
    { FocusSound::White, "white" }, { FocusSound::Ocean, "ocean" }, { FocusSound::Wind, "wind" },
    { FocusSound::Rain, "rain" }, { FocusSound::Fireplace, "fireplace" }, { FocusSound::Fan, "fan" },
    { FocusSound::Ambient, "ambient" } });

} // namespace

QList<FocusSound> allFocusSounds()
{
    return names.all();
}

QString rawValue(FocusSound sound)
{
    return names.raw(sound);
}

std::optional<FocusSound> focusSoundFromRaw(const QString &raw)
{
    return names.fromRaw(raw);
}
