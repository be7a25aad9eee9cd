#pragma once

#include <QDateTime>

class Calendar;

// The pause lengths the tray panel offers, in menu order.
enum class PauseOption { Minutes30, Hour1, Hours2, UntilTomorrow };

// When a pause begun at `start` ends. The fixed lengths are absolute seconds;
// "until tomorrow" ends at the next midnight of the calendar.
QDateTime pauseEnd(PauseOption option, const QDateTime &start, const Calendar &calendar);
