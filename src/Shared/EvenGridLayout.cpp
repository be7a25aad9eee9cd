#include "Shared/EvenGridLayout.h"

#include <algorithm>
#include <cmath>

namespace EvenGridLayout {

namespace {

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

double naturalWidth(int count, double minItemWidth, double spacing)
{
    if (count < 1)
        return 0;
    const double width = count * (finiteOrZero(minItemWidth) + finiteOrZero(spacing));
    return std::isfinite(width) && width > 0 ? width : 0;
}

Grid grid(double width, int count, double minItemWidth, double spacing)
{
    if (!std::isfinite(width) || width < 0)
        width = naturalWidth(count, minItemWidth, spacing);
    spacing = finiteOrZero(spacing);
    if (count < 1)
        return { 1, width };

    int perRow = count;
    const double step = minItemWidth + spacing;
    if (std::isfinite(step) && step > 0) {
        // Compared as floating point first: the quotient may be far beyond int.
        const double fit = std::trunc((width + spacing) / step);
        if (!(fit >= count))
            perRow = fit >= 1 ? int(fit) : 1;
    }
    const int rows = (count + perRow - 1) / perRow;
    const int columns = (count + rows - 1) / rows;
    const double itemWidth = std::max(0.0, (width - spacing * (columns - 1)) / columns);
    return { columns, std::isfinite(itemWidth) ? itemWidth : 0.0 };
}

double totalHeight(const QList<double> &rowHeights, double spacing)
{
    if (rowHeights.isEmpty())
        return 0;
    double sum = 0;
    for (double height : rowHeights)
        sum += height;
    return sum + finiteOrZero(spacing) * (rowHeights.size() - 1);
}

} // namespace EvenGridLayout
