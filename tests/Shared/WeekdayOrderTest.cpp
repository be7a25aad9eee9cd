#include "Shared/WeekdayOrder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(WeekdayOrderTest, OrderStartsAtTheFirstWeekday)
{
    EXPECT_EQ(WeekdayOrder::ordered(1), (QList<int> { 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(WeekdayOrder::ordered(2), (QList<int> { 2, 3, 4, 5, 6, 7, 1 }));
    EXPECT_EQ(WeekdayOrder::ordered(7), (QList<int> { 7, 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(WeekdayOrder::ordered(0), WeekdayOrder::ordered(1));
    EXPECT_EQ(WeekdayOrder::ordered(12), WeekdayOrder::ordered(1));
}

TEST(WeekdayOrderTest, LocaleFirstDayInSundayOneNumbering)
{
    EXPECT_EQ(WeekdayOrder::firstWeekdayOf(QLocale(QStringLiteral("en_US"))), 1);
    EXPECT_EQ(WeekdayOrder::firstWeekdayOf(QLocale(QStringLiteral("de_DE"))), 2);
    EXPECT_EQ(WeekdayOrder::firstWeekdayOf(QLocale(QStringLiteral("ar_EG"))), 7);
}

TEST(WeekdayOrderTest, ShortNamesIndexedByWeekdayNumber)
{
    const QStringList names = WeekdayOrder::shortNamesOf(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(names, (QStringList { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" }));
}

TEST(WeekdayOrderTest, NarrowAndFullNamesIndexedByWeekdayNumber)
{
    const QLocale us(QStringLiteral("en_US"));
    EXPECT_EQ(WeekdayOrder::namesOf(us, QLocale::NarrowFormat),
        (QStringList { "S", "M", "T", "W", "T", "F", "S" }));
    EXPECT_EQ(WeekdayOrder::namesOf(us, QLocale::LongFormat),
        (QStringList { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" }));
    WeekdayOrder order;
    order.setLocaleName(QStringLiteral("de_DE"));
    EXPECT_EQ(order.fullNames().at(1), QStringLiteral("Montag"));
    EXPECT_EQ(order.narrowNames().at(1), QStringLiteral("M"));
}

TEST(WeekdayOrderTest, WithDayChangesOnlyThatDay)
{
    EXPECT_EQ(WeekdayOrder::withDay({ 2, 3, 4 }, 3, false), (QList<int> { 2, 4 }));
    EXPECT_EQ(WeekdayOrder::withDay({ 2, 3, 4 }, 7, true), (QList<int> { 2, 3, 4, 7 }));
    EXPECT_EQ(WeekdayOrder::withDay({ 2, 3, 4 }, 3, true), (QList<int> { 2, 3, 4 }));
    EXPECT_EQ(WeekdayOrder::withDay({ 5 }, 5, false), QList<int> {});
    EXPECT_EQ(WeekdayOrder::withDay({ 0, 8, 3 }, 3, false), (QList<int> { 0, 8 }));
}

TEST(WeekdayOrderTest, ExplicitFirstDayOverridesTheLocaleAndNotifiesOnce)
{
    WeekdayOrder order;
    order.setLocaleName(QStringLiteral("en_US"));
    QSignalSpy spy(&order, &WeekdayOrder::changed);
    order.setFirstWeekday(2);
    order.setFirstWeekday(2);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(order.weekdays().first(), 2);
    order.setFirstWeekday(0);
    EXPECT_EQ(order.weekdays().first(), 1);
}

} // namespace
