#include "Shared/EvenGrid.h"

#include "Shared/EvenGridLayout.h"

#include <algorithm>

EvenGrid::EvenGrid(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
}

void EvenGrid::setMinItemWidth(qreal width)
{
    if (width == m_minItemWidth)
        return;
    m_minItemWidth = width;
    emit minItemWidthChanged();
    polish();
}

void EvenGrid::setSpacing(qreal spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void EvenGrid::forceLayout()
{
    relayout();
}

void EvenGrid::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void EvenGrid::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void EvenGrid::componentComplete()
{
    QQuickItem::componentComplete();
    relayout();
}

void EvenGrid::updatePolish()
{
    relayout();
}

QList<QQuickItem *> EvenGrid::tiles() const
{
    QList<QQuickItem *> result;
    for (QQuickItem *child : childItems()) {
        // A Repeater is a child item too, but only a factory of tiles.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            result << child;
    }
    return result;
}

void EvenGrid::relayout()
{
    if (m_laying)
        return;
    m_laying = true;
    const QList<QQuickItem *> items = tiles();
    const int count = int(items.size());

    setImplicitWidth(EvenGridLayout::naturalWidth(count, m_minItemWidth, m_spacing));
    const EvenGridLayout::Grid grid = EvenGridLayout::grid(width(), count, m_minItemWidth, m_spacing);

    QList<double> rowHeights;
    for (int start = 0; start < count; start += grid.columns) {
        double rowHeight = 0;
        for (int i = start; i < std::min(count, start + grid.columns); ++i) {
            QQuickItem *item = items[i];
            item->setWidth(grid.itemWidth);
            const qreal height = item->implicitHeight() > 0 ? item->implicitHeight() : item->height();
            rowHeight = std::max(rowHeight, double(height));
        }
        rowHeights << rowHeight;
    }

    double y = 0;
    for (int row = 0; row < rowHeights.size(); ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const int index = row * grid.columns + column;
            if (index >= count)
                break;
            items[index]->setPosition(QPointF(column * (grid.itemWidth + m_spacing), y));
        }
        y += rowHeights[row] + m_spacing;
    }
    setImplicitHeight(EvenGridLayout::totalHeight(rowHeights, m_spacing));

    const bool changed = grid.columns != m_columns || grid.itemWidth != m_itemWidth;
    m_columns = grid.columns;
    m_itemWidth = grid.itemWidth;
    m_laying = false;
    if (changed)
        emit layoutChanged();
}
