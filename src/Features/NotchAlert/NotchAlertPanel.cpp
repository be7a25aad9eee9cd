#include "Features/NotchAlert/NotchAlertPanel.h"

#include "Features/NotchAlert/NotchPanelView.h"
#include "Features/NotchAlert/NotchShapeItem.h"

#include <QQuickItem>

NotchAlertPanel::NotchAlertPanel(
    ScreenSource &screens, QQmlEngine &engine, const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_window(NotchPanel::Level::Alert)
    , m_presentation(clock, timers)
{
    m_window.setTitle(QStringLiteral("Zorvik alert"));
    // The card and the strip come in while the first frames show the notch
    // shape growing: on the first alert after a launch, making them at once
    // held that shape back by a good tenth of a second.
    m_view = NotchPanelView::load(m_window, engine, QStringLiteral("NotchAlertView"), &m_presentation,
        { { QStringLiteral("buildsContentLater"), true } });
    if (!m_view)
        return;
    m_backdrop = NotchPanelView::backdrop(m_view);
    m_outline = new NotchOutlineFollower(m_window, m_backdrop, this);
    // Hover reads the same region as clicks do.
    m_outline->onUpdate = [this] { pointerMoved(); };
    connect(&m_window, &NotchPanel::pointerMoved, this, &NotchAlertPanel::pointerMoved);
}

NotchAlertPanel::~NotchAlertPanel()
{
    m_monitor.stop();
    // The view goes first: it would otherwise outlive the presentation it
    // reads (a member destroyed before the window that owns the view).
    delete m_view;
}

void NotchAlertPanel::attach(NotchAlertModel &model, NotchAlertActions actions)
{
    m_presentation.setActions(std::move(actions));
    m_presentation.setModel(&model);
}

QRect NotchAlertPanel::frameOn(const ScreenDescription &screen, const NotchAlertGeometry &geometry)
{
    const QSize size = geometry.frameSize().toSize();
    const int x = screen.frame.x() + (screen.frame.width() - size.width()) / 2;
    return QRect(QPoint(x, screen.frame.y()), size);
}

std::optional<AlertPlacement> NotchAlertPanel::place(AlertStyle style)
{
    const std::optional<ScreenDescription> screen = ScreenGeometry::activeScreen(m_screens);
    if (!screen)
        return std::nullopt;
    NotchAlertGeometry geometry = NotchAlertGeometry::forScreen(*screen);
    geometry.style = style;
    m_presentation.setGeometry(geometry);
    m_window.placeAt(frameOn(*screen, geometry));
    updateCard();
    return AlertPlacement { screen->name, geometry.notchSize.has_value() };
}

void NotchAlertPanel::hide()
{
    m_window.hide();
}

QRegion NotchAlertPanel::cardRegion() const
{
    return m_window.cardRegion().translated(m_window.position());
}

void NotchAlertPanel::updateCard()
{
    if (m_outline)
        m_outline->update();
}

void NotchAlertPanel::startPointerTracking(std::function<void(bool inside)> onChange)
{
    m_onPointerChange = std::move(onChange);
    m_lastInside = isPointerInside();
    m_monitor.start([this] { pointerMoved(); });
}

void NotchAlertPanel::stopPointerTracking()
{
    m_monitor.stop();
    m_onPointerChange = nullptr;
}

bool NotchAlertPanel::isPointerInside() const
{
    return m_window.isVisible() && cardRegion().contains(m_screens.pointerPosition());
}

void NotchAlertPanel::pointerMoved()
{
    if (!m_onPointerChange)
        return;
    const bool inside = isPointerInside();
    if (inside == m_lastInside)
        return;
    m_lastInside = inside;
    const auto handler = m_onPointerChange;
    handler(inside);
}
