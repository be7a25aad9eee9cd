#pragma once

#include "Domain/FocusPlan.h"
#include "Domain/FocusSession.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the Focus ring shows at a date: its three lines, the colour role of the
// label and arc, and the share of the phase still to run (0 to 1).
struct FocusRingFace
{
    enum class Tint {
        IdleAccent, // the accent at half opacity: no session
        Accent, // a running focus phase
        Sky, // a running break, and ready
        Paused, // secondary, in any paused phase
    };

    QString label;
    QString time;
    QString subtitle;
    double progress = 1;
    Tint tint = Tint::IdleAccent;

    // With no session the plan's lengths; otherwise the session at `at`.
    static FocusRingFace of(
        const std::optional<FocusSession> &session, const FocusPlan &plan, const QDateTime &at);

    friend bool operator==(const FocusRingFace &, const FocusRingFace &) = default;
};
