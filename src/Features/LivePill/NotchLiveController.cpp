/*
 * Keeps the latest activity of each source and puts the one LiveActivity::pick chooses among the
 * allowed ones on the notch screen. `update` stores or erases an activity and calls `refresh`,
 * which hides, or places the panel again when the notch measurements change, then sets the showing
 * source and hands the activity to the model. Hover handling compares the pointer with the pill's
 * or card's shape in the panel and runs one pending expand or shrink at a time through the single
 * timer slot. The owner hears of changes through `onShowingChange`, `onOpen` and `onControl`.
 */
#include "Features/LivePill/NotchLiveController.h"

#include "Persistence/AppSettings.h"
#include "Platform/FullScreenMonitor.h"
#include "Platform/ScreenGeometry.h"

NotchLiveController::NotchLiveController(AppSettings &settings, ScreenSource &screens,
    FullScreenMonitor &fullScreen, TimerService &timers, LivePillHosting *panel, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_screens(screens)
    , m_fullScreen(fullScreen)
    , m_panel(panel)
    , m_model(timers)
    , m_hover(timers)
{
    // The panel is hidden here, when the model reports itself hidden, not directly in `hide`.
    m_model.onHidden = [this] {
        if (m_panel) {
            m_panel->stopPointerTracking();
            m_panel->hide();
        }
    };
    m_fullScreen.onChange = [this] { refresh(); };
    // The pointer may rest on the pill the moment it has grown.
    connect(&m_model, &NotchLiveModel::phaseChanged, this, &NotchLiveController::updatePointer);
    connect(&m_settings, &AppSettings::showsFocusInNotchChanged, this, &NotchLiveController::refresh);
    connect(&m_settings, &AppSettings::showsPausesInNotchChanged, this, &NotchLiveController::refresh);
    connect(&m_settings, &AppSettings::hidesLivePillInFullScreenChanged, this, &NotchLiveController::refresh);
}

NotchLiveController::~NotchLiveController()
{
    // The monitor is held by reference, so its hook is swapped for a no-op instead of one still
    // calling this controller.
    m_model.onHidden = nullptr;
    m_fullScreen.onChange = [] {};
}

bool NotchLiveController::allows(Source source) const
{
    switch (source) {
    case Source::MicroBreak:
        // Micro breaks ignore the settings.
        return true;
    case Source::Focus:
        return m_settings.showsFocusInNotch();
    case Source::Pause:
        return m_settings.showsPausesInNotch();
    }
    return false;
}

bool NotchLiveController::hiddenForFullScreen(const ScreenDescription &screen) const
{
    // An unknown full-screen state counts as not full screen.
    return m_settings.hidesLivePillInFullScreen() && m_fullScreen.isFullScreen(screen.frame).value_or(false);
}

void NotchLiveController::update(const std::optional<LiveActivity> &activity, Source source)
{
    // One activity per source: a new one replaces the old, an empty one removes it.
    if (activity)
        m_activities[source] = *activity;
    else
        m_activities.erase(source);
    refresh();
}

bool NotchLiveController::shows(Source source) const
{
    if (m_showing == source)
        return true;
    // E.g. showing MicroBreak with Focus stored and allowed: shows(Focus) is true. Showing Focus:
    // shows(Pause) is false.
    if (m_showing != Source::MicroBreak)
        return false;
    return m_activities.count(source) && allows(source);
}

bool NotchLiveController::canShow(Source source, const QString &screenName) const
{
    if (!allows(source))
        return false;
    const std::optional<ScreenDescription> screen = ScreenGeometry::notchScreen(m_screens);
    if (!screen || !ScreenGeometry::notchSize(*screen))
        return false;
    if (hiddenForFullScreen(*screen) || screen->name != screenName)
        return false;
    for (const auto &[stored, activity] : m_activities) {
        // A stored, allowed activity of a lower Source value blocks `source`; the lower value
        // ranks higher.
        if (stored < source && allows(stored))
            return false;
    }
    return true;
}

std::optional<double> NotchLiveController::restingWidth(const QString &screenName) const
{
    // Only the screen the pill was placed on gets a width.
    if (!m_showing || !m_screen || *m_screen != screenName)
        return std::nullopt;
    return m_geometry.pillSize().width();
}

void NotchLiveController::refresh()
{
    const std::optional<ScreenDescription> screen = ScreenGeometry::notchScreen(m_screens);
    const std::optional<QSize> notch = screen ? ScreenGeometry::notchSize(*screen) : std::nullopt;
    if (!screen || !notch || hiddenForFullScreen(*screen)) {
        hide();
        return;
    }
    // Disallowed sources are skipped; with none left the pill hides.
    const auto picked = LiveActivity::pick(m_activities, [this](Source source) { return allows(source); });
    if (!picked) {
        hide();
        return;
    }
    // A new resolution or arrangement moves the notch without renaming its
    // screen: any change of the measurements places the pill again.
    if (!m_showing || m_placedOn != *screen || m_geometry.notchSize != QSizeF(*notch))
        place(*screen, QSizeF(*notch));
    setShowing(picked->first);
    m_model.show(picked->second);
}

void NotchLiveController::hide()
{
    // Hiding twice does nothing; any pending expand or shrink is dropped with it.
    if (!m_showing)
        return;
    setShowing(std::nullopt);
    m_hover.cancel();
    m_model.hide();
}

void NotchLiveController::setShowing(std::optional<Source> value)
{
    if (value == m_showing)
        return;
    m_showing = value;
    if (onShowingChange)
        onShowingChange();
}

void NotchLiveController::place(const ScreenDescription &screen, const QSizeF &notch)
{
    // Screen name and measurements are recorded even without a panel, so change detection and
    // restingWidth still work.
    m_screen = screen.name;
    m_placedOn = screen;
    m_geometry.notchSize = notch;
    if (!m_panel)
        return;
    // The notch's own centre: on a real notch it need not be the screen's.
    const double centre = screen.notch ? screen.notch->x() + screen.notch->width() / 2.0
                                       : screen.frame.x() + screen.frame.width() / 2.0;
    const QSizeF size = m_geometry.frameSize();
    const QRect frame(
        qRound(centre - size.width() / 2), screen.frame.y(), qRound(size.width()), qRound(size.height()));
    m_panel->place(frame, m_geometry);
    // Tracking started again while running keeps the first handler, so repeated placements stack
    // nothing.
    m_panel->startPointerTracking([this] { updatePointer(); });
    // Checked at once, since the pointer may already sit on the pill.
    updatePointer();
}

void NotchLiveController::updatePointer()
{
    if (!m_panel)
        return;
    const NotchLivePhase phase = m_model.phase();
    if (phase == NotchLivePhase::Hidden)
        return;
    // The pill's or the card's own shape, hanging from the top centre of the
    // panel; the rest of the panel is never hot.
    const QRect frame = m_panel->frame();
    const QSizeF hot = phase == NotchLivePhase::Pill ? m_geometry.pillSize() : m_geometry.cardSize();
    // E.g. a frame at x 460, 480 wide, and a 185-wide notch: the pill is 273 wide, so the area
    // starts at qRound(563.5), 564.
    const QRect area(qRound(frame.x() + (frame.width() - hot.width()) / 2), frame.y(), qRound(hot.width()),
        qRound(hot.height()));
    const bool inside = area.contains(m_screens.pointerPosition());
    if (phase == NotchLivePhase::Card && !inside) {
        schedule(shrinkDelay, &NotchLiveModel::shrink);
        return;
    }
    // A covered pill does not grow under the pointer.
    if (phase == NotchLivePhase::Pill && inside && !m_model.isCovered()) {
        schedule(expandDelay, &NotchLiveModel::expand);
        return;
    }
    // The pointer came back, or left before the delay: nothing is pending.
    m_hover.cancel();
}

void NotchLiveController::schedule(std::chrono::milliseconds delay, void (NotchLiveModel::*action)())
{
    // A pending task is never restarted: the delay counts from the first move that asked for it,
    // not from the latest.
    if (m_hover.isActive())
        return;
    m_hover.start(delay, [this, action] {
        (m_model.*action)();
        // Re-checks after acting, so a pointer that left while the card grew schedules the shrink.
        updatePointer();
    });
}

void NotchLiveController::open()
{
    if (!m_showing || !m_model.activity())
        return;
    // A pill that opens on click shrinks and reports its source; any other grows to its card at
    // once, with no hover delay.
    if (m_model.activity()->opensOnClick) {
        m_model.shrink();
        if (onOpen)
            onOpen(*m_showing);
        return;
    }
    m_hover.cancel();
    m_model.expand();
}

void NotchLiveController::control(Control control)
{
    // Card buttons are only forwarded; the owner acts on them.
    if (onControl)
        onControl(control);
}
