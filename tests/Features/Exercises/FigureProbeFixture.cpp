/*
 * Implements FigureProbe. Both factories paint onto a transparent 480 × 480 image, 48 grid units
 * at ten pixels each, with colours whose cover is the probe's pure blue. Each predicate then
 * classifies the single pixel that at() picks for a grid point.
 */
#include "FigureProbe.h"

#include "Features/Exercises/ExerciseDrawing.h"

#include <QPainter>

namespace {

FigureColors probeColors()
{
    FigureColors colors;
    // Only the cover colour is set, so coverAt can tell hands' covers from gradient strokes; all
    // other colours keep their defaults.
    colors.cover = FigureProbe::cover;
    return colors;
}

QImage blank()
{
    QImage image(48 * FigureProbe::scale, 48 * FigureProbe::scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

FigureProbe FigureProbe::drawing(ExerciseAnimation animation, const ExercisePose &pose)
{
    FigureProbe probe;
    probe.m_image = blank();
    QPainter painter(&probe.m_image);
    ExerciseDrawing::draw(painter, probe.m_image.rect(), animation, pose, probeColors());
    return probe;
}

FigureProbe FigureProbe::drawer(const std::function<void(const FigurePen &)> &draw)
{
    FigureProbe probe;
    probe.m_image = blank();
    QPainter painter(&probe.m_image);
    FigureCanvas::draw(painter, probe.m_image.rect(), probeColors(), draw);
    return probe;
}

QColor FigureProbe::at(double gridX, double gridY) const
{
    // A grid point becomes a pixel by multiplying by 10 and truncating, clamped to the image. Grid
    // 48 reads pixel 479, and a negative coordinate reads pixel 0.
    const int x = qBound(0, int(gridX * scale), m_image.width() - 1);
    const int y = qBound(0, int(gridY * scale), m_image.height() - 1);
    return m_image.pixelColor(x, y);
}

bool FigureProbe::inkAt(double gridX, double gridY) const
{
    const QColor c = at(gridX, gridY);
    // The cover colour fails both the green and the blue test, so covered points never count as
    // ink.
    return c.alpha() > 200 && c.green() > 150 && c.blue() < 220;
}

bool FigureProbe::faintAt(double gridX, double gridY) const
{
    const int alpha = at(gridX, gridY).alpha();
    // Faint (20 to 160) lies between empty (below 8) and ink (above 200). A half-blended edge
    // pixel can therefore fail all three checks rather than pass the wrong one.
    return alpha >= 20 && alpha <= 160;
}

bool FigureProbe::emptyAt(double gridX, double gridY) const
{
    return at(gridX, gridY).alpha() < 8;
}

bool FigureProbe::coverAt(double gridX, double gridY) const
{
    // Requires an exact match, so a cover blended with anything at its edge does not count.
    return at(gridX, gridY) == cover;
}

bool FigureProbe::isBlank() const
{
    for (int y = 0; y < m_image.height(); ++y) {
        // Reads each scan line as QRgb, which matches the Format_ARGB32 image that blank() makes.
        // It returns false at the first pixel with any alpha.
        const QRgb *line = reinterpret_cast<const QRgb *>(m_image.constScanLine(y));
        for (int x = 0; x < m_image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
    }
    return true;
}
