#include "Features/Reminders/RemindersGridPresentation.h"

#include "Domain/Reminder.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"

#include <algorithm>
#include <cmath>

RemindersGridPresentation::RemindersGridPresentation(
    ModelContext *context, const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_clock(clock)
    , m_timers(timers)
{ }

void RemindersGridPresentation::configure(ReminderCardPresentation *card) const
{
    if (m_calendar)
        card->setCalendar(*m_calendar);
    card->setWorkingHours(m_hours);
    card->setRow(m_day.rows.contains(card->reminderId())
            ? std::optional<TodayAlerts::Row>(m_day.rows.value(card->reminderId()))
            : std::nullopt);
    card->setHidden(m_hiddenId != 0 && card->reminderId() == m_hiddenId);
    card->setActive(m_active);
}

void RemindersGridPresentation::setReminders(const QList<Reminder *> &reminders)
{
    QList<ReminderCardPresentation *> cards;
    QList<ReminderCardPresentation *> old = m_cards;
    for (Reminder *reminder : reminders) {
        if (!reminder)
            continue;
        const auto found = std::find_if(old.begin(), old.end(),
            [reminder](ReminderCardPresentation *card) { return card->reminder() == reminder; });
        if (found != old.end()) {
            cards.append(*found);
            old.erase(found);
            continue;
        }
        auto *card = new ReminderCardPresentation(*reminder, m_context, m_clock, m_timers, this);
        connect(
            card, &ReminderCardPresentation::saveFailed, this, &RemindersGridPresentation::reportSaveFailure);
        configure(card);
        cards.append(card);
    }
    if (cards == m_cards)
        return;
    m_cards = cards;
    emit cardsChanged();
    // Views may still hold the cards that left until they rebuild.
    for (ReminderCardPresentation *gone : old)
        gone->deleteLater();
}

void RemindersGridPresentation::setDay(const TodayAlerts::Day &day)
{
    m_day = day;
    for (ReminderCardPresentation *card : std::as_const(m_cards))
        configure(card);
}

void RemindersGridPresentation::setHiddenId(qint64 id)
{
    m_hiddenId = id;
    for (ReminderCardPresentation *card : std::as_const(m_cards))
        card->setHidden(id != 0 && card->reminderId() == id);
}

void RemindersGridPresentation::setWorkingHours(const WorkingHours &hours)
{
    m_hours = hours;
    for (ReminderCardPresentation *card : std::as_const(m_cards))
        card->setWorkingHours(hours);
}

void RemindersGridPresentation::setCalendar(const Calendar &calendar)
{
    m_calendar = calendar;
    for (ReminderCardPresentation *card : std::as_const(m_cards))
        card->setCalendar(calendar);
}

void RemindersGridPresentation::refresh()
{
    for (ReminderCardPresentation *card : std::as_const(m_cards))
        card->refresh();
}

ReminderCardPresentation *RemindersGridPresentation::card(qint64 reminderId) const
{
    for (ReminderCardPresentation *card : m_cards) {
        if (card->reminderId() == reminderId)
            return card;
    }
    return nullptr;
}

ReminderCardPresentation *RemindersGridPresentation::cardAt(int index) const
{
    return index >= 0 && index < m_cards.size() ? m_cards.at(index) : nullptr;
}

Reminder *RemindersGridPresentation::reminderWithId(qint64 id) const
{
    ReminderCardPresentation *found = card(id);
    return found ? found->reminder() : nullptr;
}

void RemindersGridPresentation::setWidth(double width)
{
    if (!std::isfinite(width) || width < 0)
        width = 0;
    if (m_width == width)
        return;
    m_width = width;
    emit layoutChanged();
}

void RemindersGridPresentation::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    for (ReminderCardPresentation *card : std::as_const(m_cards))
        card->setActive(active);
    emit activeChanged();
}

int RemindersGridPresentation::columnsFor(double width)
{
    if (!std::isfinite(width) || width <= 0)
        return 1;
    return std::max(1, int(std::floor((width + spacing) / (minColumnWidth + spacing))));
}

double RemindersGridPresentation::columnWidthFor(double width)
{
    if (!std::isfinite(width) || width <= 0)
        return 0;
    const int columns = columnsFor(width);
    return std::min(maxColumnWidth, (width - spacing * (columns - 1)) / columns);
}

void RemindersGridPresentation::hover(qint64 reminderId, bool entered)
{
    emit hovered(entered ? reminderId : 0);
}

void RemindersGridPresentation::open(qint64 reminderId)
{
    if (Reminder *reminder = reminderWithId(reminderId))
        emit openRequested(reminder);
}

void RemindersGridPresentation::newReminder()
{
    emit newRequested();
}

void RemindersGridPresentation::duplicate(qint64 reminderId)
{
    Reminder *reminder = reminderWithId(reminderId);
    if (!reminder || !m_context)
        return;
    m_context->insert(reminder->duplicated(m_clock.now()));
    // A refused save takes the copy back out of the context, so no card can
    // show a reminder the store does not hold.
    if (!m_context->save())
        reportSaveFailure(m_context->lastError());
}

void RemindersGridPresentation::toggle(qint64 reminderId)
{
    if (ReminderCardPresentation *found = card(reminderId))
        found->setSwitchedOn(!found->isOn());
}

void RemindersGridPresentation::requestDelete(qint64 reminderId)
{
    if (Reminder *reminder = reminderWithId(reminderId))
        emit deleteRequested(reminder);
}

void RemindersGridPresentation::reportCardFrame(qint64 reminderId, const QRectF &frame)
{
    emit frameReported(CardFrameKey::reminder(reminderId), frame);
}

void RemindersGridPresentation::reportNewTileFrame(const QRectF &frame)
{
    emit frameReported(CardFrameKey::newTile(), frame);
}

void RemindersGridPresentation::reportSaveFailure(const QString &message)
{
    const QString text = message.isEmpty() ? QStringLiteral("The store refused the change.") : message;
    if (m_saveError == text)
        return;
    m_saveError = text;
    emit saveErrorChanged();
}

void RemindersGridPresentation::clearSaveError()
{
    if (m_saveError.isEmpty())
        return;
    m_saveError.clear();
    emit saveErrorChanged();
}
