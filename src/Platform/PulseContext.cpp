#include "Platform/PulseContext.h"

#include <pulse/proplist.h>
#include <pulse/subscribe.h>

namespace PulseContext {

pa_context *make(pa_threaded_mainloop *loop)
{
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Zorvik");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "zorvik");
    pa_context *context
        = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Zorvik", properties);
    pa_proplist_free(properties);
    return context;
}

void release(pa_context *&context)
{
    if (!context)
        return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

} // namespace PulseContext
