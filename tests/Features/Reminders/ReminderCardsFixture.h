/*
 * Gives each reminder test a fresh store file, a UTC calendar and a manual clock set to Monday 15
 * June 2026 at 10:00. Helpers build wall times in that month, insert and save a reminder, and read
 * the store back through a separate raw connection.
 */
#pragma once

#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"
#include "Support/ManualClock.h"
#include "Support/TestTime.h"

#include <QLocale>

#include <gtest/gtest.h>

// A store of its own on a manual clock standing on Monday 15 June 2026,
// 10:00 UTC, with US English times.
class ReminderCardsFixture : public testing::Test
{
protected:
    // Times are formatted in US English while the test runs, and the C locale is put back when it
    // ends, so texts such as 9:00 AM hold in every test and no locale leaks into the next one.
    ReminderCardsFixture() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ReminderCardsFixture() override { QLocale::setDefault(QLocale::c()); }

    const Calendar calendar = Calendar::forZone(QStringLiteral("UTC"));
    StoreFolder folder;
    std::unique_ptr<ModelContainer> container = folder.open();
    ModelContext &context = container->mainContext();
    // Members are built in the order they are declared. The clock comes after calendar because
    // at() reads calendar while the clock is being built.
    ManualClock clock { at(15, 10) };

    QDateTime at(int day, int hour, int minute = 0) const
    {
        return wall(calendar, 2026, 6, day, hour, minute);
    }

    Reminder *stored(const QString &title, ReminderKind kind = ReminderKind::Work, TimeOfDay start = { 9, 0 },
        int interval = 30, bool isOn = true)
    {
        auto reminder = std::make_unique<Reminder>(kind, title, QStringLiteral("Roll your shoulders."), start,
            interval, std::nullopt, isOn, clock.now());
        Reminder *inserted = context.insert(std::move(reminder));
        EXPECT_TRUE(context.save());
        return inserted;
    }

    QString raw(const char *sql)
    {
        RawConnection connection(folder.storeFile());
        return connection.text(sql);
    }
};
