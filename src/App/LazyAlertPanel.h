#pragma once

#include "Features/NotchAlert/AlertPanelHosting.h"
#include "Features/NotchAlert/NotchAlertActions.h"

#include <functional>
#include <memory>

class Clock;
class NotchAlertModel;
class NotchAlertPanel;
class QmlEngineHolder;
class ScreenSource;
class TimerService;

// The alert's window, made when the first alert is placed: until then no
// QML engine or window exists for it.
class LazyAlertPanel final : public AlertPanelHosting
{
public:
    LazyAlertPanel(ScreenSource &screens, QmlEngineHolder &engine, const Clock &clock, TimerService &timers);
    ~LazyAlertPanel() override;

    // What the panel will show, kept until it is made.
    void attach(NotchAlertModel &model, NotchAlertActions actions);
    bool isMade() const { return m_panel != nullptr; }

    std::optional<AlertPlacement> place(AlertStyle style) override;
    void hide() override;
    void startPointerTracking(std::function<void(bool inside)> onChange) override;
    void stopPointerTracking() override;
    bool isPointerInside() const override;

private:
    NotchAlertPanel &panel();

    ScreenSource &m_screens;
    QmlEngineHolder &m_engine;
    const Clock &m_clock;
    TimerService &m_timers;
    NotchAlertModel *m_model = nullptr;
    NotchAlertActions m_actions;
    std::unique_ptr<NotchAlertPanel> m_panel;
    // Placed and not hidden since: the engine stays while an alert shows.
    bool m_shown = false;
};
