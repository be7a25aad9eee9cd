/*
 * Feeds the tray item from the scheduler, the settings, an optional Focus timer and the live-pill
 * callbacks. Every change signal runs update, which gathers TrayLabel::Inputs and chooses the
 * label. It then sends the icon, the label and the tooltip, each only when it differs from what
 * was last sent. The constructor sets the title and calls update once, so the item starts out
 * filled.
 */
#include "Features/Tray/TrayController.h"

#include "Persistence/AppSettings.h"
#include "Platform/TrayItem.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"

// m_focus is a QPointer, so a Focus timer destroyed later reads as absent in inputs.
TrayController::TrayController(TrayItem &item, Sources sources, QObject *parent)
    : QObject(parent)
    , m_item(item)
    , m_sources(std::move(sources))
    , m_focus(m_sources.focus)
{
    const auto changed = [this] { update(); };
    connect(&m_sources.settings, &AppSettings::showsMenuBarCountdownChanged, this, changed);
    connect(&m_sources.scheduler, &ReminderScheduler::nowChanged, this, changed);
    connect(&m_sources.scheduler, &ReminderScheduler::upcomingChanged, this, changed);
    connect(&m_sources.scheduler, &ReminderScheduler::pausedUntilChanged, this, changed);
    if (m_focus) {
        connect(m_focus, &FocusTimer::nowChanged, this, changed);
        connect(m_focus, &FocusTimer::sessionChanged, this, changed);
    }
    m_item.setTitle(QStringLiteral("Zorvik"));
    update();
}

TrayLabel::Inputs TrayController::inputs() const
{
    TrayLabel::Inputs in;
    if (m_focus) {
        in.focus = m_focus->session();
        in.focusNow = m_focus->now();
    }
    // An unset callback counts as false, so the tray itself then shows the focus or the pause.
    in.liveShowsFocus = m_sources.liveShowsFocus && m_sources.liveShowsFocus();
    in.pausedUntil = m_sources.scheduler.pausedUntil();
    in.liveShowsPause = m_sources.liveShowsPause && m_sources.liveShowsPause();
    in.showsCountdown = m_sources.settings.showsMenuBarCountdown();
    in.upcoming = m_sources.scheduler.upcoming();
    in.now = m_sources.scheduler.now();
    in.calendar = m_sources.calendar();
    return in;
}

void TrayController::update()
{
    const TrayLabel::Inputs in = inputs();
    m_label = TrayLabel::choose(in);
    const QString text = m_label.text();
    const QString toolTip = TrayLabel::toolTip(in);
    const TrayMark::Phase phase = TrayMark::phaseOf(m_label);
    // The first update sends all three parts even when they equal the defaults held in the sent
    // fields.
    const bool first = !m_sentOnce;
    m_sentOnce = true;
    if (first || phase != m_sentPhase) {
        m_sentPhase = phase;
        // The icon images are rendered only on a phase change, not on each tick.
        m_item.setIcon(TrayMark::images(phase));
    }
    if (first || text != m_sentText) {
        m_sentText = text;
        m_item.setLabel(text);
    }
    if (first || toolTip != m_sentToolTip) {
        m_sentToolTip = toolTip;
        m_item.setToolTip(QStringLiteral("Zorvik"), toolTip);
    }
}
