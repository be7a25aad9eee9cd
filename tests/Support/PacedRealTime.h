#pragma once

#include <chrono>

// Real time at another pace for the whole program: the wall clock and the
// monotonic clock, as the program and its libraries ask the C library for
// them (what QDateTime, QElapsedTimer and the event loop's timers count on),
// pass `pace` times as fast as the machine's from the call on, and the wall
// clock reads `shift` later (earlier when negative). What the program shows
// must not change with either when it runs on clocks of its own; anything
// that still reads real time shows the difference.
//
// The clock the kernel's timers count on while the machine sleeps keeps the
// machine's pace: a timer armed on it would fire at the wrong moment.
namespace PacedRealTime {

void set(double pace, std::chrono::milliseconds shift);

} // namespace PacedRealTime
