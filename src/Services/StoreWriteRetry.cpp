/*
 * Retries unsaved writes on a timer while the context reports failing writes. follow() runs at
 * construction and on each writesFailingChanged signal: it cancels the timer when writes succeed,
 * or when the store refuses answers by its own rule and nothing is unsaved, and otherwise keeps
 * one retry pending. Each retry calls retryUnsaved and then follow() again, so a failure that
 * persists re-arms the timer every interval.
 */
#include "Services/StoreWriteRetry.h"

#include "Persistence/ModelContext.h"

#include <QCoreApplication>

StoreWriteRetry::StoreWriteRetry(ModelContext &context, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_retry(timers)
{
    connect(&m_context, &ModelContext::writesFailingChanged, this, &StoreWriteRetry::follow);
    // Covers a context that is already failing when this object is made, since no change signal
    // will come for it.
    follow();
}

void StoreWriteRetry::follow()
{
    // A store that refuses answers by a rule of its own takes nothing by
    // being asked again: only a later answer can show it takes them.
    if (!m_context.writesFailing() || (m_context.refusesAnswers() && m_context.unsavedCount() == 0)) {
        m_retry.cancel();
        return;
    }
    // A pending retry is left alone, so repeated signals do not push it back.
    if (m_retry.isActive())
        return;
    m_retry.start(interval, [this] {
        m_context.retryUnsaved();
        follow();
    });
}

QString StoreWriteRetry::notice(const ModelContext &context)
{
    if (!context.writesFailing())
        return {};
    // Refusal is told before a full disk, which is told before the general failure.
    if (context.refusesAnswers())
        return QCoreApplication::translate("StoreNotice",
            "Zorvik's data file refuses your answers, so they aren't saved. Reminders still come as usual.");
    if (context.unsavedForFullDisk())
        return QCoreApplication::translate("StoreNotice",
            "The disk is full, so Zorvik can't save your answers. It keeps them and saves them as soon as "
            "there is space again.");
    return QCoreApplication::translate("StoreNotice",
        "Zorvik can't save your answers right now. It keeps them and saves them as soon as it can.");
}
