#pragma once

#include <QHashFunctions>
#include <QtGlobal>

// Names a frame the reminders grid reports to its screen: one reminder's card
// or the New Reminder tile. The screen keeps the frames as the rectangles the
// editor grows out of.
struct CardFrameKey
{
    enum class Kind { Reminder, NewTile };

    Kind kind = Kind::NewTile;
    // The reminder's id; 0 for the tile.
    qint64 reminderId = 0;

    static CardFrameKey reminder(qint64 id) { return { Kind::Reminder, id }; }
    static CardFrameKey newTile() { return { Kind::NewTile, 0 }; }

    friend bool operator==(const CardFrameKey &, const CardFrameKey &) = default;
};

inline size_t qHash(const CardFrameKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, int(key.kind), key.reminderId);
}
