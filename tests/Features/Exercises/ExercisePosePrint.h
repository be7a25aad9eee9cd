/*
 * Lets gtest print an ExercisePose as its step and progress.
 */
#pragma once

#include "Domain/ExerciseAnimation.h"

#include <ostream>

inline void PrintTo(const ExercisePose &pose, std::ostream *os)
{
    *os << "(step " << pose.step << ", progress " << pose.progress << ")";
}
