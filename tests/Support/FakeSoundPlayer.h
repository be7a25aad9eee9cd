#pragma once

#include "Services/SoundPlaying.h"

#include <QList>

// Records what the sound controller asks of the player.
class FakeSoundPlayer final : public SoundPlaying
{
public:
    struct Play
    {
        QMap<FocusSound, float> levels;
        double fade;
    };

    float volume() const override { return m_volume; }
    void setVolume(float volume) override
    {
        m_volume = volume;
        ++volumeSets;
    }
    void play(const QMap<FocusSound, float> &levels, double fade) override { plays.append({ levels, fade }); }

    QList<Play> plays;
    int volumeSets = 0;

private:
    float m_volume = 0.5f;
};
