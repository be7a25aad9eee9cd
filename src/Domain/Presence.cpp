#include "Domain/Presence.h"

#include "Domain/EnumTable.h"

namespace {

// The raw numbers; the enum's own order ranks the reasons.
constexpr auto keptReasonNumbers = enumNumbers<KeptReason>({ { KeptReason::Focus, 0 },
    { KeptReason::Presentation, 1 }, { KeptReason::Call, 2 }, { KeptReason::Away, 3 } });

} // namespace

std::optional<KeptReason> keptReasonFromRaw(int raw)
{
    return keptReasonNumbers.fromRaw(raw);
}

Presence PresenceRules::cappingLongCalls(
    const Presence &presence, std::optional<QDateTime> &callStart, const QDateTime &now)
{
    if (presence.busyKind() != Presence::Busy::Call) {
        callStart.reset();
        return presence;
    }
    if (!callStart)
        callStart = now;
    return callStart->secsTo(now) >= 7200 ? Presence::present() : presence;
}
