#pragma once

#include "Domain/Calendar.h"
#include "Platform/AppVersion.h"
#include "Services/Analytics.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Services/UpdateChecker.h"
#include "Services/UserPresence.h"

#include <functional>
#include <memory>

class AlertPanelHosting;
class AudioOutput;
class Clock;
class DefaultsStore;
class LivePillHosting;
class ModelContainer;
class NotchAlertController;
class NotchLiveController;
class ScreenSource;
class SystemClockWatcher;
class SystemSoundPlaying;
class TimerService;

// Everything the composition root runs on that comes from the system: the
// store, the user defaults, time, the presence signals, the alert's and the
// live pill's windows, the sound device and the network. The application hands in the Linux services; tests
// hand in fakes and the manual clock. Each reference must outlive the root.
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

    // Where ambient sound plays; none plays it into a device-less output.
    AudioOutput *audio = nullptr;
    // The live pill's window: only a screen with a notch has one, and
    // without it there is no live pill. The pill also needs the screens and
    // the presence signals' full-screen monitor.
    LivePillHosting *livePanel = nullptr;
    ScreenSource *screens = nullptr;
    // Shows the live pill's model in its window, once both exist.
    std::function<void(NotchLiveController &)> attachLivePanel {};
    // The language-model availability; none finds no model.
    std::function<std::unique_ptr<IntelligenceAvailability>()> makeIntelligence {};
    // The update manifest's fetch; none never checks.
    UpdateChecker::Fetch updateFetch {};
    // The usage client's start and sink; none sends nothing.
    Analytics::Start usageStart {};
    Analytics::Sink usageSink {};
    // Under the test harness nothing is checked or sent.
    bool isRunningTests = AppVersion::isRunningTests();
};
