#include "Services/FocusTimer.h"

#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Platform/SystemClockWatcher.h"
#include "Platform/SystemSoundPlaying.h"
#include "Services/ReminderScheduler.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcFocusTimer, "zorvik.focus")

namespace {

// Whole seconds, halves away from zero.
int wholeSeconds(double seconds)
{
    return int(std::llround(seconds));
}

} // namespace

FocusTimer::FocusTimer(AppSettings &settings, ModelContext &context, ReminderScheduler &scheduler,
    const Platform &platform, PresenceProvider presence, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_context(context)
    , m_scheduler(scheduler)
    , m_platform(platform)
    , m_presence(std::move(presence))
    , m_now(platform.clock.now())
    , m_ticker(platform.timers)
{
    closeBlocksLeftRunning();
    if (SystemClockWatcher *watcher = m_platform.clockWatcher) {
        // A wake-up is a sleep computed from the wall clock; after the clock
        // is set it would come a phase late, so compute it again.
        connect(watcher, &SystemClockWatcher::clockChanged, this, [this] {
            if (m_session && !m_terminated)
                scheduleWake(m_platform.clock.now());
        });
    }
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &FocusTimer::appWillTerminate);
}

FocusTimer::~FocusTimer() = default;

void FocusTimer::setPresenter(FocusAlertPresenting *presenter, QObject *lifetime)
{
    m_presenter = presenter;
    m_presenterLifetime = lifetime;
}

FocusAlertPresenting *FocusTimer::presenter() const
{
    return m_presenterLifetime ? m_presenter : nullptr;
}

// ---------------------------------------------------------------------------
// Operations

void FocusTimer::start()
{
    if (m_session || m_terminated)
        return;
    const QDateTime now = m_platform.clock.now();
    // A plan edited by hand can hold any number; the session runs on one
    // within the editor's ranges.
    const FocusSession session = FocusSession::started(m_settings.focusPlan().clampedToEditorRanges(), now);
    setSession(session);
    beginBlock(session, now);
    update();
}

template<class Change> void FocusTimer::operate(Change change)
{
    if (!m_session || m_terminated)
        return;
    const QDateTime now = m_platform.clock.now();
    std::optional<FocusSession> session = *m_session;
    change(session, now);
    setSession(std::move(session));
    m_pendingAlert.reset();
    withdrawAlerts();
    update();
}

void FocusTimer::pause()
{
    operate([](std::optional<FocusSession> &session, const QDateTime &now) {
        if (!session->endsAt)
            return;
        const double left = double(now.msecsTo(*session->endsAt)) / 1000.0;
        session->pausedRemaining = std::isnan(left) ? 0.0 : std::max(0.0, left);
        session->endsAt.reset();
    });
}

void FocusTimer::resume()
{
    operate([](std::optional<FocusSession> &session, const QDateTime &now) {
        if (!session->pausedRemaining)
            return;
        session->endsAt = now.addMSecs(qint64(std::llround(*session->pausedRemaining * 1000.0)));
        session->pausedRemaining.reset();
    });
}

void FocusTimer::skip()
{
    operate([this](std::optional<FocusSession> &session, const QDateTime &now) {
        switch (session->phase) {
        case FocusSession::Phase::Focus:
            endBlock(*session, now, false);
            session->endFocus(now);
            break;
        case FocusSession::Phase::ShortBreak:
        case FocusSession::Phase::LongBreak:
            session->phase = FocusSession::Phase::Ready;
            session->phaseStartedAt = now;
            session->phaseDuration = 0;
            session->endsAt.reset();
            session->pausedRemaining.reset();
            break;
        case FocusSession::Phase::Ready:
            ++session->round;
            session->startFocus(now);
            beginBlock(*session, now);
            break;
        }
    });
}

void FocusTimer::stop()
{
    operate([this](std::optional<FocusSession> &session, const QDateTime &now) {
        if (session->phase == FocusSession::Phase::Focus)
            endBlock(*session, now, false);
        session.reset();
        m_block.reset();
        m_blockSecondsBefore = 0;
    });
}

void FocusTimer::startNextFocus()
{
    operate([this](std::optional<FocusSession> &session, const QDateTime &now) {
        if (session->phase != FocusSession::Phase::Ready)
            return;
        ++session->round;
        session->startFocus(now);
        beginBlock(*session, now);
    });
}

