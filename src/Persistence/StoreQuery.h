#pragma once

#include "Domain/ReminderKind.h"

#include <QDateTime>

#include <optional>

// Typed fetch requests of the store: a predicate of optional conditions (all
// must hold), one sort order and a limit (0 = no limit). Callers never write
// SQL; every value reaches the database as a bound parameter.

struct ReminderQuery
{
    enum class Order { None, CreatedAtAscending, CreatedAtDescending };

    std::optional<ReminderKind> kind; // by the lenient kind reading
    std::optional<bool> isOn;
    Order order = Order::CreatedAtAscending;
    int limit = 0;
};

struct EventQuery
{
    enum class Order { None, FireDateAscending, FireDateDescending };

    std::optional<QDateTime> fireDateFrom; // inclusive
    std::optional<QDateTime> fireDateBefore; // exclusive
    std::optional<QDateTime> respondedFrom; // inclusive
    std::optional<QDateTime> respondedBefore; // exclusive
    std::optional<qint64> reminderId;
    // Events with a greater id: the ones written since an event with this
    // id was read, as ids only grow.
    std::optional<qint64> idAfter;
    bool onlyWithoutTitle = false; // events whose copied title is still empty
    Order order = Order::FireDateAscending;
    int limit = 0;
};

struct FocusBlockQuery
{
    enum class Order { None, StartAscending, StartDescending };

    std::optional<QDateTime> startFrom; // inclusive
    std::optional<QDateTime> startBefore; // exclusive
    bool onlyOpen = false; // blocks without an end
    Order order = Order::StartAscending;
    int limit = 0;
};
