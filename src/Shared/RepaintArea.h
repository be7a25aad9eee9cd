#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An area, in front of what it covers, that draws nothing and tells Qt
// Quick's software renderer at each `update()` that all of it changes. A
// scrolling view calls it at each move. Everything in the view is repainted
// then anyway, but the renderer otherwise works out what to repaint as the
// union of every moved node's old and new places, hundreds of pieces a
// frame: a tenth of the work of a scroll step over a screen of cards. Given
// the whole area first, it merges each piece into one rectangle. Other
// renderers draw whole frames and get nothing from it: there it makes no
// node.
class RepaintArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RepaintArea(QQuickItem *parent = nullptr);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
};
