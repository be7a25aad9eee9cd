#pragma once

#include "App/AppPlatform.h"
#include "App/LazyAlertPanel.h"
#include "App/LazyLivePanel.h"
#include "App/QmlEngineHolder.h"
#include "Domain/SystemActivity.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/Persistence.h"
#include "Platform/BootTimerService.h"
#include "Platform/CanberraSoundPlayer.h"
#include "Platform/Clock.h"
#include "Platform/LinuxCallMonitor.h"
#include "Platform/LinuxDisplayWakeRequests.h"
#include "Platform/LinuxIdleTime.h"
#include "Platform/LinuxSystemActivity.h"
#include "Platform/LinuxSystemClockWatcher.h"
#include "Platform/PulseAudioOutput.h"
#include "Platform/PulseMicrophoneUsers.h"
#include "Platform/ScreenGeometry.h"
#include "Platform/X11FullScreenMonitor.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class ModelContainer;
class UsageClient;

// The Linux services the application runs on, made once at start-up after
// the store has opened: timers on the boot clock, the presence signals from
// logind, the screensaver, the sound server and X11, the alert's window, the
// live pill's window where a notch is declared, the sound server's output,
// the local model server, and the network for updates and usage counts.
class LinuxPlatform
{
public:
    // Opens the store in its standard folder (or in memory, see
    // storeInMemory()) and imports older data from `defaults` (the
    // standard settings file, read once however often this is tried),
    // waiting up to `busyWait` for a store another connection holds. On
    // failure returns null with `fatalMessage` set, and `heldElsewhere`
    // telling whether such a hold was why (a later try may open it).
    static std::unique_ptr<LinuxPlatform> start(DefaultsStore &defaults, QString *fatalMessage,
        std::chrono::milliseconds busyWait, bool *heldElsewhere = nullptr);
    ~LinuxPlatform();

    AppPlatform &platform() { return m_platform; }
    QmlEngineHolder &engine() { return m_engine; }
    LazyAlertPanel &alertPanel() { return m_panel; }
    // Hides the alert's and the live pill's windows, first of all at quit:
    // they come and go by themselves, over every other window.
    void hidePanels();
    // Where a damaged store was moved in this run.
    const std::optional<QString> &damagedStoreBackup() const { return m_damagedStoreBackup; }
    // Why this run keeps its store in memory only, if it does.
    const std::optional<Persistence::StoreInMemory> &storeInMemory() const { return m_storeInMemory; }
    // What the open did with the answers the last run kept beside the store.
    const QList<KeptWritesFile::Report> &keptWritesAtOpen() const { return m_container->keptWritesAtOpen(); }

private:
    explicit LinuxPlatform(std::unique_ptr<ModelContainer> container);

    DefaultsStore m_defaults;
    std::unique_ptr<ModelContainer> m_container;
    std::optional<QString> m_damagedStoreBackup;
    std::optional<Persistence::StoreInMemory> m_storeInMemory;
    BootTimerService m_timers;
    SystemClock m_clock;
    LinuxSystemClockWatcher m_clockWatcher;
    SystemActivity m_activity;
    LinuxSystemActivity m_activityWatcher;
    LinuxIdleTime m_idle;
    PulseMicrophoneUsers m_microphones;
    LinuxCallMonitor m_calls;
    LinuxDisplayWakeRequests m_displayWake;
    X11FullScreenMonitor m_fullScreen;
    CanberraSoundPlayer m_sounds;
    QtScreenSource m_screens;
    QmlEngineHolder m_engine;
    LazyAlertPanel m_panel;
    PulseAudioOutput m_audio;
    std::unique_ptr<LazyLivePanel> m_livePanel;
    // Made with the first signal that passes the usage gate.
    std::unique_ptr<UsageClient> m_usage;
    AppPlatform m_platform;
};
