#pragma once

#include "Features/NotchAlert/AlertContentPresentation.h"
#include "Features/NotchAlert/NotchAlertActions.h"
#include "Features/NotchAlert/NotchAlertGeometry.h"
#include "Features/NotchAlert/NotchAlertModel.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What the alert view draws, read from the alert model and the geometry of
// the alert's screen: the outline of the current phase, the backdrop's
// opacities, which content layer shows, and the motion its changes animate
// with. The view also tells the model three facts through it: reduce motion,
// whether the screen has a notch, and the style. What the card or strip shows
// of the alert is its `alert`, ticking only while the content layer shows.
class NotchAlertPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the alert's host")
    Q_PROPERTY(double outlineWidth READ outlineWidth NOTIFY outlineChanged)
    Q_PROPERTY(double outlineHeight READ outlineHeight NOTIFY outlineChanged)
    Q_PROPERTY(double topRadius READ topRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius NOTIFY outlineChanged)
    Q_PROPERTY(double topInset READ topInset NOTIFY geometryChanged)
    Q_PROPERTY(double frameWidth READ frameWidth NOTIFY geometryChanged)
    Q_PROPERTY(double frameHeight READ frameHeight NOTIFY geometryChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY geometryChanged)
    Q_PROPERTY(double edgeOpacity READ edgeOpacity NOTIFY outlineChanged)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity NOTIFY outlineChanged)
    Q_PROPERTY(double surfaceOpacity READ surfaceOpacity NOTIFY outlineChanged)
    Q_PROPERTY(bool showsContentLayer READ showsContentLayer NOTIFY layerChanged)
    Q_PROPERTY(bool showsStrip READ showsStrip NOTIFY layerChanged)
    Q_PROPERTY(bool interactive READ interactive NOTIFY interactiveChanged)
    Q_PROPERTY(bool showsCompletion READ showsCompletion NOTIFY layerChanged)
    Q_PROPERTY(QString completionMessage READ completionMessage NOTIFY layerChanged)
    Q_PROPERTY(AlertContentPresentation *alert READ alert CONSTANT)
    Q_PROPERTY(QString contentKey READ contentKey NOTIFY contentChanged)
    // The help of the button that tucks a running break into the live pill,
    // which hangs from the notch, or from the top of a screen without one.
    Q_PROPERTY(QString hideInPillLabel READ hideInPillLabel NOTIFY outlineChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(int motionDuration READ motionDuration NOTIFY motionChanged)
    Q_PROPERTY(QEasingCurve motionEasing READ motionEasing NOTIFY motionChanged)

public:
    NotchAlertPresentation(const Clock &clock, TimerService &timers, QObject *parent = nullptr);

    void setModel(NotchAlertModel *model);
    QString hideInPillLabel() const;
    NotchAlertModel *model() const { return m_model; }
    void setGeometry(const NotchAlertGeometry &geometry);
    const NotchAlertGeometry &geometry() const { return m_geometry; }
    void setActions(NotchAlertActions actions) { m_actions = std::move(actions); }

    // The outline the current phase asks for (the view animates towards it).
    NotchOutline outline() const;
    double outlineWidth() const { return outline().width; }
    double outlineHeight() const { return outline().height; }
    double topRadius() const { return outline().topRadius; }
    double bottomRadius() const { return outline().bottomRadius; }
    double topInset() const { return m_geometry.top(); }
    double frameWidth() const { return m_geometry.frameSize().width(); }
    double frameHeight() const { return m_geometry.frameSize().height(); }
    bool compact() const { return m_geometry.style == AlertStyle::Compact; }
    double edgeOpacity() const;
    double shadowOpacity() const;
    // Without a notch, or with reduced motion, a hidden alert fades out
    // instead of shrinking into the notch.
    double surfaceOpacity() const;
    bool showsContentLayer() const;
    // The compact strip; the card otherwise, also for a compact alert's done phase.
    bool showsStrip() const;
    bool interactive() const;
    bool showsCompletion() const;
    QString completionMessage() const;
    NotchAlertContent content() const;
    AlertContentPresentation *alert() { return &m_alert; }
    QString contentKey() const;
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool value);
    // The motion of the model's latest change: no animation for a plain one.
    int motionDuration() const;
    QEasingCurve motionEasing() const;

    // A button of the view: "done", "start", "snooze", "skip", "skipAll",
    // "hadBreak", "hideInPill", or a focus answer ("extendFocus", "skipBreak",
    // "startFocus", "extendBreak"). Unknown names do nothing.
    Q_INVOKABLE void answer(const QString &name);

signals:
    void outlineChanged();
    void geometryChanged();
    void layerChanged();
    void interactiveChanged();
    void contentChanged();
    void reduceMotionChanged();
    void motionChanged();
    void answered(const QString &name);

private:
    NotchAlertPhase phase() const;
    void tellModel();
    void updateAlert();

    QPointer<NotchAlertModel> m_model;
    NotchAlertGeometry m_geometry;
    NotchAlertActions m_actions;
    AlertContentPresentation m_alert;
    bool m_reduceMotion = false;
    QList<QMetaObject::Connection> m_connections;
};
