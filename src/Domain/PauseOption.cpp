#include "Domain/PauseOption.h"

#include "Domain/Calendar.h"

QDateTime pauseEnd(PauseOption option, const QDateTime &start, const Calendar &calendar)
{
    switch (option) {
    case PauseOption::Minutes30:
        return start.addSecs(1800);
    case PauseOption::Hour1:
        return start.addSecs(3600);
    case PauseOption::Hours2:
        return start.addSecs(7200);
    case PauseOption::UntilTomorrow:
        return calendar.nextDayStart(calendar.startOfDay(start));
    }
    return start;
}
