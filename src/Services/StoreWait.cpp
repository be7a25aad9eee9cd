/*
 * Runs the launch's repeated attempts to open a held store on timers. start() tries once, re-arms
 * a retry timer after each Held result, and starts a separate notice timer only if the first try
 * left the wait open. end() cancels both timers, records the final state and emits ended() only
 * when leaving Waiting, so each wait ends once. The notice texts are translatable statics
 * independent of any instance.
 */
#include "Services/StoreWait.h"

#include <QCoreApplication>

StoreWait::StoreWait(TimerService &timers, std::function<Attempt()> tryOpen, QObject *parent)
    : QObject(parent)
    , m_tryOpen(std::move(tryOpen))
    , m_retry(timers)
    , m_notice(timers)
{ }

StoreWait::State StoreWait::start()
{
    // Calling start() again does not restart the wait. It only reports where it stands.
    if (m_state != State::NotStarted)
        return m_state;
    m_state = State::Waiting;
    tryOnce();
    // The notice counts from the first try that found the store held, not
    // from each retry: the user's wait is what grows long.
    if (m_state == State::Waiting)
        m_notice.start(noticeAfter, [this] {
            m_noticeDue = true;
            emit noticeDue();
        });
    return m_state;
}

void StoreWait::stop()
{
    // Stopping before start() marks the wait Stopped without emitting ended(), and a later start()
    // then does nothing.
    if (m_state == State::Waiting || m_state == State::NotStarted)
        end(State::Stopped);
}

void StoreWait::tryOnce()
{
    switch (m_tryOpen()) {
    case Attempt::Opened:
        end(State::Opened);
        return;
    case Attempt::Failed:
        end(State::Failed);
        return;
    case Attempt::Held:
        break;
    }
    // A quit that came while the try ran wants no further one.
    if (m_state == State::Waiting)
        m_retry.start(retryInterval, [this] { tryOnce(); });
}

void StoreWait::end(State state)
{
    m_retry.cancel();
    m_notice.cancel();
    // Read before the state changes, because only a wait that was under way reports its end.
    const bool waited = m_state == State::Waiting;
    m_state = state;
    if (waited)
        emit ended(state);
}

QString StoreWait::noticeTitle()
{
    return QCoreApplication::translate("StoreWait", "Zorvik Is Waiting");
}

QString StoreWait::noticeText()
{
    return QCoreApplication::translate("StoreWait", "Zorvik is waiting for its data file");
}

QString StoreWait::noticeDetail(const QString &storeFile)
{
    return QCoreApplication::translate("StoreWait",
        "Another program is using the file that holds your reminders and stats (%1). Zorvik starts "
        "as soon as that program lets go of it.")
        .arg(storeFile);
}

QString StoreWait::quitButton()
{
    return QCoreApplication::translate("StoreWait", "Quit");
}
