#include "Shared/CardShadow.h"

#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The shadow's node: nine patches sharing one texture, or under the software
// renderer one image of the whole shadow. The texture goes with the node.
class ShadowNode : public QSGNode
{
public:
    ~ShadowNode() override
    {
        while (QSGNode *child = firstChild()) {
            removeChildNode(child);
            delete child;
        }
        delete texture;
    }

    QSGTexture *texture = nullptr;
    CardShadow::Patches patches;
    std::tuple<double, double, QRgb, double> look;
    // The whole shadow's size in device pixels and whether its middle is
    // left out, for the software renderer's single image.
    bool drawsWhole = false;
    QSize wholeSize;
    bool wholeHollow = false;
};

// One pass of a Gaussian along the rows (`rows`) or the columns of the
// square `from`, `size` pixels a side, into `to`.
void blurPass(const std::vector<float> &from, std::vector<float> &to, int size, bool rows,
    const std::vector<float> &kernel)
{
    const int reach = int(kernel.size() / 2);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int sx = rows ? x + k : x;
                const int sy = rows ? y : y + k;
                if (sx < 0 || sy < 0 || sx >= size || sy >= size)
                    continue;
                sum += kernel[k + reach] * from[sy * size + sx];
            }
            to[y * size + x] = sum;
        }
    }
}

// Many cards share a look (a screenful has one or two): each look's image is
// made once.
QMutex cacheLock;
std::vector<std::pair<std::tuple<double, double, QRgb, double>, CardShadow::Patches>> cache;

CardShadow::Patches cachedPatches(double cornerRadius, double blur, const QColor &color, double dpr)
{
    const auto look = std::make_tuple(cornerRadius, blur, color.rgba(), dpr);
    QMutexLocker locker(&cacheLock);
    for (const auto &[key, patches] : cache) {
        if (key == look)
            return patches;
    }
    CardShadow::Patches patches = CardShadow::render(cornerRadius, blur, color, dpr);
    // A hover look animates through many blurs: only the latest few stay.
    if (cache.size() >= 8)
        cache.erase(cache.begin());
    cache.emplace_back(look, patches);
    return patches;
}

// The largest whole shadow, in device pixels (a megabyte): a taller card
// stretches its patches at each frame rather than hold a large image.
constexpr qint64 largestWhole = 512 * 512;

// A grid's cards share their size as well as their look: each whole
// shadow is made once.
struct WholeKey
{
    std::tuple<double, double, QRgb, double> look;
    QSize size;
    bool hollow;
    bool operator==(const WholeKey &) const = default;
};
std::vector<std::pair<WholeKey, QImage>> wholeCache;

QImage cachedWhole(const CardShadow::Patches &patches, const WholeKey &key)
{
    QMutexLocker locker(&cacheLock);
    for (const auto &[cachedKey, image] : wholeCache) {
        if (cachedKey == key)
            return image;
    }
    QImage image = CardShadow::spread(patches, key.size, key.hollow);
    // Images no shadow shows any longer go (a window being resized passes
    // through many sizes), and only the latest few of the rest stay.
    std::erase_if(wholeCache, [](const auto &entry) { return entry.second.isDetached(); });
    if (wholeCache.size() >= 16)
        wholeCache.erase(wholeCache.begin());
    wholeCache.emplace_back(key, image);
    return image;
}

} // namespace

CardShadow::Patches CardShadow::render(double cornerRadius, double blur, const QColor &color, double dpr)
{
    dpr = dpr > 0 ? dpr : 1;
    blur = std::isfinite(blur) ? std::max(0.0, blur) : 0.0;
    cornerRadius = std::isfinite(cornerRadius) ? std::max(0.0, cornerRadius) : 0.0;
    // As a Gaussian blur of `blur` pixels' reach draws it: samples a pixel
    // apart up to the reach, with the deviation growing with the reach.
    const int margin = int(std::ceil(blur * dpr));
    const double deviation = (blur + 1.0) / 3.3333 * dpr;
    Patches patches;
    patches.margin = margin;
    // The corner's arc and the blur's reach either side of the box's edge.
    patches.corner = 2 * margin + int(std::ceil(cornerRadius * dpr));
    const int size = 2 * patches.corner + 1;

    QImage box(size, size, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    {
        QPainter painter(&box);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QRectF inner(margin, margin, size - 2 * margin, size - 2 * margin);
        painter.drawRoundedRect(inner, cornerRadius * dpr, cornerRadius * dpr);
    }
    std::vector<float> alpha(std::size_t(size) * size);
    for (int y = 0; y < size; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(box.constScanLine(y));
        for (int x = 0; x < size; ++x)
            alpha[y * size + x] = qAlpha(line[x]) / 255.0f;
    }
    if (margin > 0) {
        std::vector<float> kernel(2 * margin + 1);
        float total = 0;
        for (int k = -margin; k <= margin; ++k) {
            kernel[k + margin] = float(std::exp(-(k * k) / (2 * deviation * deviation)));
            total += kernel[k + margin];
        }
        for (float &weight : kernel)
            weight /= total;
        std::vector<float> across(alpha.size());
        blurPass(alpha, across, size, true, kernel);
        blurPass(across, alpha, size, false, kernel);
    }

    patches.image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(patches.image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const float a = std::clamp(alpha[y * size + x], 0.0f, 1.0f) * float(color.alphaF());
            line[x] = qRgba(qRound(color.red() * a), qRound(color.green() * a), qRound(color.blue() * a),
                qRound(255 * a));
        }
    }
    return patches;
}

