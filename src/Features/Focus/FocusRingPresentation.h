#pragma once

#include "Domain/CountdownSchedule.h"
#include "Domain/FocusRingFace.h"
#include "Platform/Clock.h"
#include "Platform/TimerService.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The Focus ring as the view draws it. Redraws once a second, on the whole
// seconds of time left, only while the ring is visible and a phase counts
// down; paused, ready, idle or hidden, it keeps no timer at all.
class FocusRingPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Focus screen")
    Q_PROPERTY(QString label READ label NOTIFY faceChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY faceChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY faceChanged)
    Q_PROPERTY(double progress READ progress NOTIFY faceChanged)
    Q_PROPERTY(Tint tint READ tint NOTIFY faceChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)

public:
    enum class Tint { IdleAccent, Accent, Sky, Paused };
    Q_ENUM(Tint)

    FocusRingPresentation(const Clock &clock, TimerService &timers, QObject *parent = nullptr);

    void setSession(const std::optional<FocusSession> &session);
    void setPlan(const FocusPlan &plan);

    QString label() const { return m_face.label; }
    QString timeText() const { return m_face.time; }
    QString subtitle() const { return m_face.subtitle; }
    double progress() const { return m_face.progress; }
    Tint tint() const { return Tint(m_face.tint); }
    const FocusRingFace &face() const { return m_face; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // A redraw is waiting on the timer service.
    bool isTicking() const { return m_tick.isActive(); }

signals:
    void faceChanged();
    void visibleChanged();

private:
    void redraw();
    CountdownSchedule schedule() const;

    const Clock &m_clock;
    TimerSlot m_tick;
    std::optional<FocusSession> m_session;
    FocusPlan m_plan;
    FocusRingFace m_face;
    bool m_visible = false;
};
