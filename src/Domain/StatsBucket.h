#pragma once

#include "Domain/StatsTally.h"

#include <QDateTime>

// One bar of the charts: an hour or a calendar day, start included, end
// excluded.
struct StatsBucket
{
    QDateTime start;
    QDateTime end;
    StatsTally tally;
    qint64 focusSeconds = 0;

    friend bool operator==(const StatsBucket &, const StatsBucket &) = default;
};