QImage CardShadow::spread(const Patches &patches, QSize size, bool hollow)
{
    QImage whole(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    const int side = patches.image.width();
    if (side <= 0 || patches.image.format() != QImage::Format_ARGB32_Premultiplied)
        return whole;
    const int width = whole.width();
    const int height = whole.height();
    // A box smaller than two corners takes half the room for each.
    const int corner = std::min({ patches.corner, width / 2, height / 2 });
    // The patch pixel each whole pixel copies: corners as they are, the
    // middle row or column along the edges. Copied by hand: Qt would hand a
    // stretch this tall to its thread pool.
    const auto sourceOf = [&](int at, int length) {
        if (at < corner)
            return at;
        if (at >= length - corner)
            return side - (length - at);
        return patches.corner;
    };
    for (int y = 0; y < height; ++y) {
        const int sourceY = sourceOf(y, height);
        const auto *from = reinterpret_cast<const QRgb *>(patches.image.constScanLine(sourceY));
        auto *to = reinterpret_cast<QRgb *>(whole.scanLine(y));
        const bool middleRow = y >= corner && y < height - corner;
        for (int x = 0; x < width; ++x) {
            const bool middleColumn = x >= corner && x < width - corner;
            if (hollow && middleRow && middleColumn)
                continue;
            to[x] = from[sourceOf(x, width)];
        }
    }
    return whole;
}

CardShadow::CardShadow(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

template<typename T> void CardShadow::assign(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
    update();
}

void CardShadow::setCornerRadius(double radius)
{
    assign(m_cornerRadius, std::isfinite(radius) ? std::max(0.0, radius) : 0.0);
}

void CardShadow::setBlur(double blur)
{
    assign(m_blur, std::isfinite(blur) ? std::max(0.0, blur) : 0.0);
}

void CardShadow::setVerticalOffset(double offset)
{
    assign(m_verticalOffset, std::isfinite(offset) ? offset : 0.0);
}

void CardShadow::setColor(const QColor &color)
{
    assign(m_color, color);
}

void CardShadow::setHollow(bool hollow)
{
    assign(m_hollow, hollow);
}

QSGNode *CardShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<ShadowNode *>(old);
    if (width() <= 0 || height() <= 0 || m_color.alpha() == 0 || !window()) {
        delete node;
        return nullptr;
    }
    const double dpr = window()->effectiveDevicePixelRatio();
    const auto look = std::make_tuple(m_cornerRadius, m_blur, m_color.rgba(), dpr);
    const bool lookChanged = !node || node->look != look;
    const CardShadow::Patches patches
        = lookChanged ? cachedPatches(m_cornerRadius, m_blur, m_color, dpr) : node->patches;
    const double margin = patches.margin / dpr;
    const QRectF outer(-margin, m_verticalOffset - margin, width() + 2 * margin, height() + 2 * margin);

    // The software renderer draws the whole shadow in one piece, at its own
    // size (see the class's comment), unless that image would be large.
    const bool software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    const QSize wholeSize(
        std::max(1, qRound(outer.width() * dpr)), std::max(1, qRound(outer.height() * dpr)));
    const bool drawsWhole = software && qint64(wholeSize.width()) * wholeSize.height() <= largestWhole;
    if (node && node->drawsWhole != drawsWhole) {
        delete node;
        node = nullptr;
    }
    if (!node) {
        node = new ShadowNode;
        node->drawsWhole = drawsWhole;
        for (int i = 0; i < (drawsWhole ? 1 : 9); ++i) {
            QSGImageNode *patch = window()->createImageNode();
            patch->setFiltering(software ? QSGTexture::Nearest : QSGTexture::Linear);
            patch->setOwnsTexture(false);
            node->appendChildNode(patch);
        }
    }
    const bool imageChanged = !node->texture || lookChanged;
    node->patches = patches;
    node->look = look;
    // The images let go of the old texture before it goes: the renderer
    // still compares against it.
    const auto useImage = [&](const QImage &image) {
        QSGTexture *previous = std::exchange(node->texture, window()->createTextureFromImage(image));
        for (QSGNode *child = node->firstChild(); child; child = child->nextSibling())
            static_cast<QSGImageNode *>(child)->setTexture(node->texture);
        delete previous;
    };

    if (drawsWhole) {
        if (imageChanged || node->wholeSize != wholeSize || node->wholeHollow != m_hollow) {
            useImage(cachedWhole(patches, { look, wholeSize, m_hollow }));
            node->wholeSize = wholeSize;
            node->wholeHollow = m_hollow;
        }
        auto *whole = static_cast<QSGImageNode *>(node->firstChild());
        whole->setRect(QRectF(outer.topLeft(), QSizeF(wholeSize) / dpr));
        whole->setSourceRect(QRectF(QPointF(0, 0), QSizeF(wholeSize)));
        return node;
    }

    if (imageChanged)
        useImage(patches.image);
    // A box smaller than two corners takes half the room for each.
    const double corner = std::min({ patches.corner / dpr, outer.width() / 2, outer.height() / 2 });
    const int size = patches.image.width();
    const std::array<double, 4> xs { outer.left(), outer.left() + corner, outer.right() - corner,
        outer.right() };
    const std::array<double, 4> ys { outer.top(), outer.top() + corner, outer.bottom() - corner,
        outer.bottom() };
    const std::array<double, 4> sourceXs { 0, double(patches.corner), double(patches.corner + 1),
        double(size) };
    int index = 0;
    for (QSGNode *child = node->firstChild(); child; child = child->nextSibling(), ++index) {
        auto *patch = static_cast<QSGImageNode *>(child);
        const int column = index % 3;
        const int row = index / 3;
        if (m_hollow && column == 1 && row == 1) {
            patch->setRect(QRectF());
            continue;
        }
        patch->setRect(QRectF(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1])));
        patch->setSourceRect(QRectF(
            QPointF(sourceXs[column], sourceXs[row]), QPointF(sourceXs[column + 1], sourceXs[row + 1])));
    }
    return node;
}
