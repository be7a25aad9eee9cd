#include "Features/NotchAlert/NotchAlertController.h"

#include "Domain/ExerciseSuggestion.h"
#include "Domain/ReminderSymbol.h"
#include "Domain/ReminderTemplate.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"
#include "Platform/SystemSoundPlaying.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcNotchAlert, "zorvik.notchalert")

using Outcome = ReminderEvent::Outcome;
using Entry = AlertQueue::Entry;
using namespace std::chrono_literals;

namespace {

std::optional<qint64> autoHideMs(AlertAutoHide autoHide)
{
    switch (autoHide) {
    case AlertAutoHide::After10Seconds:
        return 10'000;
    case AlertAutoHide::After30Seconds:
        return 30'000;
    case AlertAutoHide::After1Minute:
        return 60'000;
    case AlertAutoHide::Never:
        break;
    }
    return std::nullopt;
}

} // namespace

NotchAlertController::NotchAlertController(ModelContext &context, AppSettings &settings, const Clock &clock,
    TimerService &timers, SystemSoundPlaying &sounds, AlertPanelHosting *panel, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_settings(settings)
    , m_clock(clock)
    , m_sounds(sounds)
    , m_panel(panel)
    , m_model(timers)
    , m_autoHide(timers)
    , m_breakTimer(timers)
{
    m_model.onHidden = [this] {
        if (m_panel) {
            m_panel->stopPointerTracking();
            m_panel->hide();
        }
        if (LivePillLink *live = m_live.get()) {
            live->cancelHover();
            live->setCovered(false);
        }
    };
    // Queued: the events this controller commits inside an answer come back as
    // a refresh after the answer has returned, never in the middle of it.
    connect(&m_context, &ModelContext::didSave, this, &NotchAlertController::refreshFromStore,
        Qt::QueuedConnection);
}

NotchAlertController::~NotchAlertController()
{
    m_model.onHidden = nullptr;
}

NotchAlertActions NotchAlertController::actions()
{
    QPointer<NotchAlertController> self(this);
    NotchAlertActions actions;
    actions.done = [self] {
        if (self)
            self->resolve(Outcome::Done);
    };
    actions.start = [self] {
        if (self)
            self->startBreak();
    };
    actions.snooze = [self] {
        if (self)
            self->resolve(Outcome::Snoozed);
    };
    actions.skip = [self] {
        if (self)
            self->resolve(Outcome::Skipped);
    };
    actions.skipAll = [self] {
        if (self)
            self->skipAll();
    };
    actions.hadBreak = [self] {
        if (self)
            self->hadBreak();
    };
    actions.hideInPill = [self] {
        if (self && self->m_queue.isBreakRunning() && !self->m_isBreakInPill)
            self->moveBreakToPill();
    };
    actions.focus = [self](FocusAlertAction action) {
        if (self)
            self->perform(action);
    };
    return actions;
}

// ---- Presenting

void NotchAlertController::present(const ReminderUpcoming &upcoming)
{
    QList<Entry> entries;
    for (const ReminderUpcomingItem &item : upcoming.items) {
        Entry entry;
        entry.id = QUuid::createUuid();
        entry.source = AlertQueue::Source::reminder(item.id);
        entry.title = item.title;
        entry.kind = item.kind;
        entry.details = item.details;
        entry.fireDate = upcoming.fireDate;
        entry.waitingSince = upcoming.fireDate;
        entry.durationSeconds = item.durationSeconds;
        entry.skipsWhenAway = item.skipsWhenAway;
        entry.missedAt = item.missedAt;
        entry.keptReason = item.keptReason;
        entry.systemImage = item.systemImage;
        entry.animation = item.animation;
        entries.append(entry);
    }
    // A reminder due again while its alert shows or waits: the older firing
    // counts as missed.
    record(Outcome::Expired, m_queue.enqueue(entries));
    if (!m_queue.current)
        showNext();
    else
        updateQueuedCount();
}

void NotchAlertController::dismissAll()
{
    if (m_queue.isEmpty())
        return;
    m_autoHide.cancel();
    m_breakTimer.cancel();
    clearBreakFromPill();
    record(Outcome::Expired, m_queue.removeAll());
    m_model.dismiss();
}

void NotchAlertController::presentFocusAlert(const FocusAlert &alert)
{
    m_queue.removeFocusAlerts();
    m_queue.enqueue({ Entry::focus(alert, m_clock.now()) });
    if (!m_queue.current) {
        m_autoHide.cancel();
        showNext();
    } else {
        updateQueuedCount();
    }
}

void NotchAlertController::removeFocusAlerts()
{
    if (m_queue.removeFocusAlerts()) {
        m_autoHide.cancel();
        showNext();
    } else {
        updateQueuedCount();
    }
}

void NotchAlertController::presentSample(const AlertPreview &preview)
{
    Entry entry;
    entry.id = QUuid::createUuid();
    entry.source = AlertQueue::Source::sample();
    entry.title = preview.title;
    entry.details = preview.details;
    entry.fireDate = m_clock.now();
    entry.waitingSince = entry.fireDate;
    entry.durationSeconds = preview.durationSeconds;
    entry.animation = preview.animation;
    entry.systemImage
        = preview.systemImage.value_or(ReminderSymbol::suggested(preview.title, ReminderTemplate::library()));
    m_queue.enqueue({ entry }); // samples are never recorded
    if (!m_queue.current)
        showNext();
    else
        updateQueuedCount();
}

QList<Entry> NotchAlertController::promoteNext()
{
    const QList<Entry> stale = m_queue.removeStale(m_clock.now());
    if (m_queue.waiting.isEmpty())
        m_queue.current.reset();
    else
        m_queue.current = m_queue.waiting.takeFirst();
    return stale;
}

void NotchAlertController::showNext()
{
    record(Outcome::Expired, promoteNext());
    show(m_queue.current);
}

void NotchAlertController::updateQueuedCount()
{
    m_model.setQueuedCount(int(m_queue.waiting.size()));
}

// ---- Answering

void NotchAlertController::resolve(Outcome outcome, const QString &message)
{
    if (!m_queue.current)
        return;
    const Entry entry = *m_queue.current;
    const bool wasInPill = m_isBreakInPill;
    m_isBreakInPill = false;
    m_autoHide.cancel();
    m_breakTimer.cancel();
    record(outcome, { entry });
    if (outcome == Outcome::Snoozed && entry.source.isReminder()) {
        if (ReminderKeeping *scheduler = m_scheduler.get())
            scheduler->snooze(
                entry.source.reminderId, std::chrono::seconds(qint64(m_settings.snoozeMinutes()) * 60));
    }
    // Time spent in a break does not make the alerts behind it stale.
    if (entry.breakEndsAt)
        m_queue.restartWaiting(m_clock.now());
    record(Outcome::Expired, promoteNext());
    const std::optional<Entry> next = m_queue.current;

    if (wasInPill) {
        resolveFromPill(entry, outcome, next);
        return;
    }
    if ((outcome == Outcome::Done || outcome == Outcome::BreakTaken) && m_model.isInteractive()) {
        m_model.complete(content(next), message);
        if (next)
            startAutoHide();
        return;
    }
    show(next);
}

void NotchAlertController::skipAll()
{
    m_autoHide.cancel();
    m_breakTimer.cancel();
    clearBreakFromPill();
    record(Outcome::Skipped, m_queue.removeAll());
    m_model.dismiss();
}

void NotchAlertController::hadBreak()
{
    if (!m_queue.current || !m_queue.current->source.isReminder())
        return;
    const qint64 id = m_queue.current->source.reminderId;
    resolve(Outcome::BreakTaken, hadBreakMessage());
    if (Reminder *reminder = m_context.findReminder(id)) {
        reminder->setSkipsWhenAwayChoice(true);
        if (!m_context.save())
            qCWarning(lcNotchAlert) << "could not save the away choice:" << m_context.lastError();
    }
}

void NotchAlertController::perform(FocusAlertAction action)
{
    if (FocusAlertAnswering *focus = m_focus.get()) {
        switch (action) {
        case FocusAlertAction::ExtendFocus:
            focus->extendFocus();
            break;
        case FocusAlertAction::SkipBreak:
            focus->skip();
            break;
        case FocusAlertAction::StartFocus:
            focus->startNextFocus();
            break;
        case FocusAlertAction::ExtendBreak:
            focus->extendBreak();
            break;
        }
    }
    if (m_queue.current && m_queue.current->source.isFocus())
        resolve(Outcome::Skipped);
}

void NotchAlertController::record(Outcome outcome, const QList<Entry> &entries)
{
    const QDateTime now = m_clock.now();
    bool tried = false;
    for (const Entry &entry : entries) {
        if (!entry.source.isReminder())
            continue;
        const QDateTime fireDate = entry.missedAt.value_or(entry.fireDate);
        bool readFailed = false;
        Reminder *reminder = m_context.findReminder(entry.source.reminderId, &readFailed);
        ReminderEvent event;
        if (reminder) {
            event = ReminderEvent::make(*reminder, fireDate, outcome, now);
        } else if (readFailed) {
            // The answer still counts: the alert carries what the event keeps.
            qCWarning(lcNotchAlert) << "reminder could not be read, recording the answer from the alert:"
                                    << m_context.lastError();
            event.reminderId = entry.source.reminderId;
            event.fireDate = fireDate;
            event.respondedAt = now;
            event.outcomeRaw = ReminderEvent::rawValue(outcome);
            event.reminderTitle = entry.title;
            event.kindRaw = rawValue(entry.kind);
        } else {
            continue; // deleted while its alert showed
        }
        m_context.insert(event);
        tried = true;
    }
    // Saved whether or not each insert went through: the save commits what
    // did, and ends a transaction that a failed insert left failed (keeping
    // its answers in memory), so nothing waits half done for the next
    // change. A store that cannot take them now keeps them and says so
    // itself, once.
    if (tried && !m_context.save() && !m_context.writesFailing())
        qCWarning(lcNotchAlert) << "answers not saved:" << m_context.lastError();
}

// ---- Presence

QList<ReminderUpcomingItem> NotchAlertController::items(const QList<Entry> &entries)
{
    QList<ReminderUpcomingItem> items;
    for (const Entry &entry : entries) {
        if (!entry.source.isReminder())
            continue;
        ReminderUpcomingItem item;
        item.id = entry.source.reminderId;
        item.title = entry.title;
        item.kind = entry.kind;
        item.details = entry.details;
        item.durationSeconds = entry.durationSeconds;
        item.skipsWhenAway = entry.skipsWhenAway;
        item.missedAt = entry.missedAt.value_or(entry.fireDate);
        item.keptReason = entry.keptReason;
        item.systemImage = entry.systemImage;
        item.animation = entry.animation;
        items.append(item);
    }
    return items;
}

void NotchAlertController::handBack(const QList<Entry> &entries)
{
    if (ReminderKeeping *scheduler = m_scheduler.get())
        scheduler->keepAfterAway(items(entries));
}

void NotchAlertController::userWentAway()
{
    if (m_queue.isBreakRunning()) {
        const QList<Entry> waiting = std::exchange(m_queue.waiting, {});
        handBack(waiting);
        m_model.setQueuedCount(0);
        return;
    }
    if (m_queue.isEmpty())
        return;
    m_autoHide.cancel();
    m_breakTimer.cancel();
    clearBreakFromPill();
    handBack(m_queue.removeAll());
    m_model.dismiss();
}

void NotchAlertController::userGotBusy(Presence::Busy busy)
{
    const QList<Entry> waiting = std::exchange(m_queue.waiting, {});
    if (waiting.isEmpty())
        return;
    if (ReminderKeeping *scheduler = m_scheduler.get())
        scheduler->keepWhileBusy(items(waiting), busy);
    m_model.setQueuedCount(0);
}

// ---- Store

void NotchAlertController::refreshFromStore()
{
    QList<Entry> entries = m_queue.waiting;
    if (m_queue.current)
        entries.prepend(*m_queue.current);
    QSet<qint64> ids;
    for (const Entry &entry : std::as_const(entries)) {
        if (entry.source.isReminder())
            ids.insert(entry.source.reminderId);
    }
    if (ids.isEmpty())
        return;

    QSet<qint64> gone;
    bool currentChanged = false;
    for (qint64 id : std::as_const(ids)) {
        bool readFailed = false;
        Reminder *reminder = m_context.findReminder(id, &readFailed);
        if (!reminder) {
            // A read that failed says nothing about the reminder: its alert stays.
            if (!readFailed)
                gone.insert(id);
            continue;
        }
        if (!reminder->isOn()) {
            gone.insert(id);
            continue;
        }
        currentChanged
            = m_queue.update(id, reminder->displayTitle(), reminder->displayDetails(),
                  reminder->durationSeconds(), displaySymbol(reminder->symbolName(), reminder->title()),
                  displayAnimation(reminder->animationChoice(), reminder->title()))
            || currentChanged;
    }

    const bool breakWasRunning = m_queue.isBreakRunning();
    if (!m_queue.remove(gone)) {
        if (currentChanged && m_queue.current) {
            if (m_isBreakInPill) {
                if (LivePillLink *live = m_live.get())
                    live->update(breakActivity(*m_queue.current), LiveActivity::Source::MicroBreak);
            } else {
                m_model.present(content(*m_queue.current));
            }
        } else {
            updateQueuedCount();
        }
        return;
    }
    m_autoHide.cancel();
    m_breakTimer.cancel();
    clearBreakFromPill();
    if (breakWasRunning)
        m_queue.restartWaiting(m_clock.now());
    showNext();
}

// ---- Content

std::optional<NotchAlertContent> NotchAlertController::content(const std::optional<Entry> &entry) const
{
    if (!entry)
        return std::nullopt;
    return content(*entry);
}

NotchAlertContent NotchAlertController::content(const Entry &entry) const
{
    NotchAlertContent c;
    c.id = entry.id;
    c.queuedCount = int(m_queue.waiting.size());
    if (entry.source.isFocus()) {
        const FocusAlert &alert = entry.source.focus;
        c.snoozeMinutes = 5;
        if (alert.kind == FocusAlert::Kind::FocusEnded) {
            c.title = tr("Focus done");
            c.detail = (alert.isLong ? tr("Time for a %1 min long break. Step away from the screen.")
                                     : tr("Time for a %1 min break. Step away from the screen."))
                           .arg(alert.breakMinutes);
            c.systemImage = QStringLiteral("cup.and.saucer.fill");
            c.durationSeconds = alert.breakMinutes * 60;
            c.breakEndsAt = alert.breakEndsAt;
            c.style = NotchAlertContent::Style::FocusEnded;
        } else {
            c.title = tr("Break's over");
            c.detail = tr("Ready for the next focus block?");
            c.systemImage = QStringLiteral("target");
            c.style = NotchAlertContent::Style::BreakEnded;
        }
        return c;
    }
    c.title = entry.title;
    c.detail = entry.details;
    c.systemImage = entry.systemImage;
    c.animation = entry.animation;
    c.snoozeMinutes = m_settings.snoozeMinutes();
    c.durationSeconds = entry.durationSeconds;
    c.breakEndsAt = entry.breakEndsAt;
    c.notice = entry.notice();
    c.offersHadBreak = entry.keptReason == KeptReason::Away && !entry.skipsWhenAway;
    const LivePillLink *live = m_live.get();
    c.canHideInPill
        = entry.breakEndsAt && live && m_screen && live->canShow(LiveActivity::Source::MicroBreak, *m_screen);
    c.style = NotchAlertContent::Style::Reminder;
    return c;
}

std::optional<LiveActivity> NotchAlertController::breakActivity(const Entry &entry) const
{
    if (entry.source.isFocus() || !entry.breakEndsAt || !entry.durationSeconds)
        return std::nullopt;
    LiveActivity activity;
    activity.systemImage = entry.systemImage;
    activity.tint = LiveActivity::Tint::Mint;
    activity.title = entry.title;
    if (!entry.details.isEmpty())
        activity.subtitle = entry.details;
    activity.endsAt = *entry.breakEndsAt;
    activity.duration = *entry.durationSeconds;
    activity.controls = { LiveActivity::Control::FinishBreak, LiveActivity::Control::StopBreak };
    activity.opensOnClick = true;
    return activity;
}

// ---- Panel and pointer

void NotchAlertController::show(const std::optional<Entry> &entry)
{
    if (!entry) {
        m_model.dismiss();
        return;
    }
    if (m_model.phase() == NotchAlertPhase::Hidden)
        placePanel();
    m_model.present(content(*entry));
    startAutoHide();
}

void NotchAlertController::placePanel()
{
    if (!m_panel)
        return;
    const AlertStyle style = m_settings.alertStyle();
    const std::optional<AlertPlacement> placement = m_panel->place(style);
    if (!placement)
        return;
    m_screen = placement->screenName;
    m_placedStyle = style;
    m_model.setHasNotch(placement->hasNotch);
    m_model.setStyle(style);
    LivePillLink *live = m_live.get();
    const std::optional<double> restingWidth = live ? live->restingWidth(*m_screen) : std::nullopt;
    m_model.setRestingWidth(restingWidth);
    if (restingWidth && live) {
        live->cancelHover();
        live->shrink();
        live->setCovered(true);
    }
    QPointer<NotchAlertController> self(this);
    m_panel->startPointerTracking([self](bool inside) {
        if (self)
            self->updatePointer(inside);
    });
    updatePointer(m_panel->isPointerInside());
}

void NotchAlertController::updatePointer(bool inside)
{
    m_model.setIsHovered(inside);
}

void NotchAlertController::screensDidChange()
{
    if (m_model.phase() != NotchAlertPhase::Hidden)
        placePanel();
}

// ---- Auto-hide

void NotchAlertController::startAutoHide()
{
    m_autoHide.cancel();
    m_autoHideRemainingMs = autoHideMs(m_settings.alertAutoHide());
    m_autoHide.start(tick, [this] { autoHideTick(); });
}

void NotchAlertController::autoHideTick()
{
    // Time counts only while the alert can be answered and the pointer is
    // elsewhere: not while it grows, collapses or shows a completion.
    if (m_autoHideRemainingMs && m_model.isInteractive() && !m_model.isHovered())
        *m_autoHideRemainingMs -= tick.count();
    const QList<Entry> stale = m_queue.removeStale(m_clock.now());
    if (!stale.isEmpty()) {
        record(Outcome::Expired, stale);
        updateQueuedCount();
    }
    if (!m_autoHideRemainingMs || *m_autoHideRemainingMs > 0) {
        m_autoHide.start(tick, [this] { autoHideTick(); });
        return;
    }
    resolve(Outcome::Expired);
}

// ---- Timed break

void NotchAlertController::startBreak()
{
    if (!m_queue.current || !m_queue.current->durationSeconds || m_queue.isBreakRunning())
        return;
    m_autoHide.cancel(); // a running break never expires
    m_queue.current->breakEndsAt = m_clock.now().addSecs(*m_queue.current->durationSeconds);
    LivePillLink *live = m_live.get();
    if (m_placedStyle == AlertStyle::Compact && live && m_screen
        && live->canShow(LiveActivity::Source::MicroBreak, *m_screen)) {
        moveBreakToPill();
        scheduleBreakEnd();
        return;
    }
    m_model.present(content(*m_queue.current));
    m_breakTimer.start(1500ms, [this] { breakLook(); });
}

// The one look at where a break started in the card should run: a hovered
// card keeps it; a long break or one without a figure moves to the pill.
void NotchAlertController::breakLook()
{
    if (!m_queue.current || !m_queue.current->breakEndsAt)
        return;
    const QDateTime end = *m_queue.current->breakEndsAt;
    if (m_model.isHovered() && m_clock.now() < end) {
        m_breakTimer.start(tick, [this] { breakLook(); });
        return;
    }
    const Entry &entry = *m_queue.current;
    const bool longOrPlain = !entry.animation || !entry.durationSeconds || *entry.durationSeconds > 60;
    if (m_clock.now().msecsTo(end) > 1000 && longOrPlain)
        moveBreakToPill();
    scheduleBreakEnd();
}

// Sleeps on the clock that counts through suspend, so a break whose end
// passed while the machine slept ends on waking.
void NotchAlertController::scheduleBreakEnd()
{
    if (!m_queue.current || !m_queue.current->breakEndsAt)
        return;
    const qint64 left = std::max<qint64>(0, m_clock.now().msecsTo(*m_queue.current->breakEndsAt));
    m_breakTimer.start(std::chrono::milliseconds(left), [this] { breakEnded(); });
}

void NotchAlertController::breakEnded()
{
    if (m_settings.playsBreakEndSound())
        m_sounds.play(QStringLiteral("Glass"));
    resolve(Outcome::Done);
}

void NotchAlertController::moveBreakToPill()
{
    LivePillLink *live = m_live.get();
    if (!live || !m_screen || !m_queue.current)
        return;
    const std::optional<LiveActivity> activity = breakActivity(*m_queue.current);
    if (!activity || !live->canShow(LiveActivity::Source::MicroBreak, *m_screen))
        return;
    m_isBreakInPill = true;
    live->update(activity, LiveActivity::Source::MicroBreak);
    m_model.dismiss();
}

void NotchAlertController::showBreakInCard()
{
    if (!m_isBreakInPill || !m_queue.current)
        return;
    m_isBreakInPill = false;
    if (LivePillLink *live = m_live.get())
        live->update(std::nullopt, LiveActivity::Source::MicroBreak);
    placePanel();
    m_model.present(content(*m_queue.current));
}

void NotchAlertController::clearBreakFromPill()
{
    if (!m_isBreakInPill)
        return;
    m_isBreakInPill = false;
    if (LivePillLink *live = m_live.get())
        live->update(std::nullopt, LiveActivity::Source::MicroBreak);
}

void NotchAlertController::liveDidChange()
{
    LivePillLink *live = m_live.get();
    if (m_isBreakInPill && (!live || live->showing() != LiveActivity::Source::MicroBreak)) {
        m_isBreakInPill = false;
        if (live)
            live->update(std::nullopt, LiveActivity::Source::MicroBreak);
        if (m_queue.current) {
            placePanel();
            m_model.present(content(*m_queue.current));
        }
        return;
    }
    if (m_model.phase() == NotchAlertPhase::Hidden || !m_screen)
        return;
    const std::optional<double> width = live ? live->restingWidth(*m_screen) : std::nullopt;
    if (width == m_model.restingWidth())
        return;
    m_model.setRestingWidth(width, NotchAlertMotion::Name::Collapse);
    if (width && live) {
        live->cancelHover();
        live->shrink();
        live->setCovered(true);
    }
}

void NotchAlertController::resolveFromPill(
    const Entry &entry, Outcome outcome, const std::optional<Entry> &next)
{
    LivePillLink *live = m_live.get();
    if (outcome != Outcome::Done) {
        if (live)
            live->update(std::nullopt, LiveActivity::Source::MicroBreak);
        show(next);
        return;
    }
    placePanel();
    m_model.celebrate(content(entry), content(next));
    if (live)
        live->update(std::nullopt, LiveActivity::Source::MicroBreak);
    if (next)
        startAutoHide();
}
