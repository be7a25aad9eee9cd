#pragma once

#include "Domain/FocusBlock.h"

#include <QList>
#include <QLocale>
#include <QString>

// The Focus screen's one line on today's focus blocks. Only ended blocks
// count: a running focus phase shows up once its block closes.
struct FocusDaySummary
{
    int finishedBlocks = 0; // ended blocks that ran to their end
    qint64 focusedSeconds = 0; // over every ended block, finished or not

    static FocusDaySummary of(const QList<FocusBlock> &blocks);

    // "No focus blocks yet today" until something counts; otherwise
    // "2 focus blocks · 1h 5m today", the duration in hours and minutes in the
    // locale's short unit names.
    QString text(const QLocale &locale = QLocale()) const;

    friend bool operator==(const FocusDaySummary &, const FocusDaySummary &) = default;
};
