#pragma once

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Support/ManualClock.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

// Settings on a defaults file in a temporary folder, and a manual clock.
class SettingsFixture : public testing::Test
{
protected:
    SettingsFixture()
    {
        store = std::make_unique<DefaultsStore>(dir.filePath(QStringLiteral("defaults.json")));
        settings = std::make_unique<AppSettings>(*store);
    }

    // The settings as a fresh launch reads them from the file.
    void reread()
    {
        settings.reset();
        store.reset();
        store = std::make_unique<DefaultsStore>(dir.filePath(QStringLiteral("defaults.json")));
        settings = std::make_unique<AppSettings>(*store);
    }

    QTemporaryDir dir;
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(10, 41, 30), Qt::UTC) };
    std::unique_ptr<DefaultsStore> store;
    std::unique_ptr<AppSettings> settings;
};
