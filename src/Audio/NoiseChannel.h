#pragma once

#include "Audio/SoundRandom.h"

// Kellet's refined pink filter over white noise: its seven states and one
// step. The same operations in the same order for a float or a vector of
// floats, so that channels side by side in vector lanes yield exactly the
// samples of single channels.
template<typename T> struct PinkFilter
{
    T b0 {}, b1 {}, b2 {}, b3 {}, b4 {}, b5 {}, b6 {};

    T step(T w)
    {
        b0 = 0.99886f * b0 + 0.0555179f * w;
        b1 = 0.99332f * b1 + 0.0750759f * w;
        b2 = 0.96900f * b2 + 0.1538520f * w;
        b3 = 0.86650f * b3 + 0.3104856f * w;
        b4 = 0.55000f * b4 + 0.5329522f * w;
        b5 = -0.7616f * b5 - 0.0168980f * w;
        T sum = b6 + (b0 + b1 + b2 + b3 + b4 + b5);
        sum += 0.5362f * w;
        b6 = 0.115926f * w;
        return sum * 0.08f;
    }
};

// One channel of white, pink (Kellet's refined filter) or brown noise.
struct NoiseChannel
{
    enum class Color { White, Pink, Brown };

    Color color = Color::White;
    PinkFilter<float> pink;
    float brown = 0;

    explicit NoiseChannel(Color c = Color::White)
        : color(c)
    { }

    float next(SoundRandom &random)
    {
        switch (color) {
        case Color::White:
            return nextAs<Color::White>(random);
        case Color::Brown:
            return nextAs<Color::Brown>(random);
        case Color::Pink:
            break;
        }
        return nextAs<Color::Pink>(random);
    }

    // next() for a channel whose colour the caller knows, without the
    // per-sample choice.
    template<Color C> float nextAs(SoundRandom &random) { return shape<C>(random.nextUnitWhite()); }

private:
    template<Color C> float shape(float w)
    {
        if constexpr (C == Color::White) {
            return w * 0.3f;
        } else if constexpr (C == Color::Brown) {
            // Times the reciprocal rather than a division: the integrator's
            // state carries from frame to frame, and a division on that path
            // would hold every frame up for its full latency.
            brown = (w * 0.02f + brown) * (1.0f / 1.02f);
            return brown * 2.5f;
        } else {
            return pink.step(w);
        }
    }
};