void FocusTimer::extendBreak()
{
    operate([](std::optional<FocusSession> &session, const QDateTime &now) {
        if (session->phase != FocusSession::Phase::Ready)
            return;
        session->phase = FocusSession::Phase::ShortBreak;
        session->phaseStartedAt = now;
        session->phaseDuration = extensionMinutes * 60.0;
        session->endsAt = now.addSecs(extensionMinutes * 60);
        session->pausedRemaining.reset();
    });
}

void FocusTimer::extendFocus()
{
    operate([this](std::optional<FocusSession> &session, const QDateTime &now) {
        if (!session->isBreak())
            return;
        session->extendFocus(extensionMinutes, now);
        reopenBlock();
    });
}

void FocusTimer::presenceDidChange(const Presence &presence)
{
    if (!presence.isPresent())
        return;
    const std::optional<FocusAlert> held = std::exchange(m_pendingAlert, std::nullopt);
    if (!m_session)
        return;
    if (m_session->phase == FocusSession::Phase::Ready) {
        // Someone back at the computer while the session waits is told again
        // that the break is over, even after dismissing it before.
        present(FocusAlert::breakEnded());
    } else if (m_session->isBreak() && held && held->kind == FocusAlert::Kind::FocusEnded) {
        present(*held);
    }
}

void FocusTimer::appWillTerminate()
{
    if (m_terminated)
        return;
    // The hook may be reached twice (a signal, then the quit it causes):
    // only the first call closes the block, and nothing wakes afterwards.
    m_terminated = true;
    m_ticker.cancel();
    m_wakeTime.reset();
    if (m_session && m_session->phase == FocusSession::Phase::Focus)
        endBlock(*m_session, m_platform.clock.now(), false);
}

// ---------------------------------------------------------------------------
// Update, wake-ups and ticks

void FocusTimer::setSession(std::optional<FocusSession> session)
{
    if (session == m_session)
        return;
    m_session = std::move(session);
    emit sessionChanged();
}

void FocusTimer::update()
{
    const QDateTime now = m_platform.clock.now();
    if (now != m_now) {
        m_now = now;
        emit nowChanged();
    }
    m_scheduler.setHoldingReminders(
        m_session && m_session->phase == FocusSession::Phase::Focus && !m_session->isPaused());
    keepBlockCurrent();
    scheduleWake(m_now);
    if (onUpdate)
        onUpdate();
}

