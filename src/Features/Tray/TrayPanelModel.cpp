/*
 * Builds the tray panel's texts and actions from the reminder scheduler, the store, the settings
 * and an optional focus timer. The constructor connects each source's signals to one or more of
 * three refreshers. refreshCard fills the pause or next-reminder card. refreshToday fills today's
 * beads, done count and streak from a kept TodayFeed and answer history. refreshFocus fills the
 * Focus card. Store reads happen only while the panel is shown, and everything read is dropped
 * when it hides. Actions that lead elsewhere emit closeRequested first, then hand off to the
 * scheduler, the navigation or a signal.
 */
#include "Features/Tray/TrayPanelModel.h"

#include "Domain/PauseOption.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderSymbol.h"
#include "Domain/Stats.h"
#include "Domain/TimeText.h"
#include "Domain/TodayAlerts.h"
#include "Features/Focus/FocusRingPresentation.h"
#include "Features/Tray/Countdown.h"
#include "Features/Update/UpdatePresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Services/AppNavigation.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"
#include "Services/StoreWriteRetry.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

// pauseFor indexes this by its option, so the order must match pauseTitles: 0 is thirty minutes
// and 3 is until tomorrow.
const PauseOption pauseOptions[]
    = { PauseOption::Minutes30, PauseOption::Hour1, PauseOption::Hours2, PauseOption::UntilTomorrow };

const QString middleDot = QStringLiteral(" \u00B7 ");

// Compares the starts of the two days, so 23:59 and 00:01 of the next day are different days even
// though they are two minutes apart.
bool sameDay(const Calendar &calendar, const QDateTime &a, const QDateTime &b)
{
    return calendar.startOfDay(a) == calendar.startOfDay(b);
}

// A paused session reads "Paused" whatever its phase; only Ready falls through to "Break's Over".
QString focusPhaseTitle(const FocusSession &session)
{
    if (session.isPaused())
        return QCoreApplication::translate("TrayPanel", "Paused");
    switch (session.phase) {
    case FocusSession::Phase::Focus:
        return QCoreApplication::translate("TrayPanel", "Focus");
    case FocusSession::Phase::ShortBreak:
        return QCoreApplication::translate("TrayPanel", "Break");
    case FocusSession::Phase::LongBreak:
        return QCoreApplication::translate("TrayPanel", "Long Break");
    case FocusSession::Phase::Ready:
        break;
    }
    return QCoreApplication::translate("TrayPanel", "Break's Over");
}

} // namespace

QString TrayPanelModel::storeNotice() const
{
    return StoreWriteRetry::notice(m_sources.context);
}

// m_focus and m_update are QPointers, so a destroyed timer or update source later reads as null.
// The ring exists only when both a clock and timers are given; otherwise focusRing stays nullptr.
TrayPanelModel::TrayPanelModel(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_focus(m_sources.focus)
    , m_update(m_sources.update)
{
    if (m_sources.clock && m_sources.timers) {
        m_ring = new FocusRingPresentation(*m_sources.clock, *m_sources.timers, this);
        m_ring->setPlan(m_sources.settings.focusPlan());
        if (m_focus)
            m_ring->setSession(m_focus->session());
    }
    // The card follows the scheduler and every store save, today's block
    // the scheduler's minute and the saves; the Focus card follows only the
    // timer, so its frequent changes never touch today's block.
    const auto cardChanged = [this] {
        refreshCard();
        emit changed();
    };
    // A new minute moves the countdown and can turn coming beads into past ones, but nothing
    // stored has changed, so today is refreshed without reading the store.
    connect(&m_sources.scheduler, &ReminderScheduler::nowChanged, this, [this] {
        refreshCard();
        refreshToday(Read::Nothing);
        emit changed();
    });
    connect(&m_sources.scheduler, &ReminderScheduler::upcomingChanged, this, cardChanged);
    connect(&m_sources.scheduler, &ReminderScheduler::pausedUntilChanged, this, cardChanged);
    connect(&m_sources.scheduler, &ReminderScheduler::pauseStartedAtChanged, this, cardChanged);
    // A save may have written answers, so the feed reads what changed since its last read.
    connect(&m_sources.context, &ModelContext::didSave, this, [this] {
        refreshCard();
        refreshToday(Read::Changes);
        emit changed();
    });
    connect(
        &m_sources.context, &ModelContext::writesFailingChanged, this, &TrayPanelModel::storeNoticeChanged);
    // Only today's block depends on the hours; refreshToday emits todayChanged itself when its
    // texts differ.
    connect(&m_sources.settings, &AppSettings::workingHoursChanged, this,
        [this] { refreshToday(Read::Changes); });
    const auto focusChanged = [this] {
        refreshFocus();
        emit changed();
    };
    // The plan feeds both the ring and the idle card's minutes.
    connect(&m_sources.settings, &AppSettings::focusPlanChanged, this, [this, focusChanged] {
        if (m_ring)
            m_ring->setPlan(m_sources.settings.focusPlan());
        focusChanged();
    });
    if (m_focus) {
        // The ring is handed the new session before the texts are chosen again.
        connect(m_focus, &FocusTimer::sessionChanged, this, [this, focusChanged] {
            if (m_ring)
                m_ring->setSession(m_focus->session());
            focusChanged();
        });
        connect(m_focus, &FocusTimer::nowChanged, this, focusChanged);
    }
    // Fills every text once; today stays empty here because the panel starts hidden.
    refresh();
}

// Showing reads the store for today's block; hiding also stops the ring's redraw through
// setVisible.
void TrayPanelModel::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    if (m_ring)
        m_ring->setVisible(shown);
    emit shownChanged();
    if (shown) {
        refreshToday(Read::Changes);
    } else {
        // A hidden panel keeps nothing of the store; it reads it again when
        // it shows.
        m_feed.clear();
        m_history.clear();
        m_historyDay.reset();
        m_streak.reset();
    }
}

