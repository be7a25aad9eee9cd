#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <functional>

class QPainter;

// The two colours of the figures' gradient, which runs fixed from grid point
// (0, 0) to (48, 48), and the opaque colour a hand drawn in front uses to hide
// what lies under it. The defaults are the alerts' accent pair on black; hosts
// pass the palette's colours instead.
struct FigureColors
{
    QColor first = QColor::fromRgbF(0.52f, 0.97f, 0.74f);
    QColor last = QColor::fromRgbF(0.24f, 0.80f, 0.62f);
    QColor cover = Qt::black;
    friend bool operator==(const FigureColors &, const FigureColors &) = default;
};

class FigureLayers;

// The one pen every figure drawer uses, in units of the 48 by 48 grid, y
// growing downwards. Every stroke and fill shares one gradient fixed to the
// grid, so a pen may gather the shapes' coverage in a layer and colour it once
// at the end (see FigureCanvas::draw); drawing straight through a painter
// gives the same picture, more slowly.
class FigurePen
{
public:
    // Draws straight through `painter`, already mapped to grid units.
    FigurePen(QPainter &painter, const FigureColors &colors);
    // Gathers coverage in `layers`.
    explicit FigurePen(FigureLayers &layers);

    void stroke(const QPainterPath &path, double width, double opacity = 1.0) const;
    void fill(const QPainterPath &path, double opacity = 1.0) const;
    // Fills `path` through the inside of `clip` only, so that for example a
    // pupil never shows outside its eye.
    void fillClipped(const QPainterPath &path, const QPainterPath &clip, double opacity = 1.0) const;
    // Opaque cover colour (black unless the host says otherwise), whatever
    // lies beneath, the host's background included: hides what a hand drawn
    // in front covers.
    void fillCover(const QPainterPath &path) const;
    // The same pen placing every path through `transform` first; line widths
    // stay as given.
    FigurePen mapped(const QTransform &transform) const;

private:
    void paint(const QPainterPath &path, const QPen &pen, double opacity, const QPainterPath *clip) const;

    QPainter *m_painter = nullptr;
    FigureLayers *m_layers = nullptr;
    QBrush m_brush;
    QColor m_cover;
    QTransform m_map;
};

// Maps the 48-unit grid onto a rectangle: the largest square that fits,
// centred, with line widths scaling along.
namespace FigureCanvas {

constexpr double gridSize = 48.0;

// Scale and offset of the grid inside `bounds`.
struct Mapping
{
    double scale = 1;
    QPointF offset;
};
Mapping mapping(const QRectF &bounds);

// Saves the painter, clips it to `bounds`, maps the grid onto them, calls
// `draw` with a pen on it and restores the painter.
void draw(QPainter &painter, const QRectF &bounds, const FigureColors &colors,
    const std::function<void(const FigurePen &)> &draw);

} // namespace FigureCanvas

// The easing every drawer shares.
namespace FigureMath {

constexpr double pi = 3.14159265358979323846;

inline double clamp01(double x)
{
    return x < 0 ? 0 : (x < 1 ? x : 1);
}

// Smoothstep of the clamped value: 0 at 0, 1 at 1, flat at both ends.
inline double ease(double x)
{
    const double c = clamp01(x);
    return c * c * (3 - 2 * c);
}

} // namespace FigureMath

// Small path builders in grid units shared by the drawers.
namespace FigureShapes {

QPainterPath circle(QPointF centre, double radius);
QPainterPath line(std::initializer_list<QPointF> points);
// A rounded rectangle with the smooth, continuous corners of the figures'
// style (the corner curve eases into the straight edge).
QPainterPath continuousRoundedRect(const QRectF &rect, double radius);

} // namespace FigureShapes
