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
#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

const PauseOption pauseOptions[]
    = { PauseOption::Minutes30, PauseOption::Hour1, PauseOption::Hours2, PauseOption::UntilTomorrow };

const QString middleDot = QStringLiteral(" \u00B7 ");

bool sameDay(const Calendar &calendar, const QDateTime &a, const QDateTime &b)
{
    return calendar.startOfDay(a) == calendar.startOfDay(b);
}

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
    // The card and today's block follow the scheduler's minute and every
    // store save; the Focus card follows only the timer, so its frequent
    // changes never rebuild today's block.
    const auto cardChanged = [this] {
        refreshCard();
        refreshToday();
        emit changed();
    };
    connect(&m_sources.scheduler, &ReminderScheduler::nowChanged, this, cardChanged);
    connect(&m_sources.scheduler, &ReminderScheduler::upcomingChanged, this, cardChanged);
    connect(&m_sources.scheduler, &ReminderScheduler::pausedUntilChanged, this, cardChanged);
    connect(&m_sources.scheduler, &ReminderScheduler::pauseStartedAtChanged, this, cardChanged);
    connect(&m_sources.context, &ModelContext::didSave, this, cardChanged);
    connect(
        &m_sources.context, &ModelContext::writesFailingChanged, this, &TrayPanelModel::storeNoticeChanged);
    connect(&m_sources.settings, &AppSettings::workingHoursChanged, this, &TrayPanelModel::refreshToday);
    const auto focusChanged = [this] {
        refreshFocus();
        emit changed();
    };
    connect(&m_sources.settings, &AppSettings::focusPlanChanged, this, [this, focusChanged] {
        if (m_ring)
            m_ring->setPlan(m_sources.settings.focusPlan());
        focusChanged();
    });
    if (m_focus) {
        connect(m_focus, &FocusTimer::sessionChanged, this, [this, focusChanged] {
            if (m_ring)
                m_ring->setSession(m_focus->session());
            focusChanged();
        });
        connect(m_focus, &FocusTimer::nowChanged, this, focusChanged);
    }
    refresh();
}

void TrayPanelModel::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    if (m_ring)
        m_ring->setVisible(shown);
    emit shownChanged();
    refreshToday();
}

bool TrayPanelModel::isPaused() const
{
    return m_sources.scheduler.isPaused();
}

bool TrayPanelModel::hasFocusTimer() const
{
    return m_focus != nullptr;
}

QStringList TrayPanelModel::pauseTitles() const
{
    return { tr("Pause for 30 Minutes"), tr("Pause for 1 Hour"), tr("Pause for 2 Hours"),
        tr("Pause Until Tomorrow") };
}

void TrayPanelModel::refresh()
{
    refreshCard();
    refreshToday();
    refreshFocus();
    emit changed();
}

void TrayPanelModel::refreshToday()
{
    // Rebuilt from the whole store each time, so only while someone looks.
    if (!m_shown)
        return;
    ModelContext &context = m_sources.context;
    const Calendar calendar = m_sources.calendar();
    const QDateTime now = m_sources.scheduler.now();
    const WorkingHours hours = m_sources.settings.workingHours();

    QList<TodayAlerts::Item> work;
    QList<TodayAlerts::Item> personal;
    QSet<qint64> ids;
    for (Reminder *reminder : context.fetchReminders()) {
        (reminder->isPrivate() ? personal : work) << TodayAlerts::Item::from(*reminder, hours);
        ids.insert(reminder->id());
    }
    // Today's beads need only today's answers; the earlier day covers a
    // clock change's longer day.
    EventQuery recent;
    recent.fireDateFrom = calendar.addingDays(calendar.startOfDay(now), -1);
    recent.order = EventQuery::Order::None;
    QList<TodayAlerts::Event> events;
    for (const ReminderEvent &event : context.fetchEvents(recent)) {
        if (!event.reminderId || !ids.contains(*event.reminderId))
            continue;
        if (auto converted = TodayAlerts::Event::from(event))
            events << *converted;
    }
    const QList<TodayAlerts::State> states = TodayAlerts::beads({
        TodayAlerts::day(ReminderKind::Work, work, events, hours, now, calendar),
        TodayAlerts::day(ReminderKind::Private, personal, events, hours, now, calendar),
    });

    QStringList beads;
    int done = 0;
    int past = 0;
    for (TodayAlerts::State state : states) {
        beads << TodayAlerts::stateName(state);
        done += state == TodayAlerts::State::Done;
        past += state != TodayAlerts::State::Coming;
    }
    QString doneText;
    QString streakText;
    if (!beads.isEmpty()) {
        doneText = past == 0 ? tr("Nothing done yet today") : tr("Today %1 of %2 done").arg(done).arg(past);
        EventQuery all;
        all.order = EventQuery::Order::None;
        const int streak
            = Stats::streak(context.fetchStatsRecords(all), StatsFilter::All, now, calendar).current;
        if (streak >= 1)
            streakText = tr("%1-day streak").arg(streak);
    }
    if (beads == m_todayBeads && doneText == m_todayDone && streakText == m_todayStreak)
        return;
    m_todayBeads = beads;
    m_todayDone = doneText;
    m_todayStreak = streakText;
    emit todayChanged();
}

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
        m_cardProgress = 1;
        const std::optional<QDateTime> start = scheduler.pauseStartedAt();
        if (start && *until > *start)
            m_cardProgress = std::clamp(double(now.secsTo(*until)) / double(start->secsTo(*until)), 0.0, 1.0);
        return;
    }

    if (const auto &upcoming = scheduler.upcoming()) {
        m_cardKind = QStringLiteral("next");
        m_cardTitle = upcoming->title();
        const Reminder *reminder = upcoming->items.isEmpty()
            ? nullptr
            : m_sources.context.findReminder(upcoming->items.front().id);
        m_cardSymbol = reminder ? displaySymbol(*reminder) : QStringLiteral("bell");
        if (reminder) {
            const double interval = std::max(reminder->intervalMinutes(), 1) * 60.0;
            m_cardProgress = std::clamp(1.0 - double(now.secsTo(upcoming->fireDate)) / interval, 0.0, 1.0);
        }
        m_cardTarget
            = reminder && reminder->isPrivate() ? SidebarItem::PrivateReminders : SidebarItem::WorkReminders;
        const QDateTime &fire = upcoming->fireDate;
        const QString time = TimeText::of(fire, calendar);
        if (sameDay(calendar, fire, now))
            m_cardSubtitle = tr("in %1").arg(Countdown::text(now, fire)) + middleDot + time;
        else if (sameDay(calendar, fire, calendar.addingDays(now, 1)))
            m_cardSubtitle = tr("tomorrow %1").arg(time);
        else
            m_cardSubtitle = TimeText::weekday(fire, calendar) + QLatin1Char(' ') + time;
        return;
    }

    m_cardKind = QStringLiteral("empty");
    m_cardSymbol = QStringLiteral("bell.slash");
    m_cardTitle = tr("No upcoming reminders");
    m_cardSubtitle = tr("Add some in the Library");
    m_cardTarget = SidebarItem::Library;
}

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
        m_focusSubtitle = tr("Ready for round %1").arg(session.round + 1);
        return;
    }
    m_focusForm = QStringLiteral("running");
    m_focusPaused = session.isPaused();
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

void TrayPanelModel::openScreen(std::optional<SidebarItem> item)
{
    emit closeRequested();
    m_sources.navigation.open(item);
}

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

void TrayPanelModel::quit()
{
    emit quitRequested();
}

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
