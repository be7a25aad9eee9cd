#include "Domain/SidebarItem.h"

namespace SidebarItems {

QList<SidebarItem> all()
{
    return { SidebarItem::WorkReminders, SidebarItem::PrivateReminders, SidebarItem::Focus,
        SidebarItem::Stats, SidebarItem::Library };
}

QString rawValue(SidebarItem item)
{
    switch (item) {
    case SidebarItem::WorkReminders:
        return QStringLiteral("Work Reminders");
    case SidebarItem::PrivateReminders:
        return QStringLiteral("Private Reminders");
    case SidebarItem::Focus:
        return QStringLiteral("Focus");
    case SidebarItem::Stats:
        return QStringLiteral("Stats");
    case SidebarItem::Library:
        return QStringLiteral("Library");
    }
    return {};
}

std::optional<SidebarItem> fromRawValue(const QString &raw)
{
    for (SidebarItem item : all()) {
        if (rawValue(item) == raw)
            return item;
    }
    return std::nullopt;
}

QString symbol(SidebarItem item)
{
    switch (item) {
    case SidebarItem::WorkReminders:
        return QStringLiteral("briefcase");
    case SidebarItem::PrivateReminders:
        return QStringLiteral("house");
    case SidebarItem::Focus:
        return QStringLiteral("brain.head.profile");
    case SidebarItem::Stats:
        return QStringLiteral("chart.bar.xaxis");
    case SidebarItem::Library:
        return QStringLiteral("books.vertical");
    }
    return {};
}

QString section(SidebarItem item)
{
    switch (item) {
    case SidebarItem::WorkReminders:
    case SidebarItem::PrivateReminders:
        return QStringLiteral("Reminders");
    case SidebarItem::Focus:
        return QStringLiteral("Focus");
    case SidebarItem::Stats:
        return QStringLiteral("Progress");
    case SidebarItem::Library:
        return QStringLiteral("Explore");
    }
    return {};
}

QList<QString> sections()
{
    return { QStringLiteral("Reminders"), QStringLiteral("Focus"), QStringLiteral("Progress"),
        QStringLiteral("Explore") };
}

} // namespace SidebarItems
