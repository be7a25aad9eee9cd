#pragma once

// sin(2π·x) for |x| <= 0.25 turns: Taylor-derived coefficients trimmed to
// minimax over the quarter wave. Plain arithmetic, so that a loop of them
// runs four at a time; also for a vector of floats, lane by lane the same.
template<typename T> inline T sineOfQuarterTurns(T x)
{
    const T x2 = x * x;
    return x
        * (6.2831853f
            + x2
                * (-41.341702f
                    + x2 * (81.605249f + x2 * (-76.705859f + x2 * (42.058694f - x2 * 15.094642f)))));
}

// sin(2π·turns) for any finite `turns`, by an odd polynomial on the
// quarter wave (error below 2e-6, far under what a 16- or 24-bit output
// resolves). The synthesisers take a few sines per frame; the library's
// sinf costs several times more and would dominate the render budget.
inline float sineOfTurns(float turns)
{
    // Reduce to [-0.5, 0.5) turns, then fold onto [-0.25, 0.25].
    float x = turns - float(int(turns + (turns >= 0 ? 0.5f : -0.5f)));
    if (x > 0.25f)
        x = 0.5f - x;
    else if (x < -0.25f)
        x = -0.5f - x;
    return sineOfQuarterTurns(x);
}
