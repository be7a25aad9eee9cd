/*
 * Checks that AppNavigation counts every open call and keeps only the latest waiting item, and
 * that SidebarItems turns a raw title back into an item only on an exact match. Each open bumps
 * windowRequests once, even for the same item, while requestedItemChanged fires only when the
 * waiting item differs.
 */
#include "Services/AppNavigation.h"
#include "Domain/SidebarItem.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(AppNavigation, ObserversOfTheCounterFindTheItemInPlace)
{
    AppNavigation navigation;
    std::optional<SidebarItem> seen;
    // The item is read inside the counter's handler, so this proves the item is already stored
    // when windowRequestsChanged fires.
    QObject::connect(
        &navigation, &AppNavigation::windowRequestsChanged, [&] { seen = navigation.requestedItem(); });

    navigation.open(SidebarItem::Focus);

    EXPECT_EQ(navigation.windowRequests(), 1);
    EXPECT_EQ(seen, SidebarItem::Focus);
}

TEST(AppNavigation, ALaterRequestReplacesTheWaitingItem)
{
    AppNavigation navigation;
    navigation.open(SidebarItem::Stats);
    navigation.open(SidebarItem::Library);

    EXPECT_EQ(navigation.windowRequests(), 2);
    EXPECT_EQ(navigation.takeRequestedItem(), SidebarItem::Library);
    // takeRequestedItem clears what it returns, so a second take yields nothing.
    EXPECT_EQ(navigation.takeRequestedItem(), std::nullopt);
}

TEST(AppNavigation, RepeatingTheWaitingItemStillCountsTheRequest)
{
    AppNavigation navigation;
    navigation.open(SidebarItem::Focus);
    // The spies are made after the first open, so they count only the repeated open.
    QSignalSpy items(&navigation, &AppNavigation::requestedItemChanged);
    QSignalSpy requests(&navigation, &AppNavigation::windowRequestsChanged);

    navigation.open(SidebarItem::Focus);

    EXPECT_EQ(items.count(), 0);
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(navigation.windowRequests(), 2);
}

TEST(AppNavigation, TakingNothingWritesNothing)
{
    AppNavigation navigation;
    navigation.open(std::nullopt);
    QSignalSpy items(&navigation, &AppNavigation::requestedItemChanged);

    EXPECT_EQ(navigation.takeRequestedItem(), std::nullopt);
    EXPECT_EQ(items.count(), 0);
}

TEST(SidebarItem, OnlyTheExactTitleGivesAnItem)
{
    EXPECT_EQ(SidebarItems::fromRawValue(QStringLiteral("Work Reminders")), SidebarItem::WorkReminders);
    EXPECT_EQ(SidebarItems::fromRawValue(QStringLiteral("work reminders")), std::nullopt);
    EXPECT_EQ(SidebarItems::fromRawValue(QString()), std::nullopt);
    // Every item's raw value must round-trip to the same item.
    for (SidebarItem item : SidebarItems::all())
        EXPECT_EQ(SidebarItems::fromRawValue(SidebarItems::rawValue(item)), item);
}
