#include "Domain/SystemActivity.h"

void SystemActivity::update(bool &flag, bool on)
{
    const bool wasAway = isAway();
    flag = on;
    const bool nowAway = isAway();
    // Copies: a callback may replace itself.
    if (!wasAway && nowAway) {
        auto callback = onAway;
        callback();
    } else if (wasAway && !nowAway) {
        auto callback = onReturn;
        callback();
    }
}