bool TrayPanelModel::isPaused() const
{
    return m_sources.scheduler.isPaused();
}

bool TrayPanelModel::hasFocusTimer() const
{
    return m_focus != nullptr;
}

// Same order as pauseOptions, so the QML index of a title is the option passed to pauseFor.
QStringList TrayPanelModel::pauseTitles() const
{
    return { tr("Pause for 30 Minutes"), tr("Pause for 1 Hour"), tr("Pause for 2 Hours"),
        tr("Pause Until Tomorrow") };
}

void TrayPanelModel::refresh()
{
    refreshCard();
    refreshToday(Read::Changes);
    refreshFocus();
    emit changed();
}

// Returns at once while hidden. Otherwise it splits the feed's items into Work and Private, works
// out each day's alert states, and merges them into beads. It emits todayChanged only when the
// beads, the done text or the streak text differ from the last ones.
void TrayPanelModel::refreshToday(Read read)
{
    // Worked out from the store, so only while someone looks.
    if (!m_shown)
        return;
    ModelContext &context = m_sources.context;
    const Calendar calendar = m_sources.calendar();
    const QDateTime now = m_sources.scheduler.now();
    const WorkingHours hours = m_sources.settings.workingHours();

    // Today's beads need only today's answers; the earlier day covers a
    // clock change's longer day. A new minute reads nothing: only a save
    // changes what is stored.
    if (read == Read::Changes || !m_feed.isRead()) {
        // The window starts at the start of yesterday, so a day lengthened by a clock change is
        // still covered.
        const TodayFeed::Moved moved
            = m_feed.read(&context, hours, calendar.addingDays(calendar.startOfDay(now), -1));
        // The streak's answers take the new ones; a read of everything
        // reads them all again too.
        if (moved.reread) {
            // After a full reread the history is fetched whole again. Otherwise, when a history is
            // already kept and new answers arrived, they are appended and the streak is worked out
            // again.
            m_historyDay.reset();
        } else if (m_historyDay && !m_feed.added().isEmpty()) {
            for (const ReminderEvent &event : m_feed.added())
                m_history << StatsRecord::of(event, nullptr);
            m_streak.reset();
        }
    }
    QList<TodayAlerts::Item> work;
    QList<TodayAlerts::Item> personal;
    const QList<TodayAlerts::Item> &items = m_feed.items();
    // kinds() runs in step with items() by index.
    for (qsizetype i = 0; i < items.size(); ++i)
        (m_feed.kinds().at(i) == ReminderKind::Private ? personal : work) << items[i];
    const QList<TodayAlerts::State> states = TodayAlerts::beads({
        TodayAlerts::day(ReminderKind::Work, work, m_feed.events(), hours, now, calendar, m_scratch),
        TodayAlerts::day(ReminderKind::Private, personal, m_feed.events(), hours, now, calendar, m_scratch),
    });

    QStringList beads;
    int done = 0;
    int past = 0;
    // done counts Done beads, and past counts every bead that is not Coming. For example, Done,
    // Missed and Coming give done 1 and past 2, so the text reads "Today 1 of 2 done".
    for (TodayAlerts::State state : states) {
        beads << TodayAlerts::stateName(state);
        done += state == TodayAlerts::State::Done;
        past += state != TodayAlerts::State::Coming;
    }
    QString doneText;
    QString streakText;
    // Without beads all three texts stay empty and hasToday is false.
    if (!beads.isEmpty()) {
        doneText = past == 0 ? tr("Nothing done yet today") : tr("Today %1 of %2 done").arg(done).arg(past);
        // A history that could not be read says nothing about the streak:
        // the text shown stays until a read succeeds.
        if (const std::optional<int> streak = currentStreak(now, calendar))
            streakText = *streak >= 1 ? tr("%1-day streak").arg(*streak) : QString();
        else
            streakText = m_todayStreak;
    }
    // Unchanged texts emit nothing, so a minute tick with the same beads costs QML nothing.
    if (beads == m_todayBeads && doneText == m_todayDone && streakText == m_todayStreak)
        return;
    m_todayBeads = beads;
    m_todayDone = doneText;
    m_todayStreak = streakText;
    emit todayChanged();
}

