#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// Where a tooltip goes. A tooltip explains the item the pointer rests on, so
// it never covers that item: it goes below it, or above it where the window
// has no room below, or beside it where neither fits, always inside the
// window's margins. Only a window too small for any of these puts it over
// the item, on the side with the most room.
class ToolTipPlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ToolTipPlacement *create(QQmlEngine *, QJSEngine *) { return new ToolTipPlacement; }

    // Between the item and its tooltip.
    static constexpr double gap = 4;
    // Kept free at the window's edges.
    static constexpr double margin = 6;

    // The tooltip's top left corner in the window for an item at `anchor`,
    // both in window coordinates.
    static QPointF place(const QRectF &anchor, const QSizeF &tip, const QSizeF &window);

    // The same for `anchor`, the item a tooltip explains, in that item's own
    // coordinates (a popup's position is its parent's); the origin without an
    // item in a window.
    Q_INVOKABLE static QPointF position(QQuickItem *anchor, double width, double height);

private:
    using QObject::QObject;
};
