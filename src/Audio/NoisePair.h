#pragma once

#include "Audio/NoiseChannel.h"
#include "Audio/SoundRandom.h"

// The two channels of a stereo noise side by side. Pink's seven filter
// states hold the left channel's value in their first lane and the right's
// in their second, so that each step of the filter is one vector operation
// for both channels. Every lane does the same operations in the same order
// as NoiseChannel, so the pair yields exactly the samples of two
// NoiseChannels of its colour.
struct NoisePair
{
    using Color = NoiseChannel::Color;
    // Four floats worked on at once; the last two lanes stay unused.
    using Lanes = float __attribute__((vector_size(16)));

    Color color = Color::White;
    // Pink's filter, the left channel in the first lane, the right in the
    // second.
    PinkFilter<Lanes> pinkFilter;
    // Brown's integrators, one operation each, which packing two floats
    // into a vector and out again would only add to.
    float brownLeft = 0;
    float brownRight = 0;

    explicit NoisePair(Color c = Color::White)
        : color(c)
    { }

    // The next sample of each channel: the left draws first, then the
    // right, as the left and then the right channel's next() would.
    template<Color C, typename Random> void next(Random &random, float &left, float &right)
    {
        const float whiteLeft = random.nextUnitWhite();
        const float whiteRight = random.nextUnitWhite();
        shape<C>(whiteLeft, whiteRight, left, right);
    }

    // The same from white samples already drawn, for a source whose draws
    // for other things come between the two channels'.
    template<Color C> void shape(float whiteLeft, float whiteRight, float &left, float &right)
    {
        if constexpr (C == Color::White) {
            left = whiteLeft * 0.3f;
            right = whiteRight * 0.3f;
        } else if constexpr (C == Color::Brown) {
            brownLeft = (whiteLeft * 0.02f + brownLeft) * (1.0f / 1.02f);
            brownRight = (whiteRight * 0.02f + brownRight) * (1.0f / 1.02f);
            left = brownLeft * 2.5f;
            right = brownRight * 2.5f;
        } else {
            const Lanes sum = pink(whiteLeft, whiteRight);
            left = sum[0];
            right = sum[1];
        }
    }

    // Pink's two samples still side by side, left in the first lane and
    // right in the second, for a source that filters them further as a
    // pair.
    Lanes pink(float whiteLeft, float whiteRight)
    {
        return pinkFilter.step(Lanes { whiteLeft, whiteRight, 0.0f, 0.0f });
    }
};
