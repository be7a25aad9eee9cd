#pragma once

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Domain/Calendar.h"
#include "Platform/SystemClockWatcher.h"
#include "Services/ReminderScheduler.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QCoreApplication>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Records what the scheduler shows and withdraws.
class FakeAlertPresenter final : public QObject, public ReminderAlertPresenting
{
public:
    void present(const ReminderUpcoming &upcoming) override
    {
        presented.append(upcoming);
        if (onPresent)
            onPresent(upcoming);
    }
    void dismissAll() override { ++dismissals; }

    QList<ReminderUpcoming> presented;
    int dismissals = 0;
    std::function<void(const ReminderUpcoming &)> onPresent;
};

// A real store in a temporary folder, the settings over a temporary defaults
// file, a manual clock for both the scheduler's clock and the system time,
// a fake presenter and a presence the test sets. The day is Tuesday
// 16 June 2026 in Europe/Berlin, working hours 09:00 to 17:00 Monday to Friday.
class SchedulerFixture : public ::testing::Test
{
protected:
    SchedulerFixture()
        : defaults(dir.filePath(QStringLiteral("defaults.json")))
        , settings(defaults)
        , clock(wall(berlin, 2026, 6, 16, 8, 0))
    {
        StoreOpenError error;
        container = ModelContainer::open(dir.filePath(QStringLiteral("store")), &error);
        if (!container)
            ADD_FAILURE() << error.message.toStdString();
    }

    ModelContext &context() { return container->mainContext(); }

    ReminderScheduler &scheduler()
    {
        if (!m_scheduler) {
            ReminderSchedulerPlatform platform { clock, clock, clock, &watcher, [this] { return zone; } };
            m_scheduler = std::make_unique<ReminderScheduler>(
                settings, context(), platform,
                [this] {
                    ++presenceAsked;
                    return presence;
                },
                std::chrono::seconds(60));
            m_scheduler->setPresenter(&presenter, &presenter);
        }
        return *m_scheduler;
    }

    // Builds the scheduler, starts it and lets queued saves arrive.
    ReminderScheduler &started()
    {
        scheduler().start();
        settle();
        return *m_scheduler;
    }

    // A reminder to add: a work reminder from 09:00 every 30 minutes that
    // does not count stepping away as a break, unless told otherwise.
    struct ReminderRecipe
    {
        explicit ReminderRecipe(QString title)
            : title(std::move(title))
        { }
        ReminderRecipe &hour(int value)
        {
            start.hour = value;
            return *this;
        }
        ReminderRecipe &minute(int value)
        {
            start.minute = value;
            return *this;
        }
        ReminderRecipe &interval(int value)
        {
            intervalMinutes = value;
            return *this;
        }
        ReminderRecipe &kind(ReminderKind value)
        {
            reminderKind = value;
            return *this;
        }
        ReminderRecipe &skipsWhenAway(bool value)
        {
            skips = value;
            return *this;
        }

        QString title;
        TimeOfDay start { 9, 0 };
        int intervalMinutes = 30;
        ReminderKind reminderKind = ReminderKind::Work;
        bool skips = false;
    };

    // Inserts and saves a reminder; later ones are created later.
    Reminder *add(const ReminderRecipe &recipe)
    {
        auto reminder = std::make_unique<Reminder>(recipe.reminderKind, recipe.title, QString(), recipe.start,
            recipe.intervalMinutes, std::nullopt, true, wall(berlin, 2026, 6, 1).addSecs(++created));
        reminder->setSkipsWhenAwayChoice(recipe.skips);
        Reminder *stored = context().insert(std::move(reminder));
        EXPECT_TRUE(context().save());
        settle();
        return stored;
    }

    void save()
    {
        EXPECT_TRUE(context().save());
        settle();
    }

    // Delivers queued signals (store saves, working-hours changes).
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QDateTime at(int hour, int minute, int second = 0) const
    {
        return wall(zone, 2026, 6, 16, hour, minute, second);
    }

    QStringList titles(const ReminderUpcoming &upcoming) const
    {
        QStringList result;
        for (const auto &item : upcoming.items)
            result.append(item.title);
        return result;
    }

    QTemporaryDir dir;
    Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
    Calendar zone = berlin;
    DefaultsStore defaults;
    AppSettings settings;
    std::unique_ptr<ModelContainer> container;
    ManualClock clock;
    SystemClockWatcher watcher;
    FakeAlertPresenter presenter;
    Presence presence = Presence::present();
    int presenceAsked = 0;
    int created = 0;
    std::unique_ptr<ReminderScheduler> m_scheduler;
};
