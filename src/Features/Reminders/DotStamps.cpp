#include "Features/Reminders/DotStamps.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int phases = 4;
constexpr double sizeSteps = 16;

// A coordinate split into its whole pixel and the quarter within it.
std::pair<int, int> placeOf(double coordinate)
{
    const long quarters = std::lround(coordinate * phases);
    const long whole = quarters >= 0 ? quarters / phases : -((-quarters + phases - 1) / phases);
    return { int(whole), int(quarters - whole * phases) };
}

} // namespace

DotStamps::Painting::Painting(DotStamps &stamps, QPainter *painter)
    : m_stamps(stamps)
    , m_painter(painter)
    , m_toDevice(painter->deviceTransform())
{
    m_stamped = m_toDevice.type() <= QTransform::TxScale && m_toDevice.m11() == m_toDevice.m22()
        && m_toDevice.m11() > 0;
    m_painter->save();
    if (m_stamped) {
        m_painter->resetTransform();
        // Left on a device of more than one pixel per point, the painter
        // still scales by its ratio: the images carry the same ratio, and so
        // land one to one.
        m_ratio = m_painter->deviceTransform().m11();
        if (!(m_ratio > 0)) {
            // Circles, in the painter's own coordinates again.
            m_stamped = false;
            m_painter->restore();
            m_painter->save();
        }
    }
}

DotStamps::Painting::~Painting()
{
    m_painter->restore();
}

void DotStamps::Painting::draw(const QPointF &center, const Dot &dot)
{
    if (!m_stamped) {
        drawCircle(m_painter, center, dot);
        return;
    }
    const double unit = m_toDevice.m11();
    m_stamps.stamp(m_painter, m_ratio, m_toDevice.map(center),
        { dot.fill, dot.edge, dot.diameter * unit, dot.edgeWidth * unit });
}

void DotStamps::drawCircle(QPainter *painter, const QPointF &center, const Dot &dot)
{
    const double diameter = dot.diameter;
    const double edgeWidth = std::min(std::max(0.0, dot.edgeWidth), diameter / 2);
    const QRectF circle(center.x() - diameter / 2, center.y() - diameter / 2, diameter, diameter);
    painter->setBrush(dot.fill);
    if (edgeWidth > 0) {
        painter->setPen(QPen(dot.edge, edgeWidth));
        painter->drawEllipse(circle.adjusted(edgeWidth / 2, edgeWidth / 2, -edgeWidth / 2, -edgeWidth / 2));
    } else {
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(circle);
    }
}

void DotStamps::stamp(QPainter *painter, double ratio, const QPointF &center, const Dot &dot)
{
    if (!(dot.diameter > 0) || !std::isfinite(center.x()) || !std::isfinite(center.y()))
        return;
    const auto [x, phaseX] = placeOf(center.x());
    const auto [y, phaseY] = placeOf(center.y());
    const Key key { dot.fill.rgba(), dot.edge.rgba(), int(std::lround(dot.diameter * sizeSteps)),
        int(std::lround(std::max(0.0, dot.edgeWidth) * sizeSteps)), phaseX, phaseY,
        int(std::lround(ratio * sizeSteps)) };
    auto found = m_images.constFind(key);
    if (found == m_images.constEnd()) {
        if (m_images.size() >= capacity)
            m_images.clear();
        found = m_images.insert(key, make(key));
    }
    // The image's centre is the corner of the dot's whole pixel.
    const int half = found->width() / 2;
    painter->drawImage(QPointF(x - half, y - half) / ratio, *found);
}

QImage DotStamps::make(const Key &key)
{
    const double diameter = key.diameter / sizeSteps;
    // Room for the circle whichever quarter its centre takes, and a pixel of
    // antialiasing either side.
    const int half = int(std::ceil(diameter / 2)) + 2;
    QImage image(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawCircle(&painter, QPointF(half + double(key.phaseX) / phases, half + double(key.phaseY) / phases),
            { QColor::fromRgba(key.fill), QColor::fromRgba(key.edge), diameter, key.edgeWidth / sizeSteps });
    }
    image.setDevicePixelRatio(key.ratio / sizeSteps);
    return image;
}
