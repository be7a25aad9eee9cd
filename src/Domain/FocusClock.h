#pragma once

#include <QString>

// Clock texts of a countdown: "25:00", "0:01", "1:30:00".
namespace FocusClock {

// Whole seconds rounded up, never below 0: minutes and seconds under an hour,
// else hours (never wrapping), minutes and seconds. A value that is not a
// number reads as 0; one too large to count is held at a huge number of hours.
QString text(double seconds);

} // namespace FocusClock
