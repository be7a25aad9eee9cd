#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QVariantMap>

#include <functional>

class NotchPanel;
class NotchShapeItem;
class QObject;
class QQmlEngine;
class QQuickItem;

// What the notch's panels (the alert and the live pill) share: a view of the
// application's QML module made the content of a notch panel, and the
// outline of the view's drawn backdrop as the only part of the panel that
// takes the pointer.
namespace NotchPanelView {

// Makes `type`, showing `presentation` (and the properties in `more`), and
// puts it into `window`, which owns it from then on. Nothing (and a logged
// error) when it cannot be made. Parts of the view that QML makes
// asynchronously are made a few milliseconds at a time between events, so
// that they do not hold back the panel's first frames.
QQuickItem *load(NotchPanel &window, QQmlEngine &engine, const QString &type, QObject *presentation,
    const QVariantMap &more = {});

// The view's drawn backdrop, the item named "backdrop"; nothing without one.
NotchShapeItem *backdrop(const QQuickItem *view);

// The backdrop's outline in the window's coordinates; empty while it has no
// size.
QRegion outline(const NotchShapeItem &backdrop);

} // namespace NotchPanelView

// Keeps a notch panel's card region (input shape, and bounding shape without a
// compositing manager) on the backdrop as it is drawn. The backdrop's own
// signals are not enough: its surface recentres itself after the backdrop has
// resized, and on a slow renderer several frames may pass in between. So the
// outline is read again on every frame the window prepares (each step of a
// growth) and on every change of the backdrop or any item above it.
class NotchOutlineFollower : public QObject
{
    Q_OBJECT

public:
    NotchOutlineFollower(NotchPanel &window, NotchShapeItem *backdrop, QObject *parent = nullptr);

    // Reads the outline now: empty while the backdrop or an item above it is
    // hidden or fully transparent.
    void update();
    // Called after every reading, whether the region changed or not.
    std::function<void()> onUpdate;

private:
    NotchPanel &m_window;
    QPointer<NotchShapeItem> m_backdrop;
};
