/*
 * Works out bead size, spacing and beads per row from the strip's width and count; the setters
 * emit changed only on a real change.
 */
#include "Features/Reminders/TodayBeadsLayout.h"

#include <algorithm>
#include <cmath>

double TodayBeadsLayout::diameterFor(double width, int count)
{
    // A full bead with its spacing takes 10 points, and the last needs no gap after it, hence the
    // 3: width 97 holds 10.
    const int fullPerRow = int(std::floor((width + 3) / 10));
    if (count <= 2 * fullPerRow)
        return fullDiameter;
    // Past two full rows, half the beads share 70% of the width: 30 beads in 100 points are about
    // 4.67 each.
    return std::max(0.7 * width / std::ceil(count / 2.0), 2.0);
}

int TodayBeadsLayout::perRowFor(double width, int count)
{
    const double diameter = diameterFor(width, count);
    const double spacing = spacingFor(diameter);
    // A hair of slack so a width that holds k beads exactly is not lost to
    // rounding.
    return std::max(int(std::floor((width + spacing) / (diameter + spacing) + 1e-9)), 1);
}

void TodayBeadsLayout::setWidth(double width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    emit changed();
}

void TodayBeadsLayout::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    emit changed();
}
