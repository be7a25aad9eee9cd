#pragma once

#include "Persistence/AppSettings.h"

// Sets the working hours to `start` and `end` through a change of both: the
// time steppers write a time in the locale of its last change, so both then
// show in the locale now set.
inline void setBothWorkingHours(AppSettings &settings, TimeOfDay start, TimeOfDay end)
{
    WorkingHours hours = WorkingHours::standard();
    hours.start = { 0, 1 };
    hours.end = { 0, 1 };
    settings.setWorkingHours(hours);
    hours.start = start;
    hours.end = end;
    settings.setWorkingHours(hours);
}
