#include "Shared/RepaintArea.h"

#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

namespace {

// Paints nothing over a bounded rectangle: the software renderer counts it
// as changed wherever it lies.
class EmptyNode : public QSGRenderNode
{
public:
    void render(const RenderState *) override { }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return area; }

    QRectF area;
};

} // namespace

RepaintArea::RepaintArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSGNode *RepaintArea::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<EmptyNode *>(old);
    if (!window() || window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software
        || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new EmptyNode;
    node->area = boundingRect();
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}
