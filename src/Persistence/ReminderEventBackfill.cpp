#include "Persistence/ReminderEventBackfill.h"

#include "Persistence/ModelContext.h"

namespace ReminderEventBackfill {

void run(ModelContext &context)
{
    // A launch with nothing to fill in writes nothing.
    EventQuery query;
    query.onlyWithoutTitle = true;
    query.order = EventQuery::Order::None;
    query.limit = 1;
    if (context.fetchEvents(query).isEmpty())
        return;
    // One statement for every event: a thousand single-row look-ups and
    // updates would cost a launch tens of milliseconds.
    if (context.fillEmptyCopies())
        context.save(); // a failed save is rolled back; the next launch tries again
    else
        context.rollback();
}

} // namespace ReminderEventBackfill
