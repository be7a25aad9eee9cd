#pragma once

#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Support/FakeUserAccount.h"
#include "Support/ManualClock.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// Reminder screens over a store and settings of their own on a manual clock
// (Monday 15 June 2026, 10:00 UTC), for the Quick tests; QML reaches it as
// the singleton RemindersScreens of the module ZorvikTest.
class RemindersScreenFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EditorGuard *guard READ guard CONSTANT)

public:
    explicit RemindersScreenFixture(QObject *parent = nullptr);
    ~RemindersScreenFixture() override;

    EditorGuard *guard() { return &m_guard; }

    // A fresh store holding `count` work reminders, and a screen of the kind.
    Q_INVOKABLE RemindersScreenPresentation *screen(bool isPrivate, int count);
    // A fresh store holding `count` work reminders all due at 11:00 ("Bulk
    // reminder 1" ...), and the work screen.
    Q_INVOKABLE RemindersScreenPresentation *sharedTimeScreen(int count);
    // Counted on a second connection to the store file.
    Q_INVOKABLE int storedCount();
    // The store refuses every delete from now on.
    Q_INVOKABLE void refuseDeletes();
    // The store refuses every new or changed reminder from now on.
    Q_INVOKABLE void refuseSaves();

private:
    void reset();
    RemindersScreenPresentation *present(ReminderKind kind);

    QTemporaryDir m_folder;
    ManualClock m_clock;
    std::unique_ptr<DefaultsStore> m_defaults;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<ModelContainer> m_container;
    FakeUserAccount m_account { QStringLiteral("Ada Lovelace") };
    EditorGuard m_guard;
    QString m_storeFile;
    int m_round = 0;
};
