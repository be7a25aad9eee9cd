#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The motions of the Focus screen, each one easing curve over one duration:
// the row of timer buttons, the stepper row that comes with "Custom" and the
// digits that count on the ring and the steppers follow a spring without
// overshoot (response 0.25 s); a tile switching on or off, and the long-break
// row crossing its bound, a quicker one (response 0.2 s); hover looks ease
// out over 0.15 s. A spring's duration is the time until it stays within
// 0.1 % of its target; its curve is its own step response. With reduced
// motion the views play none of them.
class FocusMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve controlsEasing READ controlsEasing CONSTANT)
    Q_PROPERTY(int controlsDuration READ controlsDuration CONSTANT)
    Q_PROPERTY(QEasingCurve tileEasing READ tileEasing CONSTANT)
    Q_PROPERTY(int tileDuration READ tileDuration CONSTANT)
    Q_PROPERTY(QEasingCurve hoverEasing READ hoverEasing CONSTANT)
    Q_PROPERTY(int hoverDuration READ hoverDuration CONSTANT)

public:
    using QObject::QObject;

    static QEasingCurve controlsEasing();
    // Milliseconds.
    static int controlsDuration();
    static QEasingCurve tileEasing();
    static int tileDuration();
    static QEasingCurve hoverEasing();
    static int hoverDuration() { return 150; }
};