// The history is fetched only when m_historyDay is unset. The streak is recomputed when it was
// reset or the day changed, because the same history yields a different current streak after
// midnight.
std::optional<int> TrayPanelModel::currentStreak(const QDateTime &now, const Calendar &calendar)
{
    // Every answer there is, read once while the panel shows and then kept
    // up by each save's new answers; the streak is worked out again only
    // when answers came or the day moved on. A read that fails is not an
    // empty history: nothing is kept, and the next refresh reads again.
    const QDateTime day = calendar.startOfDay(now);
    if (!m_historyDay) {
        EventQuery all;
        all.order = EventQuery::Order::None;
        bool ok = false;
        QList<StatsRecord> history = m_sources.context.fetchStatsRecords(all, &ok);
        // Resetting the streak here means a fetched history is always followed by a recompute.
        m_streak.reset();
        if (!ok) {
            // m_historyDay stays unset on failure, so the next call fetches again.
            m_history.clear();
            return std::nullopt;
        }
        m_history = std::move(history);
    }
    if (!m_streak || m_historyDay != day)
        m_streak = Stats::streak(m_history, StatsFilter::All, now, calendar).current;
    m_historyDay = day;
    return *m_streak;
}

// The pause card wins over the next-reminder card, and the empty card comes last. Progress and
// target are cleared first so no value from an earlier card lingers.
void TrayPanelModel::refreshCard()
{
    const ReminderScheduler &scheduler = m_sources.scheduler;
    const Calendar calendar = m_sources.calendar();
    const QDateTime now = scheduler.now();
    m_cardProgress = -1;
    m_cardTarget.reset();

    if (const std::optional<QDateTime> until = scheduler.pausedUntil()) {
        m_cardKind = QStringLiteral("pause");
        m_cardSymbol = QStringLiteral("pause.fill");
        // A pause ending exactly at the next midnight reads "until tomorrow". One ending later on
        // that day or beyond shows its weekday and time.
        const QDateTime tomorrow = calendar.startOfDay(calendar.addingDays(now, 1));
        if (sameDay(calendar, *until, now))
            m_cardTitle = tr("Paused until %1").arg(TimeText::of(*until, calendar));
        else if (*until == tomorrow)
            m_cardTitle = tr("Paused until tomorrow");
        else
            m_cardTitle = tr("Paused until %1")
                              .arg(TimeText::weekday(*until, calendar) + QLatin1Char(' ')
                                  + TimeText::of(*until, calendar));
        m_cardSubtitle = tr("%1 left").arg(Countdown::text(now, *until));
        // The arc is full unless a start is known before the end. Then it shows the share
        // remaining: a pause from 10:00 to 11:00 seen at 10:15 gives 2700/3600 = 0.75.
        m_cardProgress = 1;
        const std::optional<QDateTime> start = scheduler.pauseStartedAt();
        if (start && *until > *start)
            m_cardProgress = std::clamp(double(now.secsTo(*until)) / double(start->secsTo(*until)), 0.0, 1.0);
        return;
    }

    if (const auto &upcoming = scheduler.upcoming()) {
        m_cardKind = QStringLiteral("next");
        m_cardTitle = upcoming->title();
        // The card looks up only the first item's reminder. Without it, the card shows a bell with
        // no arc, and its target is WorkReminders.
        const Reminder *reminder = upcoming->items.isEmpty()
            ? nullptr
            : m_sources.context.findReminder(upcoming->items.front().id);
        m_cardSymbol = reminder ? displaySymbol(*reminder) : QStringLiteral("bell");
        if (reminder) {
            // The interval is at least one minute so the division never uses zero. For example, a
            // 30-minute interval firing in 600 s gives 1 - 600/1800 ≈ 0.67.
            const double interval = std::max(reminder->intervalMinutes(), 1) * 60.0;
            m_cardProgress = std::clamp(1.0 - double(now.secsTo(upcoming->fireDate)) / interval, 0.0, 1.0);
        }
        m_cardTarget
            = reminder && reminder->isPrivate() ? SidebarItem::PrivateReminders : SidebarItem::WorkReminders;
        const QDateTime &fire = upcoming->fireDate;
        const QString time = TimeText::of(fire, calendar);
        // Today shows a countdown plus the time, tomorrow shows "tomorrow" plus the time, and
        // later days show the weekday and the time.
        if (sameDay(calendar, fire, now))
            m_cardSubtitle = tr("in %1").arg(Countdown::text(now, fire)) + middleDot + time;
        else if (sameDay(calendar, fire, calendar.addingDays(now, 1)))
            m_cardSubtitle = tr("tomorrow %1").arg(time);
        else
            m_cardSubtitle = TimeText::weekday(fire, calendar) + QLatin1Char(' ') + time;
        return;
    }

    // The only card whose target is the Library.
    m_cardKind = QStringLiteral("empty");
    m_cardSymbol = QStringLiteral("bell.slash");
    m_cardTitle = tr("No upcoming reminders");
    m_cardSubtitle = tr("Add some in the Library");
    m_cardTarget = SidebarItem::Library;
}

