#pragma once

#include <QString>

// Whether the application opens at login. The shell implements it with the
// desktop's autostart entry; the General pane only reads and flips it.
class LoginItemControl
{
public:
    virtual ~LoginItemControl() = default;

    // Read afresh on every call: the user may change the entry elsewhere.
    virtual bool isEnabled() const = 0;
    // False when the change could not be made.
    virtual bool setEnabled(bool enabled) = 0;
    // Why the item is off when a registration made outside the pane failed
    // (the first launch's), until a change succeeds; empty otherwise.
    virtual QString earlierFailure() const { return {}; }
    // Why the last change could not be made, when the control can say;
    // empty otherwise.
    virtual QString errorMessage() const { return {}; }
};
