#pragma once

#include "Domain/SidebarItem.h"

#include <QObject>

#include <optional>

// The channel through which any part of the application asks for the main
// window, optionally at a screen: a counter that only grows, with the
// requested item waiting beside it until the main window takes it.
class AppNavigation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 windowRequests READ windowRequests NOTIFY windowRequestsChanged)

public:
    using QObject::QObject;

    qint64 windowRequests() const { return m_windowRequests; }
    const std::optional<SidebarItem> &requestedItem() const { return m_requestedItem; }

    // Sets the requested item (none included), then counts the request, so
    // an observer of the counter finds the item in place.
    void open(std::optional<SidebarItem> item);
    // For the main window only: the waiting item, which is consumed.
    std::optional<SidebarItem> takeRequestedItem();

signals:
    void windowRequestsChanged();
    void requestedItemChanged();

private:
    void setRequestedItem(std::optional<SidebarItem> item);

    qint64 m_windowRequests = 0;
    std::optional<SidebarItem> m_requestedItem;
};
