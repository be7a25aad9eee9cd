#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The motions of the reminder editor and its overlay, each one easing curve
// over one duration so that the views play the named curve exactly: the
// overlay opens and closes on a spring (response 0.35 s, damping 0.85),
// leaves after deleting its reminder with a 0.2 s ease-out, and the card
// follows its suggestion line on a spring without overshoot (response
// 0.25 s). A spring's duration is the time until it stays within 0.1 % of
// its target; its curve is its own step response.
class EditorMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve overlayEasing READ overlayEasing CONSTANT)
    Q_PROPERTY(int overlayDuration READ overlayDuration CONSTANT)
    Q_PROPERTY(QEasingCurve deletionEasing READ deletionEasing CONSTANT)
    Q_PROPERTY(int deletionDuration READ deletionDuration CONSTANT)
    Q_PROPERTY(QEasingCurve cardEasing READ cardEasing CONSTANT)
    Q_PROPERTY(int cardDuration READ cardDuration CONSTANT)

public:
    using QObject::QObject;

    static QEasingCurve overlayEasing();
    // Milliseconds.
    static int overlayDuration();
    static QEasingCurve deletionEasing();
    static int deletionDuration() { return 200; }
    static QEasingCurve cardEasing();
    static int cardDuration();
};
