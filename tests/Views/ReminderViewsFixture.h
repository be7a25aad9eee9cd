#pragma once

#include "Features/Reminders/DayTimelinePresentation.h"
#include "Features/Reminders/ReminderCardPresentation.h"
#include "Features/Reminders/RemindersEmptyPresentation.h"
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Persistence/ModelContainer.h"
#include "Support/ManualClock.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// The reminder screens' presentations over a store of their own on a manual
// clock (Monday 15 June 2026, 10:00 UTC), for the Quick tests; QML reaches it
// as the singleton ReminderViews of the module ZorvikTest.
class ReminderViewsFixture : public QObject
{
    Q_OBJECT

public:
    explicit ReminderViewsFixture(QObject *parent = nullptr);
    ~ReminderViewsFixture() override;

    // A stored work reminder from `startHour`:00 every `interval` minutes;
    // `beads` are "done", "missed" or "coming".
    Q_INVOKABLE ReminderCardPresentation *card(
        const QString &title, bool isOn, int startHour, int interval, const QStringList &beads = {});
    // A grid of `count` stored reminders.
    Q_INVOKABLE RemindersGridPresentation *grid(int count);
    // 9:00 to 17:00 with a shaded lunch, four dots and now at 12:30.
    Q_INVOKABLE DayTimelinePresentation *timeline();
    // As the screen does while the editor is open on that reminder.
    Q_INVOKABLE void hide(RemindersGridPresentation *grid, qint64 reminderId)
    {
        grid->setHiddenId(reminderId);
    }
    Q_INVOKABLE RemindersEmptyPresentation *empty(bool isPrivate);
    Q_INVOKABLE int storedCount(bool isPrivate);
    Q_INVOKABLE void advanceMinutes(int minutes);
    Q_INVOKABLE bool storedIsOn(qint64 reminderId);

private:
    Reminder *store(const QString &title, bool isOn, int startHour, int interval);

    QTemporaryDir m_folder;
    std::unique_ptr<ModelContainer> m_container;
    ManualClock m_clock;
};
