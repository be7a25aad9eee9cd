#pragma once

#include <QList>
#include <QString>

#include <optional>

// The five screens of the main window, in sidebar order. The raw value is
// the item's title; the symbol and section are the sidebar's fixed data.
enum class SidebarItem { WorkReminders, PrivateReminders, Focus, Stats, Library };

namespace SidebarItems {

QList<SidebarItem> all();
QString rawValue(SidebarItem item);
// Only an exact, case-sensitive title gives an item.
std::optional<SidebarItem> fromRawValue(const QString &raw);
QString symbol(SidebarItem item);
QString section(SidebarItem item);
// "Reminders", "Focus", "Progress", "Explore", in order.
QList<QString> sections();

} // namespace SidebarItems
