#pragma once

#include "Features/Focus/FocusScreenPresentation.h"
#include "Support/FakeSoundPlayer.h"
#include "Support/ManualClock.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class AppSettings;
class DefaultsStore;
class FocusSoundController;
class FocusTimer;
class ModelContainer;
class ReminderScheduler;
class SystemSoundPlaying;

// The Focus screen over real settings, store, focus timer and sound
// controller in a temporary folder, on a manual clock starting at 09:00 UTC
// on Tuesday 16 June 2026. For view tests and the screen tour, which reach it
// from QML as `FocusScreenRig` (its `screen` and `advance`).
class FocusScreenRig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FocusScreenPresentation *screen READ screen CONSTANT)

public:
    explicit FocusScreenRig(QObject *parent = nullptr);
    ~FocusScreenRig() override;

    FocusScreenPresentation *screen() const { return m_screen.get(); }
    FocusTimer &timer() const { return *m_timer; }
    AppSettings &settings() const { return *m_settings; }
    ManualClock &clock() { return m_clock; }

    // Moves virtual time on, firing what comes due.
    Q_INVOKABLE void advance(int milliseconds);

    // Registers the type for QML under `import ZorvikTest`.
    static void registerType();

private:
    QTemporaryDir m_dir;
    ManualClock m_clock;
    FakeSoundPlayer m_player;
    std::unique_ptr<SystemSoundPlaying> m_eventSounds;
    std::unique_ptr<DefaultsStore> m_defaults;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<ReminderScheduler> m_scheduler;
    std::unique_ptr<FocusTimer> m_timer;
    std::unique_ptr<FocusSoundController> m_sounds;
    std::unique_ptr<FocusScreenPresentation> m_screen;
};
