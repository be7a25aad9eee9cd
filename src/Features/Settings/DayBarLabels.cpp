/*
 * Computes the left edges of the day bar's two time labels and exposes them to QML. place() is a
 * pure function: it sanitises its inputs, centres each label on its handle, splits any overlap
 * plus the gap evenly between the two, then clamps the pair to the bar's left edge and then its
 * right edge. Every setter goes through set(), which stores the value, emits inputChanged,
 * recomputes, and emits placed only when an edge moved.
 */
#include "Features/Settings/DayBarLabels.h"

#include <algorithm>
#include <cmath>

namespace {

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}

struct Label
{
    double centre;
    double width;
    double left;
};

} // namespace

DayBarLabels::Lefts DayBarLabels::place(
    double barWidth, double startCentre, double startWidth, double endCentre, double endWidth)
{
    barWidth = std::max(0.0, finiteOrZero(barWidth));
    Label start { finiteOrZero(startCentre), std::max(0.0, finiteOrZero(startWidth)), 0 };
    Label end { finiteOrZero(endCentre), std::max(0.0, finiteOrZero(endWidth)), 0 };
    // At one time the start's label goes first, as the hours read.
    const bool startFirst = start.centre <= end.centre;
    Label &first = startFirst ? start : end;
    Label &second = startFirst ? end : start;

    first.left = first.centre - first.width / 2;
    second.left = second.centre - second.width / 2;
    // For example, with centres 100 and 110 and widths 40, the lefts are 80 and 90. The overlap is
    // 80+40+8-90 = 38, so each label moves 19, to 61 and 109, leaving exactly gap between them.
    const double overlap = first.left + first.width + gap - second.left;
    if (overlap > 0) {
        first.left -= overlap / 2;
        second.left += overlap / 2;
    }
    if (first.left < 0) {
        first.left = 0;
        second.left = std::max(second.left, first.width + gap);
    }
    // The right clamp runs after the left one, so it has the last word. The final check below
    // handles a bar too narrow for both labels.
    if (second.left + second.width > barWidth) {
        second.left = barWidth - second.width;
        first.left = std::min(first.left, second.left - gap - first.width);
    }
    if (first.left < 0) {
        // The bar holds no two labels side by side.
        first.left = 0;
        second.left = std::max(0.0, second.left);
    }
    return { start.left, end.left };
}

void DayBarLabels::set(double &field, double value)
{
    if (field == value)
        return;
    field = value;
    emit inputChanged();
    const Lefts lefts = place(m_barWidth, m_startCentre, m_startWidth, m_endCentre, m_endWidth);
    if (lefts == m_lefts)
        return;
    m_lefts = lefts;
    emit placed();
}

void DayBarLabels::setBarWidth(double width)
{
    set(m_barWidth, width);
}

void DayBarLabels::setStartCentre(double centre)
{
    set(m_startCentre, centre);
}

void DayBarLabels::setEndCentre(double centre)
{
    set(m_endCentre, centre);
}

void DayBarLabels::setStartWidth(double width)
{
    set(m_startWidth, width);
}

void DayBarLabels::setEndWidth(double width)
{
    set(m_endWidth, width);
}