// Both flags are cleared first so idle and ready forms always report false. Without a timer or a
// session, the subtitle shows the plan's focus and break minutes.
void TrayPanelModel::refreshFocus()
{
    m_focusPaused = false;
    m_focusInBreak = false;
    if (!m_focus || !m_focus->session()) {
        const FocusPlan plan = m_sources.settings.focusPlan();
        m_focusForm = QStringLiteral("idle");
        m_focusTitle = tr("Focus");
        m_focusSubtitle = tr("%1 min focus").arg(plan.focusMinutes) + middleDot
            + tr("%1 min break").arg(plan.breakMinutes);
        return;
    }
    const FocusSession &session = *m_focus->session();
    m_focusTitle = focusPhaseTitle(session);
    if (session.phase == FocusSession::Phase::Ready) {
        m_focusForm = QStringLiteral("ready");
        // The number shown is one more than session.round.
        m_focusSubtitle = tr("Ready for round %1").arg(session.round + 1);
        return;
    }
    m_focusForm = QStringLiteral("running");
    m_focusPaused = session.isPaused();
    // True for both break phases, paused or not.
    m_focusInBreak = session.phase != FocusSession::Phase::Focus;
    const QString round = tr("Round %1").arg(session.round);
    if (session.isPaused())
        m_focusSubtitle = round + middleDot + tr("paused");
    else if (session.endsAt)
        m_focusSubtitle
            = round + middleDot + tr("ends %1").arg(TimeText::of(*session.endsAt, m_sources.calendar()));
    else
        m_focusSubtitle = round;
}

// An out-of-range option does nothing and leaves the panel open. Otherwise the panel closes before
// the scheduler pauses until pauseEnd of the chosen option, counted from Sources::now or, without
// it, the current UTC time.
void TrayPanelModel::pauseFor(int option)
{
    if (option < 0 || option >= int(std::size(pauseOptions)))
        return;
    emit closeRequested();
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTimeUtc();
    m_sources.scheduler.pause(pauseEnd(pauseOptions[option], now, m_sources.calendar()));
}

void TrayPanelModel::resume()
{
    // The panel stays open and offers the pause again.
    m_sources.scheduler.resume();
}

// Every screen-opening action closes the panel first; the item goes straight to the navigation.
void TrayPanelModel::openScreen(std::optional<SidebarItem> item)
{
    emit closeRequested();
    m_sources.navigation.open(item);
}

// The pause card has no target, so tapping it does nothing.
void TrayPanelModel::openCard()
{
    if (m_cardTarget)
        openScreen(m_cardTarget);
}

void TrayPanelModel::openStats()
{
    openScreen(SidebarItem::Stats);
}

void TrayPanelModel::openMain()
{
    openScreen(std::nullopt);
}

void TrayPanelModel::openSettings()
{
    emit closeRequested();
    emit settingsRequested();
}

// Only kinds 0 and 1 are passed on; anything else leaves the panel open.
void TrayPanelModel::sendFeedback(int kind)
{
    if (kind != 0 && kind != 1)
        return;
    emit closeRequested();
    emit feedbackRequested(kind);
}

void TrayPanelModel::showAbout()
{
    emit closeRequested();
    emit aboutRequested();
}

void TrayPanelModel::dismiss()
{
    emit closeRequested();
}

// Quitting asks for no close first.
void TrayPanelModel::quit()
{
    emit quitRequested();
}

// Every focus action does nothing without a timer, including after the timer is destroyed and the
// QPointer reads null.
void TrayPanelModel::focusStart()
{
    if (m_focus)
        m_focus->start();
}

void TrayPanelModel::focusStartNext()
{
    if (m_focus)
        m_focus->startNextFocus();
}

// A single button toggles between the two states by asking the timer which one it is in.
void TrayPanelModel::focusPauseOrResume()
{
    if (!m_focus)
        return;
    if (m_focus->isPaused())
        m_focus->resume();
    else
        m_focus->pause();
}

void TrayPanelModel::focusSkip()
{
    if (m_focus)
        m_focus->skip();
}

void TrayPanelModel::focusStop()
{
    if (m_focus)
        m_focus->stop();
}
