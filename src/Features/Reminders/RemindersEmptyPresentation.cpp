/*
 * Backs the empty screen for one reminder kind. It offers the suggested starter templates, each
 * with a one-line summary, and adds one of them as a reminder of that kind. A failed add keeps the
 * store's error in m_saveError until clearSaveError() is called.
 */
#include "Features/Reminders/RemindersEmptyPresentation.h"

#include "Domain/DurationText.h"
#include "Domain/IntervalText.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"
#include "Services/LibraryAdd.h"

#include <QVariantMap>

#include <algorithm>

RemindersEmptyPresentation::RemindersEmptyPresentation(
    ReminderKind kind, ModelContext *context, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_context(context)
    , m_clock(clock)
{
    // Only starters marked suggested are kept, in the order starters() gives them; popular() and
    // addPopular() both read only this list.
    for (const ReminderTemplate &starter : ReminderTemplate::starters()) {
        if (starter.isSuggested)
            m_popular.append(starter);
    }
}

QString RemindersEmptyPresentation::symbol() const
{
    return isPrivate() ? QStringLiteral("house") : QStringLiteral("briefcase");
}

QString RemindersEmptyPresentation::summary(const ReminderTemplate &reminderTemplate)
{
    QString text = IntervalText::every(reminderTemplate.intervalMinutes);
    // The break part is added only when the template has a duration, and is joined to the interval
    // text with a middle dot.
    if (reminderTemplate.durationSeconds)
        text += QStringLiteral(" \u00B7 ") + DurationText::shortText(*reminderTemplate.durationSeconds)
            + QStringLiteral(" break");
    return text;
}

QVariantList RemindersEmptyPresentation::popular() const
{
    QVariantList rows;
    for (const ReminderTemplate &t : m_popular) {
        rows.append(QVariantMap { { QStringLiteral("id"), t.id }, { QStringLiteral("title"), t.title },
            { QStringLiteral("symbol"), t.systemImage }, { QStringLiteral("summary"), summary(t) } });
    }
    return rows;
}

bool RemindersEmptyPresentation::addPopular(const QString &templateId)
{
    const auto found = std::find_if(m_popular.begin(), m_popular.end(),
        [&templateId](const ReminderTemplate &t) { return t.id == templateId; });
    // An unknown id or a missing context returns false without setting an error.
    if (found == m_popular.end() || !m_context)
        return false;
    // The screen shows this only while its kind has no reminders, so there
    // is nothing of the kind to place around.
    const LibraryAdd::Result result
        = LibraryAdd::insert({ LibraryAdd::item(*found, m_kind) }, m_hours, {}, *m_context, m_clock.now());
    if (result.saved)
        return true;
    // The signal fires only when the message differs, so repeating the same failure does not emit
    // again.
    if (m_saveError != result.error) {
        m_saveError = result.error;
        emit saveErrorChanged();
    }
    return false;
}

void RemindersEmptyPresentation::clearSaveError()
{
    if (m_saveError.isEmpty())
        return;
    m_saveError.clear();
    emit saveErrorChanged();
}
