#pragma once

#include "Domain/AlertStyle.h"

#include <QString>

#include <functional>
#include <optional>

// Where the notch alert is placed: the screen it grows on.
struct AlertPlacement
{
    QString screenName;
    bool hasNotch = false;

    friend bool operator==(const AlertPlacement &, const AlertPlacement &) = default;
};

// The window the notch alert lives in, as its controller uses it: placed at
// the top of the screen under the pointer, ordered out after the alert has
// hidden, and reporting whether the pointer is over the alert's card.
class AlertPanelHosting
{
public:
    virtual ~AlertPanelHosting() = default;
    // Measures the screen under the pointer (else the primary one), sizes the
    // panel for `style` and shows it there. None when there is no screen: the
    // panel then stays where it was.
    virtual std::optional<AlertPlacement> place(AlertStyle style) = 0;
    virtual void hide() = 0;
    // Reports the pointer entering and leaving the card area until stopped;
    // starting again while running only replaces the handler.
    virtual void startPointerTracking(std::function<void(bool inside)> onChange) = 0;
    virtual void stopPointerTracking() = 0;
    virtual bool isPointerInside() const = 0;
};
