#pragma once

#include "Features/LivePill/LivePillHosting.h"
#include "Features/LivePill/NotchLivePresentation.h"
#include "Features/NotchAlert/NotchPanelView.h"
#include "Features/NotchAlert/NotchShapeItem.h"
#include "Platform/NotchPanel.h"
#include "Platform/PointerMonitor.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

class QQmlEngine;

// The live pill's window: a notch panel one level below the alert's, hosting
// the live view at the top centre of the notch screen. Only the drawn shape
// takes the pointer (and, without a compositing manager, is drawn at all), so
// clicks beside the pill reach the windows beneath.
class NotchLivePanel : public QObject, public LivePillHosting
{
    Q_OBJECT

public:
    // The view's time ticks on `clock` and `timers`.
    NotchLivePanel(QQmlEngine &engine, const Clock &clock, TimerService &timers, QObject *parent = nullptr);
    ~NotchLivePanel() override;

    // The model the view draws and where its buttons and clicks go; set once,
    // before the first placement.
    void attach(NotchLiveModel &model, std::function<void(LiveActivity::Control)> onControl,
        std::function<void()> onOpen);

    // LivePillHosting
    void place(const QRect &frame, const NotchLiveGeometry &geometry) override;
    void hide() override;
    QRect frame() const override { return m_window.geometry(); }
    void startPointerTracking(std::function<void()> onMove) override;
    void stopPointerTracking() override;

    NotchPanel &window() { return m_window; }
    NotchLivePresentation &presentation() { return m_presentation; }
    QQuickItem *view() const { return m_view; }
    // The drawn shape in desktop coordinates.
    QRegion shapeRegion() const;

private:
    void updateShape();
    void pointerMoved();

    NotchPanel m_window;
    NotchLivePresentation m_presentation;
    PointerMonitor m_monitor;
    QPointer<QQuickItem> m_view;
    QPointer<NotchShapeItem> m_backdrop;
    NotchOutlineFollower *m_outline = nullptr;
    std::function<void()> m_onMove;
};
