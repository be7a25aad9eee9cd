#pragma once

#include <QRegion>
#include <QString>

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

// Makes `type`, showing `presentation`, and puts it into `window`, which
// owns it from then on. Nothing (and a logged error) when it cannot be made.
QQuickItem *load(NotchPanel &window, QQmlEngine &engine, const QString &type, QObject *presentation);

// The view's drawn backdrop, the item named "backdrop"; nothing without one.
NotchShapeItem *backdrop(const QQuickItem *view);

// The backdrop's outline in the window's coordinates; empty while it has no
// size.
QRegion outline(const NotchShapeItem &backdrop);

} // namespace NotchPanelView
