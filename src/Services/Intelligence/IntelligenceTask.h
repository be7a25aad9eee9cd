#pragma once

#include <QHashFunctions>

// The three jobs of the language model; each has instructions of its own.
enum class IntelligenceTask { Plan, Suggest, Describe };

inline size_t qHash(IntelligenceTask task, size_t seed = 0)
{
    return qHash(int(task), seed);
}
