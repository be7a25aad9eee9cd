#pragma once

#include "Features/NotchAlert/AlertPanelHosting.h"
#include "Features/NotchAlert/NotchAlertPresentation.h"
#include "Features/NotchAlert/NotchPanelView.h"
#include "Platform/NotchPanel.h"
#include "Platform/PointerMonitor.h"
#include "Platform/ScreenGeometry.h"

#include <QObject>
#include <QPointer>

class QQmlEngine;
#include "Features/NotchAlert/NotchShapeItem.h"
#include <QQuickItem>

// The alert's window: a notch panel hosting the alert view at the top centre
// of the screen under the pointer, click-through outside the drawn card, and
// reporting the pointer entering and leaving the card.
class NotchAlertPanel : public QObject, public AlertPanelHosting
{
    Q_OBJECT

public:
    // The view's countdowns tick on `clock` and `timers`.
    NotchAlertPanel(ScreenSource &screens, QQmlEngine &engine, const Clock &clock, TimerService &timers,
        QObject *parent = nullptr);
    ~NotchAlertPanel() override;

    // The model and answers the view shows; set once, before the first placement.
    void attach(NotchAlertModel &model, NotchAlertActions actions);

    // AlertPanelHosting
    std::optional<AlertPlacement> place(AlertStyle style) override;
    void hide() override;
    void startPointerTracking(std::function<void(bool inside)> onChange) override;
    void stopPointerTracking() override;
    bool isPointerInside() const override;

    NotchPanel &window() { return m_window; }
    NotchAlertPresentation &presentation() { return m_presentation; }
    QQuickItem *view() const { return m_view; }
    // The drawn card in desktop coordinates.
    QRegion cardRegion() const;
    // Where the panel goes on `screen` for `geometry`: centred on the top edge.
    static QRect frameOn(const ScreenDescription &screen, const NotchAlertGeometry &geometry);

private:
    void updateCard();
    void pointerMoved();

    ScreenSource &m_screens;
    NotchPanel m_window;
    NotchAlertPresentation m_presentation;
    PointerMonitor m_monitor;
    QPointer<QQuickItem> m_view;
    QPointer<NotchShapeItem> m_backdrop;
    NotchOutlineFollower *m_outline = nullptr;
    std::function<void(bool)> m_onPointerChange;
    bool m_lastInside = false;
};
