#include "App/LazyAlertPanel.h"

#include "App/QmlEngineHolder.h"
#include "Features/NotchAlert/NotchAlertPanel.h"

LazyAlertPanel::LazyAlertPanel(
    ScreenSource &screens, QmlEngineHolder &engine, const Clock &clock, TimerService &timers)
    : m_screens(screens)
    , m_engine(engine)
    , m_clock(clock)
    , m_timers(timers)
{ }

LazyAlertPanel::~LazyAlertPanel() = default;

void LazyAlertPanel::attach(NotchAlertModel &model, NotchAlertActions actions)
{
    m_model = &model;
    m_actions = std::move(actions);
}

NotchAlertPanel &LazyAlertPanel::panel()
{
    if (!m_panel) {
        m_panel = std::make_unique<NotchAlertPanel>(m_screens, m_engine.engine(), m_clock, m_timers);
        if (m_model)
            m_panel->attach(*m_model, m_actions);
    }
    return *m_panel;
}

std::optional<AlertPlacement> LazyAlertPanel::place(AlertStyle style)
{
    return panel().place(style);
}

void LazyAlertPanel::hide()
{
    if (m_panel)
        m_panel->hide();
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
    return m_panel && m_panel->isPointerInside();
}
