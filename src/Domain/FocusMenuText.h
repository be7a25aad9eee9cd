#pragma once

#include "Domain/FocusSession.h"

#include <QDateTime>
#include <QString>

// The one-line status of a session: "Focus: 25 min left", "Paused: 2 min
// left", "Ready for round 4".
namespace FocusMenuText {

QString of(const FocusSession &session, const QDateTime &at);

} // namespace FocusMenuText
