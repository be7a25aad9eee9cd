#include "Services/AppNavigation.h"

void AppNavigation::open(std::optional<SidebarItem> item)
{
    setRequestedItem(item);
    ++m_windowRequests;
    emit windowRequestsChanged();
}

std::optional<SidebarItem> AppNavigation::takeRequestedItem()
{
    const std::optional<SidebarItem> item = m_requestedItem;
    if (item)
        setRequestedItem(std::nullopt);
    return item;
}

void AppNavigation::setRequestedItem(std::optional<SidebarItem> item)
{
    if (m_requestedItem == item)
        return;
    m_requestedItem = item;
    emit requestedItemChanged();
}
