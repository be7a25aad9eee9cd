#pragma once

#include "Domain/LiveActivity.h"

#include <QString>

#include <optional>

// The live pill in the notch as the alert controller uses it: the micro-break
// source (the pill's highest priority), what the pill shows, where it rests,
// and covering it while an alert grows out of the same notch.
class LivePillLink
{
public:
    virtual ~LivePillLink() = default;
    // Whether an activity of `source` would show in the pill on that screen now.
    virtual bool canShow(LiveActivity::Source source, const QString &screenName) const = 0;
    // Stores the latest activity of `source` (none removes it) and refreshes
    // the pill at once.
    virtual void update(const std::optional<LiveActivity> &activity, LiveActivity::Source source) = 0;
    // The source the pill shows now; none while hidden or hiding.
    virtual std::optional<LiveActivity::Source> showing() const = 0;
    // The pill's width while it shows something on that screen, else none.
    virtual std::optional<double> restingWidth(const QString &screenName) const = 0;
    // Drops a pending hover expand or shrink.
    virtual void cancelHover() = 0;
    // Card back to pill, when expanded.
    virtual void shrink() = 0;
    virtual void setCovered(bool covered) = 0;
};
