#pragma once

#include "Features/Editor/ReminderDraft.h"
#include "Features/Editor/ReminderEditorPresentation.h"
#include "Support/ManualClock.h"

#include <QObject>

// Reminder editors on a manual clock (Wednesday 16 December 2026, 10:00 UTC)
// for the Quick tests; QML reaches it as the singleton EditorViews of the
// module ZorvikTest.
class EditorViewsFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int saves MEMBER m_saves NOTIFY countsChanged)
    Q_PROPERTY(int cancels MEMBER m_cancels NOTIFY countsChanged)
    Q_PROPERTY(int previews MEMBER m_previews NOTIFY countsChanged)

public:
    explicit EditorViewsFixture(QObject *parent = nullptr);
    ~EditorViewsFixture() override;

    // An editor of a new work draft, or of an unsaved copy of a reminder
    // named `title` from 9:00 every 30 minutes.
    Q_INVOKABLE ReminderEditorPresentation *newEditor();
    Q_INVOKABLE ReminderEditorPresentation *editingEditor(const QString &title);

signals:
    void countsChanged();

private:
    ReminderEditorPresentation *editor(ReminderDraft *draft);

    ManualClock m_clock;
    int m_saves = 0;
    int m_cancels = 0;
    int m_previews = 0;
};
