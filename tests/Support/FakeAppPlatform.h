#pragma once

#include "App/AppPlatform.h"
#include "Domain/Calendar.h"
#include "Domain/SystemActivity.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Services/UserPresence.h"
#include "Support/FakeCallMonitor.h"
#include "Support/FakeDisplayWakeRequests.h"
#include "Support/FakeFullScreenMonitor.h"
#include "Support/FakeIdleTime.h"
#include "Support/ManualClock.h"
#include "Support/NotchAlertFakes.h"

#include <QRect>
#include <QTemporaryDir>

#include <memory>

// What the composition root runs on, as fakes on one manual clock: a store
// and a defaults file in a temporary folder, one screen, and the calendar of
// `zone`. Fixtures derive from it to keep the members' names.
struct FakeAppPlatform
{
    FakeAppPlatform(
        const QString &zone, const QDateTime &start, const QRect &screen = QRect(0, 0, 1920, 1080))
        : defaults(dir.filePath(QStringLiteral("defaults.json")))
        , clock(start)
        , fullScreen(clock)
    {
        StoreOpenError error;
        container = ModelContainer::open(dir.filePath(QStringLiteral("store")), &error);
        storeError = error.message;
        if (!container)
            return;
        UserPresence::Sources sources;
        sources.activity = &activity;
        sources.idle = &idle;
        sources.calls = &calls;
        sources.displayWake = &displayWake;
        sources.fullScreen = &fullScreen;
        sources.screens = [screen] { return QList<QRect> { screen }; };
        sources.clock = &clock;
        sources.timers = &clock;
        platform = std::make_unique<AppPlatform>(AppPlatform { defaults, *container, clock, clock, nullptr,
            [zone] { return Calendar::forZone(zone); }, sources, sounds, &panel, {} });
    }

    QTemporaryDir dir;
    DefaultsStore defaults;
    std::unique_ptr<ModelContainer> container;
    // Why the store did not open, when `container` is null.
    QString storeError;
    ManualClock clock;
    SystemActivity activity;
    FakeIdleTime idle;
    FakeCallMonitor calls;
    FakeDisplayWakeRequests displayWake;
    FakeFullScreenMonitor fullScreen;
    FakePanel panel;
    FakeSounds sounds;
    // Null when the store did not open.
    std::unique_ptr<AppPlatform> platform;
};
