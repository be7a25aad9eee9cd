#pragma once

#include "Domain/Calendar.h"
#include "Services/UserPresence.h"

#include <functional>

class AlertPanelHosting;
class Clock;
class DefaultsStore;
class ModelContainer;
class NotchAlertController;
class SystemClockWatcher;
class SystemSoundPlaying;
class TimerService;

// Everything the composition root runs on that comes from the system: the
// store, the user defaults, time, the presence signals and the alert's
// window. The application hands in the Linux services; tests hand in fakes
// and the manual clock. Each reference must outlive the root.
struct AppPlatform
{
    DefaultsStore &defaults;
    ModelContainer &container;
    TimerService &timers;
    const Clock &clock;
    // Clock sets and zone changes; none means they are not followed.
    SystemClockWatcher *clockWatcher = nullptr;
    std::function<Calendar()> calendar = &Calendar::current;
    // The presence oracle's signals; the root supplies its settings.
    UserPresence::Sources presence;
    SystemSoundPlaying &systemSounds;
    // Where alerts are placed; none models them without a window.
    AlertPanelHosting *alertPanel = nullptr;
    // Shows the alert controller's model in the panel, once both exist.
    std::function<void(NotchAlertController &)> attachAlertPanel;
};
