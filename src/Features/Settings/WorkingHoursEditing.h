#pragma once

#include "Domain/WorkingHours.h"

#include <QString>

#include <optional>

// The pure rules of editing working hours on the day bar: dragging its
// handles and moving them with the arrow keys. (The time steppers store what
// they show; see WorkingHoursPresentation.) Times are handled as minutes of
// the day (hour * 60 + minute).
namespace WorkingHoursEditing {

inline constexpr int gridMinutes = 15;
// The latest time the bar produces; 24:00 is never a time.
inline constexpr int lastGridMinute = 24 * 60 - gridMinutes;

enum class SummaryKind { InvalidSpan, NoWorkdays, Span };

struct Summary
{
    SummaryKind kind = SummaryKind::InvalidSpan;
    QString length; // only for a span
    int days = 0; // only for a span
};

int minutesOf(const TimeOfDay &time);
TimeOfDay timeOf(int minutes);

// The time under a fraction of the day, snapped to the 15-minute grid (halves
// away from zero) and kept within 00:00...23:45.
TimeOfDay timeAtFraction(double fraction);

// "45 min", "1 h", "1½ h", "8 h 15 min".
QString length(int minutes);

Summary summary(const WorkingHours &hours);

// The start asked for `requested`: kept at least 15 minutes before the end and
// within the day. No value when no start before the end exists.
std::optional<WorkingHours> movedStart(const WorkingHours &hours, const TimeOfDay &requested);
// The end asked for `requested`: kept at least 15 minutes after the start and
// within the day. No value when no end after the start exists.
std::optional<WorkingHours> movedEnd(const WorkingHours &hours, const TimeOfDay &requested);

// One arrow-key step of a handle, `delta` minutes. The step stops at the ends of
// the day rather than wrapping round midnight, and a step that could only move
// the time against its own direction (or make the hours invalid) changes
// nothing.
std::optional<WorkingHours> steppedStart(const WorkingHours &hours, int delta);
std::optional<WorkingHours> steppedEnd(const WorkingHours &hours, int delta);

} // namespace WorkingHoursEditing
