/*
 * Builds the Focus screen's state from the focus timer, the settings and the store, and passes
 * button actions on to the timer. The constructor links plan changes to the ring, timer changes to
 * sessionChanged and store saves to refreshSummary, then runs both once so the screen starts
 * filled. sessionChanged picks the button row for the session's phase. refreshSummary counts
 * today's focus blocks and, while the screen is visible, arms a wake-up at the next day start.
 */
#include "Features/Focus/FocusScreenPresentation.h"

#include "Domain/FocusDaySummary.h"
#include "Features/Focus/FocusPlanEditorPresentation.h"
#include "Features/Focus/FocusRingPresentation.h"
#include "Features/Focus/SoundMixerPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Services/FocusTimer.h"

#include <chrono>

namespace {

using Action = FocusScreenPresentation::Action;

// Packs one button into the map the view reads; the action is stored as its enum's integer value.
QVariantMap button(const QString &title, const char *symbol, bool prominent, Action action)
{
    return { { QStringLiteral("title"), title }, { QStringLiteral("symbol"), QString::fromLatin1(symbol) },
        { QStringLiteral("prominent"), prominent }, { QStringLiteral("action"), int(action) } };
}

} // namespace

FocusScreenPresentation::FocusScreenPresentation(const Services &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_ring(new FocusRingPresentation(services.clock, services.timers, this))
    , m_editor(new FocusPlanEditorPresentation(services.settings, this))
    , m_mixer(new SoundMixerPresentation(services.sounds, services.settings, this))
    , m_dayChange(services.timers)
{
    // Sets the stored plan now; the connection below keeps the ring current on each later change.
    m_ring->setPlan(services.settings.focusPlan());
    connect(&services.settings, &AppSettings::focusPlanChanged, this,
        [this] { m_ring->setPlan(m_services.settings.focusPlan()); });
    connect(&services.timer, &FocusTimer::sessionChanged, this, &FocusScreenPresentation::sessionChanged);
    connect(&services.store, &ModelContext::didSave, this, [this] {
        // Saves that come while the screen is hidden are skipped; setVisible refreshes the summary
        // when the screen shows again.
        if (m_visible)
            refreshSummary();
    });
    sessionChanged();
    refreshSummary();
}

FocusScreenPresentation::~FocusScreenPresentation() = default;

QVariantList FocusScreenPresentation::buttons() const
{
    return m_buttons;
}

void FocusScreenPresentation::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    m_ring->setVisible(visible);
    if (visible) {
        // m_visible is already true at this point, so refreshSummary also arms the day-change
        // wake-up.
        m_editor->appear();
        refreshSummary();
    } else {
        // The ring's own tick was already cancelled by its setVisible(false) redraw.
        m_dayChange.cancel();
    }
    emit visibleChanged();
}

void FocusScreenPresentation::trigger(Action action)
{
    FocusTimer &timer = m_services.timer;
    switch (action) {
    case Action::Start:
        timer.start();
        break;
    case Action::Pause:
        timer.pause();
        break;
    case Action::Resume:
        timer.resume();
        break;
    case Action::Skip:
        timer.skip();
        break;
    case Action::Stop:
        timer.stop();
        break;
    case Action::StartNextFocus:
        timer.startNextFocus();
        break;
    case Action::ExtendBreak:
        timer.extendBreak();
        break;
    }
}

void FocusScreenPresentation::sessionChanged()
{
    const std::optional<FocusSession> &session = m_services.timer.session();
    m_ring->setSession(session);
    m_editor->setAppliesToNextSession(session.has_value());

    QVariantList next;
    // No session gives one Start button. Ready offers starting focus, a break extended by
    // FocusTimer::extensionMinutes, or stopping. Any other phase offers pause or resume, skip and
    // stop.
    if (!session) {
        next = { button(tr("Start Focus"), "play.fill", true, Action::Start) };
    } else if (session->phase == FocusSession::Phase::Ready) {
        next = { button(tr("Start Focus"), "play.fill", true, Action::StartNextFocus),
            button(tr("%1 More Min Break").arg(FocusTimer::extensionMinutes), "cup.and.saucer.fill", false,
                Action::ExtendBreak),
            button(tr("Stop"), "stop.fill", false, Action::Stop) };
    } else {
        next = { session->isPaused() ? button(tr("Resume"), "play.fill", true, Action::Resume)
                                     : button(tr("Pause"), "pause.fill", true, Action::Pause),
            button(session->isBreak() ? tr("End Break") : tr("Skip to Break"), "forward.fill", false,
                Action::Skip),
            button(tr("Stop"), "stop.fill", false, Action::Stop) };
    }
    // Timer notices that keep the same row leave the list as it is and emit nothing.
    if (next != m_buttons) {
        m_buttons = next;
        emit buttonsChanged();
    }
}

void FocusScreenPresentation::refreshSummary()
{
    // The day is taken afresh each time: a screen left open over midnight
    // counts from the new day, woken by a timer at the day's end.
    const QDateTime now = m_services.clock.now();
    const Calendar calendar = m_services.calendar();
    const QDateTime dayStart = calendar.startOfDay(now);
    FocusBlockQuery query;
    query.startFrom = dayStart;
    query.order = FocusBlockQuery::Order::StartAscending;
    const QString summary = FocusDaySummary::of(m_services.store.fetchFocusBlocks(query)).text();
    if (m_visible) {
        // Example: opened at 23:59:30, the next day start is 30 s away, so the timer fires then
        // and counts from the new day. A target already past is clamped to 0 ms.
        const QDateTime next = calendar.nextDayStart(dayStart);
        m_dayChange.start(
            std::chrono::milliseconds(std::max<qint64>(now.msecsTo(next), 0)), [this] { refreshSummary(); });
    }
    if (summary != m_todaySummary) {
        m_todaySummary = summary;
        emit todaySummaryChanged();
    }
}
