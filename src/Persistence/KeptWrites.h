#pragma once

#include "Domain/FocusBlock.h"
#include "Domain/ReminderEvent.h"

#include <QList>

// Answers and focus blocks that wait to be written, in the order they came.
struct KeptWrites
{
    QList<ReminderEvent> events;
    // Written whole by id: a block kept after an update replaces the row its
    // insert wrote.
    QList<FocusBlock> blocks;

    bool isEmpty() const { return events.isEmpty() && blocks.isEmpty(); }

    // Adds writes kept after these: their answers after these answers, and
    // each of their blocks in place of an older copy of it.
    void append(const KeptWrites &later)
    {
        events.append(later.events);
        for (const FocusBlock &block : later.blocks) {
            blocks.removeIf([&](const FocusBlock &older) { return older.id == block.id; });
            blocks.append(block);
        }
    }
};
