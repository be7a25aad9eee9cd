#pragma once

#include "Domain/FocusSound.h"

#include <QMap>

// The sound player the focus sound controller drives.
class SoundPlaying
{
public:
    virtual ~SoundPlaying() = default;

    virtual float volume() const = 0;
    // Changes the output volume at once, whether or not anything plays.
    virtual void setVolume(float volume) = 0;
    // Moves the output to exactly these sounds at these levels over `fade`
    // seconds; sounds left out fade out; no sounds at all lets the player
    // go idle.
    virtual void play(const QMap<FocusSound, float> &levels, double fade) = 0;
};
