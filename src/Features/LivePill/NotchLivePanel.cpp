/*
 * Builds the live pill window and loads its QML view around the presentation. Placements from the
 * host go to the presentation's geometry and then the window's frame. Pointer moves arrive from
 * two sources, the window's own pointerMoved signal and the PointerMonitor while tracking is on.
 * Both sources reach the single m_onMove handler.
 */
#include "Features/LivePill/NotchLivePanel.h"

#include "Features/NotchAlert/NotchPanelView.h"

NotchLivePanel::NotchLivePanel(QQmlEngine &engine, const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_window(NotchPanel::Level::LivePill)
    , m_presentation(clock, timers)
{
    m_window.setTitle(QStringLiteral("Zorvik live pill"));
    m_view = NotchPanelView::load(m_window, engine, QStringLiteral("NotchLiveView"), &m_presentation);
    // If the view fails to load, no backdrop or outline follower is made, and updateShape checks
    // m_outline for this.
    if (!m_view)
        return;
    m_backdrop = NotchPanelView::backdrop(m_view);
    m_outline = new NotchOutlineFollower(m_window, m_backdrop, this);
    connect(&m_window, &NotchPanel::pointerMoved, this, &NotchLivePanel::pointerMoved);
}

NotchLivePanel::~NotchLivePanel()
{
    m_monitor.stop();
    // The view goes first: it reads the presentation, a member destroyed
    // before the window that owns the view.
    delete m_view;
}

void NotchLivePanel::attach(
    NotchLiveModel &model, std::function<void(LiveActivity::Control)> onControl, std::function<void()> onOpen)
{
    m_presentation.onControl = std::move(onControl);
    m_presentation.onOpen = std::move(onOpen);
    m_presentation.setModel(&model);
}

void NotchLivePanel::place(const QRect &frame, const NotchLiveGeometry &geometry)
{
    // The geometry changes before the window moves, and the outline updates last, after both have
    // changed.
    m_presentation.setGeometry(geometry);
    m_window.placeAt(frame);
    updateShape();
}

void NotchLivePanel::hide()
{
    m_window.hide();
}

QRegion NotchLivePanel::shapeRegion() const
{
    // cardRegion is taken relative to the window; shifting it by the window's position gives
    // desktop coordinates.
    return m_window.cardRegion().translated(m_window.position());
}

void NotchLivePanel::updateShape()
{
    if (m_outline)
        m_outline->update();
}

void NotchLivePanel::startPointerTracking(std::function<void()> onMove)
{
    // A second start while tracking keeps the first handler and leaves the running monitor alone.
    if (m_onMove)
        return;
    m_onMove = std::move(onMove);
    m_monitor.start([this] { pointerMoved(); });
}

void NotchLivePanel::stopPointerTracking()
{
    m_monitor.stop();
    m_onMove = nullptr;
}

void NotchLivePanel::pointerMoved()
{
    if (m_onMove) {
        // The handler is copied first, so it may call stopPointerTracking, which clears m_onMove,
        // while it runs.
        const auto handler = m_onMove;
        handler();
    }
}