void FocusTimer::scheduleWake(const QDateTime &now)
{
    m_ticker.cancel();
    m_wakeTime.reset();
    if (!m_session || m_terminated)
        return;
    QDateTime wake;
    if (const std::optional<QDateTime> &endsAt = m_session->endsAt) {
        // Wake each time the time left reaches a whole minute, and at the end,
        // so minute texts change on time.
        const qint64 leftMs = now.msecsTo(*endsAt);
        const qint64 wholeMinutes = leftMs > 0 ? (leftMs + 59'999) / 60'000 - 1 : -1;
        wake = wholeMinutes >= 0 ? endsAt->addSecs(-60 * wholeMinutes) : *endsAt;
    } else if (m_session->phase == FocusSession::Phase::Ready) {
        wake = m_session->phaseStartedAt.addSecs(readyTimeoutSeconds);
    } else {
        return; // paused: nothing to wake for
    }
    m_wakeTime = wake;
    const qint64 delayMs = std::max<qint64>(0, m_platform.clock.now().msecsTo(wake));
    m_ticker.start(std::chrono::milliseconds(delayMs), [this] {
        m_wakeTime.reset();
        tick();
    });
}

void FocusTimer::tick()
{
    if (!m_session || m_terminated)
        return;
    const QDateTime now = m_platform.clock.now();
    FocusSession session = *m_session;
    std::optional<FocusSession::Transition> last;
    // Ready has no end, so one tick passes at most one focus end and one
    // break end: a machine that slept through both catches up at once.
    while (session.endsAt && now >= *session.endsAt) {
        const QDateTime end = *session.endsAt;
        if (session.isBreak()) {
            session.phase = FocusSession::Phase::Ready;
            session.phaseStartedAt = end;
            session.phaseDuration = 0;
            session.endsAt.reset();
            session.pausedRemaining.reset();
            last = FocusSession::Transition::BreakEnded;
        } else {
            const FocusSession before = session;
            // The break is timed from the scheduled end of focus, not from
            // when the timer noticed it.
            last = session.endFocus(end);
            endBlock(before, end, true);
        }
    }
    setSession(session);
    if (session.phase == FocusSession::Phase::Ready
        && session.phaseStartedAt.msecsTo(now) >= readyTimeoutSeconds * 1000) {
        stop();
        return;
    }
    if (last)
        announce(*last, session);
    update();
}

void FocusTimer::announce(FocusSession::Transition transition, const FocusSession &session)
{
    FocusAlert alert = FocusAlert::breakEnded();
    if (transition == FocusSession::Transition::FocusEnded) {
        if (!session.isBreak() || !session.endsAt)
            return;
        alert = FocusAlert::focusEnded(*session.endsAt, int(session.phaseDuration / 60),
            session.phase == FocusSession::Phase::LongBreak);
    }
    // Asking may report a change of presence (and re-enter the timer) before
    // it answers; showing replaces, so an alert shown twice stays one.
    const Presence presence = m_presence ? m_presence() : Presence::present();
    if (m_settings.playsBreakEndSound() && !presence.isBusy()) {
        m_platform.sounds.play(transition == FocusSession::Transition::FocusEnded ? QStringLiteral("Glass")
                                                                                  : QStringLiteral("Hero"));
    }
    if (presence.isPresent())
        present(alert);
    else
        m_pendingAlert = alert;
}

void FocusTimer::present(const FocusAlert &alert)
{
    if (FocusAlertPresenting *shown = presenter())
        shown->presentFocusAlert(alert);
}

void FocusTimer::withdrawAlerts()
{
    if (FocusAlertPresenting *shown = presenter())
        shown->removeFocusAlerts();
}

// ---------------------------------------------------------------------------
// Focus blocks

void FocusTimer::beginBlock(const FocusSession &session, const QDateTime &at)
{
    m_block = FocusBlock::open(at, session.plan.focusMinutes);
    m_blockSecondsBefore = 0;
    storeBlock();
}

void FocusTimer::endBlock(const FocusSession &session, const QDateTime &at, bool finished)
{
    if (!m_block)
        return;
    const double elapsed = session.phase == FocusSession::Phase::Ready ? 0 : session.elapsed(at);
    m_block->focusedSeconds = m_blockSecondsBefore + wholeSeconds(elapsed);
    m_blockSecondsBefore = m_block->focusedSeconds;
    m_block->end = at;
    // An extension keeps what its first focus phase earned.
    if (!session.isExtension)
        m_block->finished = finished;
    storeBlock();
}

void FocusTimer::reopenBlock()
{
    if (!m_block)
        return;
    m_block->plannedMinutes += extensionMinutes;
    m_block->end.reset();
    storeBlock();
}

void FocusTimer::keepBlockCurrent()
{
    if (!m_session || m_session->phase != FocusSession::Phase::Focus || !m_block)
        return;
    const int seconds = m_blockSecondsBefore + wholeSeconds(m_session->elapsed(m_now));
    if (seconds == m_block->focusedSeconds)
        return;
    m_block->focusedSeconds = seconds;
    storeBlock();
}

void FocusTimer::storeBlock()
{
    // Nothing saves by itself in this store: commit each change now, so a
    // crash or kill loses at most the last minute of a running block.
    // A block the store cannot take now is kept by it and written later.
    const bool written = m_block->id == 0 ? m_context.insert(*m_block) : m_context.update(*m_block);
    // Saved even when the write failed: that ends its transaction.
    const bool saved = m_context.save();
    if ((!written || !saved) && !m_context.writesFailing())
        qCWarning(lcFocusTimer) << "focus block not stored:" << m_context.lastError();
}

void FocusTimer::closeBlocksLeftRunning()
{
    FocusBlockQuery query;
    query.onlyOpen = true;
    query.order = FocusBlockQuery::Order::None;
    const QList<FocusBlock> open = m_context.fetchFocusBlocks(query);
    if (open.isEmpty())
        return;
    for (FocusBlock block : open) {
        // The last credited second is the best guess of when it ended.
        block.end = block.start.addSecs(block.focusedSeconds);
        m_context.update(block);
    }
    if (!m_context.save())
        qCWarning(lcFocusTimer) << "open focus blocks not closed:" << m_context.lastError();
}
