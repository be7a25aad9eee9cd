#include "Shared/ThinkingGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

double phase(double seconds, double period)
{
    if (!std::isfinite(seconds))
        return 0;
    double value = std::fmod(seconds, period);
    if (value < 0)
        value += period;
    return value / period;
}

} // namespace

int ThinkingGeometry::rowCount(int count)
{
    return std::max(0, count);
}

double ThinkingGeometry::rowFraction(int row, const QVariantList &widths)
{
    if (widths.isEmpty())
        return defaultRowFraction;
    const qsizetype n = widths.size();
    const qsizetype index = ((row % n) + n) % n;
    bool ok = false;
    const double fraction = widths.at(index).toDouble(&ok);
    if (!ok || !std::isfinite(fraction))
        return defaultRowFraction;
    return std::clamp(fraction, 0.0, 1.0);
}

double ThinkingGeometry::rowOpacity(int row)
{
    return std::max(0.0, 1.0 - 0.18 * row);
}

double ThinkingGeometry::shimmerBand(double width)
{
    const double band = 0.45 * (std::isfinite(width) ? width : 0.0);
    return band <= 40 ? 40 : band;
}

double ThinkingGeometry::shimmerOffset(double seconds, double width)
{
    const double band = shimmerBand(width);
    const double w = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    return phase(seconds, shimmerPeriod) * (2 * band + w) - band;
}

double ThinkingGeometry::glowAngle(double seconds)
{
    return phase(seconds, glowPeriod) * 360.0;
}
