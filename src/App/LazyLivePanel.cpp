/*
 * Builds the live pill's NotchLivePanel on first use and forwards the LivePillHosting calls to it.
 * Once made, the panel shows the attached controller's model, and its control and open buttons are
 * relayed back to that controller. Registering with the QmlEngineHolder lets the engine's idle
 * release reset a hidden panel. The next placement then makes a new one from the stored
 * controller.
 */
#include "App/LazyLivePanel.h"

#include "App/QmlEngineHolder.h"
#include "Features/LivePill/NotchLiveController.h"
#include "Features/LivePill/NotchLivePanel.h"

#include <QPointer>

#include <utility>

LazyLivePanel::LazyLivePanel(QmlEngineHolder &engine, const Clock &clock, TimerService &timers)
    : m_engine(engine)
    , m_clock(clock)
    , m_timers(timers)
{
    m_engine.addUser([this] { return m_shown; }, [this] { m_panel.reset(); });
}

LazyLivePanel::~LazyLivePanel() = default;

void LazyLivePanel::attach(NotchLiveController &controller)
{
    m_controller = &controller;
}

NotchLivePanel &LazyLivePanel::panel()
{
    if (!m_panel) {
        m_panel = std::make_unique<NotchLivePanel>(m_engine.engine(), m_clock, m_timers);
        if (m_controller) {
            // The callbacks hold a QPointer instead of the raw pointer, so a button pressed after
            // the controller is deleted does nothing.
            const QPointer<NotchLiveController> controller(m_controller);
            m_panel->attach(
                m_controller->model(),
                [controller](LiveActivity::Control control) {
                    if (controller)
                        controller->control(control);
                },
                [controller] {
                    if (controller)
                        controller->open();
                });
        }
    }
    return *m_panel;
}

void LazyLivePanel::place(const QRect &frame, const NotchLiveGeometry &geometry)
{
    panel().place(frame, geometry);
    // Unlike the alert panel, a placement always counts as shown; only hide() reports the view
    // closed.
    m_shown = true;
}

void LazyLivePanel::hide()
{
    if (m_panel)
        m_panel->hide();
    if (std::exchange(m_shown, false))
        m_engine.viewClosed();
}

QRect LazyLivePanel::frame() const
{
    // Before the panel is made, or after the engine dropped it, the frame is an empty QRect.
    return m_panel ? m_panel->frame() : QRect();
}

void LazyLivePanel::startPointerTracking(std::function<void()> onMove)
{
    panel().startPointerTracking(std::move(onMove));
}

void LazyLivePanel::stopPointerTracking()
{
    if (m_panel)
        m_panel->stopPointerTracking();
}
