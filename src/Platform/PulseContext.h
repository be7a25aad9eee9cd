#pragma once

#include <pulse/context.h>
#include <pulse/thread-mainloop.h>

// The sound server connections Zorvik holds: one for playing, one for
// watching who records. Both name the application alike and let go alike.
namespace PulseContext {

// A context on `loop` that names Zorvik to the server; null when the
// library can't make one.
pa_context *make(pa_threaded_mainloop *loop);

// Drops `context` (when not null) without any of its callbacks running
// again, and sets it to null. Call with the loop locked.
void release(pa_context *&context);

} // namespace PulseContext
