/*
 * Builds the alert's NotchAlertPanel on first use and forwards the AlertPanelHosting calls to it,
 * keeping track of whether an alert is on screen. The constructor registers with the
 * QmlEngineHolder so that the engine's idle release can drop a hidden panel. place() and hide()
 * report a closed view through viewClosed(), which starts that release timer.
 */
#include "App/LazyAlertPanel.h"

#include "App/QmlEngineHolder.h"
#include "Features/NotchAlert/NotchAlertPanel.h"

#include <utility>

LazyAlertPanel::LazyAlertPanel(
    ScreenSource &screens, QmlEngineHolder &engine, const Clock &clock, TimerService &timers)
    : m_screens(screens)
    , m_engine(engine)
    , m_clock(clock)
    , m_timers(timers)
{
    // Hidden, the panel is only a window kept for the next alert: it goes
    // with the engine.
    m_engine.addUser([this] { return m_shown; }, [this] { m_panel.reset(); });
}

LazyAlertPanel::~LazyAlertPanel() = default;

void LazyAlertPanel::attach(NotchAlertModel &model, NotchAlertActions actions)
{
    m_model = &model;
    m_actions = std::move(actions);
}

NotchAlertPanel &LazyAlertPanel::panel()
{
    if (!m_panel) {
        // The model and actions stored by attach() are handed on only here: an attach() after the
        // panel exists is stored but not passed to the current panel. After the engine drops the
        // panel, the next call makes a fresh one from the stored model.
        m_panel = std::make_unique<NotchAlertPanel>(m_screens, m_engine.engine(), m_clock, m_timers);
        if (m_model)
            m_panel->attach(*m_model, m_actions);
    }
    return *m_panel;
}

std::optional<AlertPlacement> LazyAlertPanel::place(AlertStyle style)
{
    std::optional<AlertPlacement> placement = panel().place(style);
    // A placement that fails (nullopt) counts as not shown and reports a closed view, so the
    // engine can go idleDelay later even though the panel was just made.
    m_shown = placement.has_value();
    if (!m_shown)
        m_engine.viewClosed();
    return placement;
}

void LazyAlertPanel::hide()
{
    if (m_panel)
        m_panel->hide();
    // The exchange reports the close only once: a second hide(), or a hide() after a failed
    // place(), does not call viewClosed() again.
    if (std::exchange(m_shown, false))
        m_engine.viewClosed();
}

void LazyAlertPanel::startPointerTracking(std::function<void(bool inside)> onChange)
{
    panel().startPointerTracking(std::move(onChange));
}

void LazyAlertPanel::stopPointerTracking()
{
    if (m_panel)
        m_panel->stopPointerTracking();
}

bool LazyAlertPanel::isPointerInside() const
{
    // With no panel yet, the pointer counts as outside, and the panel is not made just to ask.
    return m_panel && m_panel->isPointerInside();
}
