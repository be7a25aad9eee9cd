#pragma once

#include <functional>
#include <optional>

// Seconds since the last input event of any kind in this session.
class IdleTime
{
public:
    virtual ~IdleTime() = default;
    // None when no source in this session can tell.
    virtual std::optional<double> secondsSinceLastInput() = 0;

    // Calls `back` once, later, from the event loop, when input brings the
    // idle time below `seconds` (at once when it is below already), so that
    // waiting for the user's return needs no timer. Also calls it when the
    // watch cannot be kept any more (the source went away), for the caller
    // to look again. False when this session's source cannot tell of input
    // as it comes: the caller reads the idle time on a rhythm instead.
    // Replaces the watch before.
    virtual bool watchForInput(double seconds, std::function<void()> back) = 0;
    // Ends the watch: `back` is not called after this.
    virtual void stopWatching() = 0;
};
