/*
 * Keeps one card presentation per reminder in step with the lists it is given, reusing the card of
 * a reminder already shown and making new ones as children of the grid. Both setReminders and
 * update pass through takeReminders, which returns the cards that left; those are deleted with
 * deleteLater only after cardsChanged has gone out. The calendar, working hours, today's day and
 * hidden id are held here so that a new card is configured from them the moment it is made. Layout
 * is worked out from the width alone by the static helpers, and the context-menu actions turn a
 * card id into a signal or a direct save through the context.
 */
#include "Features/Reminders/RemindersGridPresentation.h"

#include "Domain/Reminder.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

RemindersGridPresentation::RemindersGridPresentation(
    ModelContext *context, const Clock &clock, TimerService &timers, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_clock(clock)
    , m_timers(timers)
{ }

std::optional<TodayAlerts::Row> RemindersGridPresentation::rowOf(qint64 reminderId) const
{
    const auto found = m_day.rows.constFind(reminderId);
    // Yields nullopt when the day holds no row for this id, and the card is handed that as it is.
    return found != m_day.rows.constEnd() ? std::optional<TodayAlerts::Row>(*found) : std::nullopt;
}

void RemindersGridPresentation::configure(ReminderCardPresentation *card) const
{
    card->update(m_calendar, m_hours, rowOf(card->reminderId()));
    // Hidden id 0 means no card is hidden, so the first test keeps a card whose id is 0 visible.
    card->setHidden(m_hiddenId != 0 && card->reminderId() == m_hiddenId);
}

QList<ReminderCardPresentation *> RemindersGridPresentation::takeReminders(
    const QList<Reminder *> &reminders, bool *changed)
{
    // Looked up by reminder, so that a thousand reminders cost a thousand
    // steps, not a million.
    QHash<Reminder *, ReminderCardPresentation *> old;
    old.reserve(m_cards.size());
    // Keyed by the reminder pointer, so a reminder that stays keeps its card, with its state and
    // connections, across calls.
    for (ReminderCardPresentation *card : std::as_const(m_cards))
        old.insert(card->reminder(), card);
    QList<ReminderCardPresentation *> cards;
    cards.reserve(reminders.size());
    for (Reminder *reminder : reminders) {
        if (!reminder)
            continue;
        // take removes the entry, so whatever is left in old after the loop are the cards whose
        // reminder is no longer listed. A pointer listed twice finds its card the first time and
        // gets a new one the second time.
        if (ReminderCardPresentation *kept = old.take(reminder)) {
            cards.append(kept);
            continue;
        }
        // The card is made and configured here with the current calendar, hours, row and hidden
        // state, which is why update skips cards that are not in its snapshot.
        auto *card = new ReminderCardPresentation(*reminder, m_context, m_clock, m_timers, this);
        connect(
            card, &ReminderCardPresentation::saveFailed, this, &RemindersGridPresentation::reportSaveFailure);
        configure(card);
        cards.append(card);
    }
    *changed = cards != m_cards;
    // changed compares the lists of pointers, so a new order alone counts as a change, as does any
    // card made or dropped.
    m_cards = cards;
    return old.values();
}

void RemindersGridPresentation::setReminders(const QList<Reminder *> &reminders)
{
    bool changed = false;
    const QList<ReminderCardPresentation *> gone = takeReminders(reminders, &changed);
    if (!changed)
        return;
    // cardsChanged goes out before the deletions so that views switch to the new list first;
    // deleteLater lets a view still bound to a card that left finish with it.
    emit cardsChanged();
    // Views may still hold the cards that left until they rebuild.
    for (ReminderCardPresentation *card : gone)
        card->deleteLater();
}

void RemindersGridPresentation::update(const Calendar &calendar, const WorkingHours &hours,
    const QList<Reminder *> &reminders, const TodayAlerts::Day &day, bool minuteMoved)
{
    m_calendar = calendar;
    m_hours = hours;
    m_day = day;
    // The snapshot of cards from before the call lets the loop tell kept cards from the ones
    // takeReminders has just configured.
    const QSet<ReminderCardPresentation *> before(m_cards.begin(), m_cards.end());
    bool changed = false;
    const QList<ReminderCardPresentation *> gone = takeReminders(reminders, &changed);
    // New cards were worked out as they were made. A card that shows nothing
    // new is left alone; one that nothing shows only notes it is out of date.
    for (ReminderCardPresentation *card : std::as_const(m_cards)) {
        // update on a card reports whether it shows something new. A kept card whose row, hours
        // and calendar are all unchanged returns false, and only then does a moved minute make it
        // refresh.
        if (before.contains(card) && !card->update(m_calendar, m_hours, rowOf(card->reminderId()))
            && minuteMoved)
            card->refresh();
    }
    if (changed)
        emit cardsChanged();
    // The deletion comes after cardsChanged, in the same order as in setReminders.
    for (ReminderCardPresentation *card : gone)
        card->deleteLater();
}

void RemindersGridPresentation::setDay(const TodayAlerts::Day &day)
{
    // A new day can change both the row and the hidden state of every card, so each one is fully
    // configured again.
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
    // A linear search by id; open, duplicate, toggle and requestDelete all find their card through
    // it.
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
    // NaN, infinite and negative widths become 0 before the comparison, so setting the same bad
    // value again emits nothing.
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
    // The cards do not tick by themselves here: the screen around the grid
    // refreshes them all on the minute while it shows, so a thousand cards
    // are not a thousand timers.
    emit activeChanged();
}

int RemindersGridPresentation::columnsFor(double width)
{
    if (!std::isfinite(width) || width <= 0)
        return 1;
    // A column takes its minimum width plus one gap. At 800 points, 812 / 262 = 3.1 gives 3
    // columns; at 511 points, 523 / 262 is just under 2, so the grid has 1 column; at 200 points,
    // 0.8 floors to 0 and is raised to 1.
    return std::max(1, int(std::floor((width + spacing) / (minColumnWidth + spacing))));
}

double RemindersGridPresentation::columnWidthFor(double width)
{
    if (!std::isfinite(width) || width <= 0)
        return 0;
    const int columns = columnsFor(width);
    // The gaps are taken off and the rest is shared out, capped at the maximum. At 800 points,
    // (800 − 24) / 3 ≈ 258.7; at 511 points, one column would be 511 wide and is capped to 360.
    return std::min(maxColumnWidth, (width - spacing * (columns - 1)) / columns);
}

void RemindersGridPresentation::hover(qint64 reminderId, bool entered)
{
    // A pointer that leaves any card reports 0, so listeners treat 0 as no card hovered.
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
    // Without a matching card or a live context, nothing is inserted.
    if (!reminder || !m_context)
        return;
    // The copy is stamped with the clock's current time and goes into the context before the save
    // is attempted.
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
    // The key tells a card's frame from the New Reminder tile's, so that the screen can store both
    // in one table.
    emit frameReported(CardFrameKey::reminder(reminderId), frame);
}

void RemindersGridPresentation::reportNewTileFrame(const QRectF &frame)
{
    emit frameReported(CardFrameKey::newTile(), frame);
}

void RemindersGridPresentation::reportSaveFailure(const QString &message)
{
    // An empty message is replaced by a fixed text, so a refused save never leaves saveError
    // empty. Reporting the same text again emits nothing.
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
