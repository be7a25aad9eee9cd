#pragma once

#include "Features/LivePill/NotchLiveGeometry.h"
#include "Features/LivePill/NotchLiveModel.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class Clock;
class TimerSlot;

// What the live pill's view draws, read from the live model and the notch it
// was placed for: the outline of the phase, the texts and ring of the
// activity, and the card's buttons. It ticks once a second on the timer
// service, just past each whole second left, and only while the content is
// shown and something counts down. Nothing else reads the clock for the view.
class NotchLivePresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the live pill's host")
    Q_PROPERTY(double outlineWidth READ outlineWidth NOTIFY outlineChanged)
    Q_PROPERTY(double outlineHeight READ outlineHeight NOTIFY outlineChanged)
    Q_PROPERTY(double topRadius READ topRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius NOTIFY outlineChanged)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity NOTIFY outlineChanged)
    Q_PROPERTY(double surfaceOpacity READ surfaceOpacity NOTIFY outlineChanged)
    Q_PROPERTY(bool isCard READ isCard NOTIFY outlineChanged)
    Q_PROPERTY(double notchWidth READ notchWidth NOTIFY geometryChanged)
    Q_PROPERTY(double notchHeight READ notchHeight NOTIFY geometryChanged)
    Q_PROPERTY(double frameWidth READ frameWidth NOTIFY geometryChanged)
    Q_PROPERTY(double frameHeight READ frameHeight NOTIFY geometryChanged)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY showsContentChanged)
    Q_PROPERTY(QString title READ title NOTIFY activityChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY activityChanged)
    Q_PROPERTY(QString systemImage READ systemImage NOTIFY activityChanged)
    Q_PROPERTY(QString tint READ tint NOTIFY activityChanged)
    Q_PROPERTY(bool opensOnClick READ opensOnClick NOTIFY activityChanged)
    Q_PROPERTY(QVariantList controls READ controls NOTIFY activityChanged)
    Q_PROPERTY(QString compactTime READ compactTime NOTIFY timeChanged)
    Q_PROPERTY(QString fullTime READ fullTime NOTIFY timeChanged)
    Q_PROPERTY(double progress READ progress NOTIFY timeChanged)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY timeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(int motionDuration READ motionDuration NOTIFY motionChanged)
    Q_PROPERTY(QEasingCurve motionEasing READ motionEasing NOTIFY motionChanged)

public:
    NotchLivePresentation(const Clock &clock, TimerService &timers, QObject *parent = nullptr);
    ~NotchLivePresentation() override;

    void setModel(NotchLiveModel *model);
    void setGeometry(const NotchLiveGeometry &geometry);
    // Where buttons and clicks go.
    std::function<void(LiveActivity::Control)> onControl;
    std::function<void()> onOpen;

    double outlineWidth() const;
    double outlineHeight() const;
    double topRadius() const;
    double bottomRadius() const;
    double shadowOpacity() const { return isCard() ? 0.35 : 0; }
    // A hidden pill with reduced motion fades instead of shrinking into the notch.
    double surfaceOpacity() const { return m_reduceMotion && phase() == NotchLivePhase::Hidden ? 0 : 1; }
    bool isCard() const { return phase() == NotchLivePhase::Card; }
    double notchWidth() const { return m_geometry.notchSize.width(); }
    double notchHeight() const { return m_geometry.notchSize.height(); }
    double frameWidth() const { return m_geometry.frameSize().width(); }
    double frameHeight() const { return m_geometry.frameSize().height(); }
    bool showsContent() const;
    QString title() const;
    QString subtitle() const;
    QString systemImage() const;
    // "mint", "sky" or "gray"; the view paints it from the theme.
    QString tint() const;
    bool opensOnClick() const;
    // Per button: control (int), title, symbol, iconOnly, prominent.
    QVariantList controls() const;
    QString compactTime() const { return m_compactTime; }
    QString fullTime() const { return m_fullTime; }
    double progress() const { return m_progress; }
    QString accessibleLabel() const;
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool value);
    int motionDuration() const;
    QEasingCurve motionEasing() const;
    bool isTicking() const;

    Q_INVOKABLE void press(int control);
    Q_INVOKABLE void open();

signals:
    void outlineChanged();
    void geometryChanged();
    void showsContentChanged();
    void activityChanged();
    void timeChanged();
    void reduceMotionChanged();
    void motionChanged();

private:
    NotchLivePhase phase() const;
    void refreshTime();
    void schedule();

    const Clock &m_clock;
    std::unique_ptr<TimerSlot> m_tick;
    QPointer<NotchLiveModel> m_model;
    NotchLiveGeometry m_geometry;
    QList<QMetaObject::Connection> m_connections;
    bool m_reduceMotion = false;
    bool m_showsContent = false;
    QString m_compactTime;
    QString m_fullTime;
    double m_progress = 0;
};
