#include "Features/Exercises/FigureKit.h"

#include "Features/Exercises/FigureLayers.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace {

QBrush gridGradient(const FigureColors &colors)
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(FigureCanvas::gridSize, FigureCanvas::gridSize));
    gradient.setColorAt(0, colors.first);
    gradient.setColorAt(1, colors.last);
    return QBrush(gradient);
}

} // namespace

FigurePen::FigurePen(QPainter &painter, const FigureColors &colors)
    : m_painter(&painter)
    , m_brush(gridGradient(colors))
    , m_cover(colors.cover)
{ }

FigurePen::FigurePen(FigureLayers &layers)
    : m_layers(&layers)
{ }

namespace {

QPen figureStroke(const QBrush &brush, double width)
{
    QPen pen(brush, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    return pen;
}

} // namespace

void FigurePen::stroke(const QPainterPath &path, double width, double opacity) const
{
    paint(path, figureStroke(m_layers ? QBrush(Qt::white) : m_brush, width), opacity, nullptr);
}

void FigurePen::fill(const QPainterPath &path, double opacity) const
{
    paint(path, Qt::NoPen, opacity, nullptr);
}

void FigurePen::fillClipped(const QPainterPath &path, const QPainterPath &clip, double opacity) const
{
    paint(path, Qt::NoPen, opacity, &clip);
}

FigurePen FigurePen::mapped(const QTransform &transform) const
{
    FigurePen pen = *this;
    pen.m_map = m_map * transform;
    return pen;
}

void FigurePen::paint(
    const QPainterPath &path, const QPen &pen, double opacity, const QPainterPath *clip) const
{
    QPainterPath shape = m_map.map(path);
    shape.setFillRule(Qt::WindingFill);
    const QPainterPath mappedClip = clip ? m_map.map(*clip) : QPainterPath();
    if (clip)
        clip = &mappedClip;
    if (m_layers) {
        m_layers->paint(shape, pen, opacity, clip);
        return;
    }
    m_painter->save();
    m_painter->setOpacity(m_painter->opacity() * opacity);
    if (clip) {
        QPainterPath inside = *clip;
        inside.setFillRule(Qt::WindingFill);
        m_painter->setClipPath(inside, Qt::IntersectClip);
    }
    if (pen.style() == Qt::NoPen)
        m_painter->fillPath(shape, m_brush);
    else
        m_painter->strokePath(shape, pen);
    m_painter->restore();
}

void FigurePen::fillCover(const QPainterPath &path) const
{
    QPainterPath shape = m_map.map(path);
    shape.setFillRule(Qt::WindingFill);
    if (m_layers) {
        m_layers->cover(shape);
        return;
    }
    QColor opaque = m_cover;
    opaque.setAlphaF(1.0f);
    m_painter->save();
    m_painter->setOpacity(1.0);
    m_painter->fillPath(shape, opaque);
    m_painter->restore();
}

FigureLayers::FigureLayers(const QRect &area, const QTransform &deviceFromGrid)
    : m_area(area)
    , m_deviceFromGrid(deviceFromGrid)
    , m_layer(area.size(), QImage::Format_ARGB32_Premultiplied)
{
    m_layer.fill(Qt::transparent);
    m_painter.begin(&m_layer);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setTransform(m_deviceFromGrid);
}

void FigureLayers::paint(const QPainterPath &path, const QPen &pen, double opacity, const QPainterPath *clip)
{
    if (!(opacity > 0))
        return;
    const auto draw = [&](QPainter &painter) {
        if (clip) {
            QPainterPath inside = *clip;
            inside.setFillRule(Qt::WindingFill);
            painter.setClipPath(inside, Qt::IntersectClip);
        }
        if (pen.style() == Qt::NoPen)
            painter.fillPath(path, Qt::white);
        else
            painter.strokePath(path, pen);
    };
    if (opacity >= 1) {
        m_painter.save();
        draw(m_painter);
        m_painter.restore();
        return;
    }
    // The whole shape at its opacity, as one piece: overlaps within it do not
    // add up.
    if (m_scratch.isNull())
        m_scratch = QImage(m_area.size(), QImage::Format_ARGB32_Premultiplied);
    m_scratch.fill(Qt::transparent);
    {
        QPainter scratch(&m_scratch);
        scratch.setRenderHint(QPainter::Antialiasing, true);
        scratch.setTransform(m_deviceFromGrid);
        draw(scratch);
    }
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setOpacity(opacity);
    m_painter.drawImage(0, 0, m_scratch);
    m_painter.restore();
}

void FigureLayers::cover(const QPainterPath &path)
{
    // Writing transparency (rather than clearing) keeps the opaque fast path.
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.fillPath(path, Qt::transparent);
    m_painter.restore();
    m_covers.append(path);
}

void FigureLayers::finish(
    QPainter &target, const QRectF &bounds, const QTransform &gridToTarget, const FigureColors &colors)
{
    QBrush gradient = gridGradient(colors);
    gradient.setTransform(m_deviceFromGrid);
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    m_painter.fillRect(m_layer.rect(), gradient);
    m_painter.end();

    if (!m_covers.isEmpty()) {
        QColor opaque = colors.cover;
        opaque.setAlphaF(1.0f);
        target.save();
        target.setClipRect(bounds.toAlignedRect(), Qt::IntersectClip);
        target.setRenderHint(QPainter::Antialiasing, true);
        target.setTransform(gridToTarget, true);
        for (const QPainterPath &path : std::as_const(m_covers))
            target.fillPath(path, opaque);
        target.restore();
    }

    const qreal ratio = target.device() ? target.device()->devicePixelRatio() : 1.0;
    m_layer.setDevicePixelRatio(ratio);
    target.save();
    target.resetTransform();
    target.drawImage(QPointF(m_area.topLeft()) / ratio, m_layer);
    target.restore();
}

namespace FigureCanvas {

Mapping mapping(const QRectF &bounds)
{
    const double k = std::max(0.0, std::min(bounds.width(), bounds.height())) / gridSize;
    return { k,
        QPointF(bounds.x() + (bounds.width() - gridSize * k) / 2,
            bounds.y() + (bounds.height() - gridSize * k) / 2) };
}

void draw(QPainter &painter, const QRectF &bounds, const FigureColors &colors,
    const std::function<void(const FigurePen &)> &draw)
{
    const Mapping m = mapping(bounds);
    if (m.scale <= 0)
        return;
    QTransform gridToTarget;
    gridToTarget.translate(m.offset.x(), m.offset.y());
    gridToTarget.scale(m.scale, m.scale);

    const QTransform toDevice = painter.deviceTransform();
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster && toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0) {
        // Nothing shows outside the canvas: the layer is the canvas's own
        // pixels, and the covering hands are clipped to it.
        const QRect area = toDevice.mapRect(bounds).toAlignedRect();
        if (area.isEmpty())
            return;
        FigureLayers layers(area, gridToTarget * toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        draw(FigurePen(layers));
        layers.finish(painter, bounds, gridToTarget, colors);
        return;
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Like any canvas, nothing shows outside the bounds it was given (hands
    // rise from below the grid).
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.setTransform(gridToTarget, true);
    draw(FigurePen(painter, colors));
    painter.restore();
}

} // namespace FigureCanvas

namespace FigureShapes {

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath line(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    return path;
}

QPainterPath continuousRoundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    const double half = std::min(rect.width(), rect.height()) / 2;
    // A continuous corner starts bending further from the corner than a
    // circular one and bends more gently; where the sides are too short for
    // that it falls back to a circular arc (a capsule).
    double reach = radius * 1.28;
    double pull = 0.30;
    if (reach > half) {
        reach = half;
        pull = 0.4477;
    }
    if (reach <= 0) {
        path.addRect(rect);
        return path;
    }
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const double c = reach * pull; // control point distance from the corner
    path.moveTo(l + reach, t);
    path.lineTo(r - reach, t);
    path.cubicTo(r - c, t, r, t + c, r, t + reach);
    path.lineTo(r, b - reach);
    path.cubicTo(r, b - c, r - c, b, r - reach, b);
    path.lineTo(l + reach, b);
    path.cubicTo(l + c, b, l, b - c, l, b - reach);
    path.lineTo(l, t + reach);
    path.cubicTo(l, t + c, l + c, t, l + reach, t);
    path.closeSubpath();
    return path;
}

} // namespace FigureShapes
