#pragma once

#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Support/FakeAppearanceSource.h"
#include "Support/FakeUserAccount.h"
#include "Support/ManualClock.h"

#include <QImage>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

// Reminder screens over a store and settings of their own on a manual clock
// (Monday 15 June 2026, 10:00 UTC), for the Quick tests; QML reaches it as
// the singleton RemindersScreens of the module ZorvikTest.
class QQuickItem;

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
    // The appearance the views are drawn in from now on.
    Q_INVOKABLE void setDark(bool dark);
    // Takes what the window shows of `item` for leastContrast().
    Q_INVOKABLE bool grabSurfaces(QQuickItem *item);
    // The least contrast ratio that `text` has on the grabbed pixels inside
    // `box` (in the grabbed item's coordinates), reckoned as the theme's
    // contrast rule does; 0 without a grab. `band`, when given ({ top,
    // bottom, rect }: the stops of a gradient and where it lies), is a
    // gradient the software renderer draws top to bottom where shaders draw
    // it corner to corner: each pixel is taken at the lighter of the two.
    Q_INVOKABLE double leastContrast(
        const QRectF &box, const QColor &text, const QVariantMap &band = {}) const;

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
    std::unique_ptr<FakeAppearanceSource> m_appearance;
    QImage m_grab;
    QPointF m_grabOrigin;
};
