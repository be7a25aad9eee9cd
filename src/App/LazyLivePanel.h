#pragma once

#include "Features/LivePill/LivePillHosting.h"

#include <memory>

class Clock;
class NotchLiveController;
class NotchLivePanel;
class QmlEngineHolder;
class TimerService;

// The live pill's window, made when the pill is first placed: until then no
// QML engine or window exists for it.
class LazyLivePanel final : public LivePillHosting
{
public:
    LazyLivePanel(QmlEngineHolder &engine, const Clock &clock, TimerService &timers);
    ~LazyLivePanel() override;

    // The controller whose model the panel shows and whose buttons it
    // reports, kept until the panel is made.
    void attach(NotchLiveController &controller);
    bool isMade() const { return m_panel != nullptr; }

    void place(const QRect &frame, const NotchLiveGeometry &geometry) override;
    void hide() override;
    QRect frame() const override;
    void startPointerTracking(std::function<void()> onMove) override;
    void stopPointerTracking() override;

private:
    NotchLivePanel &panel();

    QmlEngineHolder &m_engine;
    const Clock &m_clock;
    TimerService &m_timers;
    NotchLiveController *m_controller = nullptr;
    std::unique_ptr<NotchLivePanel> m_panel;
    // Placed and not hidden since: the engine stays while the pill shows.
    bool m_shown = false;
};
