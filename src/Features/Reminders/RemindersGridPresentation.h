#pragma once

#include "Domain/Calendar.h"
#include "Domain/TodayAlerts.h"
#include "Domain/WorkingHours.h"
#include "Features/Reminders/CardFrameKey.h"
#include "Features/Reminders/ReminderCardPresentation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;
class ModelContext;
class Reminder;
class TimerService;

// The reminders of one kind as a grid of cards ending in a New Reminder tile.
// It keeps one card presentation per reminder, hands each its row of today's
// beads, hides the card open in the editor, reports the frames of the cards
// and the tile, and runs the cards' context menu. Quick edits (the switch,
// Turn On/Off, Duplicate) save at once; a save the store refuses is undone
// in the context and reported through saveError.
class RemindersGridPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the reminders screen")
    // The ReminderCardPresentation of each card, in order.
    Q_PROPERTY(QList<QObject *> cards READ cardObjects NOTIFY cardsChanged FINAL)
    // How many cards; a view reads each through cardAt(), so one card costs
    // a binding no copy of the whole list.
    Q_PROPERTY(int count READ count NOTIFY cardsChanged FINAL)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    // The store's reason for the last refused quick edit; empty when none.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged FINAL)

public:
    static constexpr double minColumnWidth = 250;
    static constexpr double maxColumnWidth = 360;
    static constexpr double spacing = 12;
    static constexpr double cardHeight = 152;

    RemindersGridPresentation(
        ModelContext *context, const Clock &clock, TimerService &timers, QObject *parent = nullptr);

    // The kind's reminders in the order to show (by creation).
    void setReminders(const QList<Reminder *> &reminders);
    void setDay(const TodayAlerts::Day &day);
    // The reminder open in the editor; 0 when none or a new one.
    void setHiddenId(qint64 id);
    void setWorkingHours(const WorkingHours &hours);
    void setCalendar(const Calendar &calendar);
    // The host's minute moved on.
    void refresh();
    // All of the above at once, each card worked out at most once and only
    // when something it shows moved: its row, the hours or the calendar, or
    // the minute when `minuteMoved`.
    void update(const Calendar &calendar, const WorkingHours &hours, const QList<Reminder *> &reminders,
        const TodayAlerts::Day &day, bool minuteMoved = false);

    QList<ReminderCardPresentation *> cards() const { return m_cards; }
    QList<QObject *> cardObjects() const { return { m_cards.begin(), m_cards.end() }; }
    ReminderCardPresentation *card(qint64 reminderId) const;
    int count() const { return int(m_cards.size()); }
    // The card at `index` in order; null outside the cards.
    Q_INVOKABLE ReminderCardPresentation *cardAt(int index) const;
    double width() const { return m_width; }
    void setWidth(double width);
    bool active() const { return m_active; }
    void setActive(bool active);
    QString saveError() const { return m_saveError; }
    Q_INVOKABLE void clearSaveError();

    // As many columns of 250 to 360 points as fit with 12 between them; a
    // grid too narrow for two has one column, at most 360 wide.
    static int columnsFor(double width);
    static double columnWidthFor(double width);
    int columns() const { return columnsFor(m_width); }
    double columnWidth() const { return columnWidthFor(m_width); }

    // The pointer entered (true) or left a card.
    Q_INVOKABLE void hover(qint64 reminderId, bool entered);
    Q_INVOKABLE void open(qint64 reminderId);
    Q_INVOKABLE void newReminder();
    // Context menu: "Duplicate", "Turn On"/"Turn Off", "Delete…".
    Q_INVOKABLE void duplicate(qint64 reminderId);
    Q_INVOKABLE void toggle(qint64 reminderId);
    Q_INVOKABLE void requestDelete(qint64 reminderId);
    Q_INVOKABLE void reportCardFrame(qint64 reminderId, const QRectF &frame);
    Q_INVOKABLE void reportNewTileFrame(const QRectF &frame);

signals:
    void cardsChanged();
    void layoutChanged();
    void activeChanged();
    void saveErrorChanged();
    // The hovered reminder, or 0 when the pointer left a card.
    void hovered(qint64 reminderId);
    void openRequested(Reminder *reminder);
    void newRequested();
    void deleteRequested(Reminder *reminder);
    void frameReported(const CardFrameKey &key, const QRectF &frame);

private:
    Reminder *reminderWithId(qint64 id) const;
    void configure(ReminderCardPresentation *card) const;
    std::optional<TodayAlerts::Row> rowOf(qint64 reminderId) const;
    // Makes the cards of `reminders`, keeping those there are; returns the
    // ones that left, for deletion once views let go of them.
    QList<ReminderCardPresentation *> takeReminders(const QList<Reminder *> &reminders, bool *changed);
    void reportSaveFailure(const QString &message);

    QPointer<ModelContext> m_context;
    const Clock &m_clock;
    TimerService &m_timers;
    std::optional<Calendar> m_calendar;
    QList<ReminderCardPresentation *> m_cards;
    TodayAlerts::Day m_day;
    WorkingHours m_hours;
    qint64 m_hiddenId = 0;
    double m_width = 0;
    bool m_active = false;
    QString m_saveError;
};
