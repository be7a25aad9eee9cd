#pragma once

#include "Domain/FocusBlock.h"
#include "Domain/ReminderEvent.h"

#include <QList>

// Answers and focus blocks that wait to be written, in the order they came.
struct KeptWrites
{
    QList<ReminderEvent> events;
    // Blocks whose row the store holds: written whole by id, a block kept
    // after an update replacing the row its insert wrote.
    QList<FocusBlock> blocks;
    // Blocks whose insert never reached the store. Their ids were handed out
    // by the run that kept them; a later run that never saw them may have
    // given the same id to a block of its own, so they take the row of no
    // other block.
    QList<FocusBlock> newBlocks;

    bool isEmpty() const { return events.isEmpty() && blocks.isEmpty() && newBlocks.isEmpty(); }

    // Adds writes kept later in the same run: their answers after these
    // answers, and each of their blocks in place of an older copy of it.
    void append(const KeptWrites &later)
    {
        events.append(later.events);
        const auto replace = [this](const QList<FocusBlock> &from, QList<FocusBlock> &into) {
            for (const FocusBlock &block : from) {
                const auto same = [&](const FocusBlock &older) { return older.id == block.id; };
                blocks.removeIf(same);
                newBlocks.removeIf(same);
                into.append(block);
            }
        };
        replace(later.blocks, blocks);
        replace(later.newBlocks, newBlocks);
    }

    // Adds writes another run kept: ids are only unique within a run, so
    // nothing here is taken for a copy of anything there.
    void add(const KeptWrites &other)
    {
        events.append(other.events);
        blocks.append(other.blocks);
        newBlocks.append(other.newBlocks);
    }
};
