#pragma once

#include "Domain/Calendar.h"
#include "Domain/SidebarItem.h"
#include "Features/Main/EditorGuard.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AppNavigation;
class AppSettings;
class ModelContext;

// The main window's content: which screen shows, the guard around unsaved
// reminder edits, the first screen of a new window and the hand-over of
// navigation requests. One is made with each window content and lives as
// long as it.
class MainWindowModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The selected item's title, empty for none.
    Q_PROPERTY(QString selection READ selectionRaw NOTIFY selectionChanged)
    Q_PROPERTY(bool isConfirmingDiscard READ isConfirmingDiscard NOTIFY pendingSelectionChanged)
    Q_PROPERTY(EditorGuard *editorGuard READ editorGuard CONSTANT)
    // Sections of the sidebar in order: { title, rows: [{ title, symbol }] }.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(QString shortVersion READ shortVersion CONSTANT)
    Q_PROPERTY(QString versionHelp READ versionHelp CONSTANT)
    // Said while answers cannot be saved; empty otherwise.
    Q_PROPERTY(QString storeNotice READ storeNotice NOTIFY storeNoticeChanged)

public:
    struct Clock
    {
        std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc;
        std::function<Calendar()> calendar = &Calendar::current;
    };

    // Takes the first screen at once (the first-selection rule) and follows
    // the navigation's requests from then on.
    MainWindowModel(
        AppNavigation &navigation, const AppSettings &settings, Clock clock, QObject *parent = nullptr);
    MainWindowModel(AppNavigation &navigation, const AppSettings &settings, QObject *parent = nullptr);

    std::optional<SidebarItem> selectedItem() const { return m_selection; }
    std::optional<SidebarItem> pendingItem() const { return m_pending; }
    bool isConfirmingDiscard() const { return m_isConfirming; }
    EditorGuard *editorGuard() { return &m_guard; }

    // The sidebar's write: while the editor holds unsaved changes a different
    // choice waits for the discard question.
    void choose(std::optional<SidebarItem> item);
    Q_INVOKABLE void select(const QString &rawValue);
    // Closing the window: true when nothing unsaved is in the way; else the
    // discard question is asked and `closeConfirmed` follows its "Discard
    // Changes".
    Q_INVOKABLE bool mayClose();
    bool isConfirmingClose() const { return m_isClosing; }
    // The discard question's answers; dismissing it is keeping editing.
    Q_INVOKABLE void discardChanges();
    Q_INVOKABLE void keepEditing();
    // The footer's gear.
    Q_INVOKABLE void openSettings() { emit settingsRequested(); }

    // The store whose failing writes the window tells of.
    void setStore(ModelContext *context);
    QString storeNotice() const;

    QVariantList sections() const;
    static QString shortVersion();
    // "Version 0.9.2 (57)"
    static QString versionHelp();

signals:
    void selectionChanged();
    void pendingSelectionChanged();
    void settingsRequested();
    void closeConfirmed();
    void storeNoticeChanged();

private:
    void takeRequest();
    void setSelection(std::optional<SidebarItem> item);
    void setPending(std::optional<SidebarItem> item, bool confirming);
    QString selectionRaw() const;

    QPointer<AppNavigation> m_navigation;
    QPointer<ModelContext> m_store;
    EditorGuard m_guard;
    std::optional<SidebarItem> m_selection = SidebarItem::WorkReminders;
    std::optional<SidebarItem> m_pending;
    bool m_isConfirming = false;
    // The question was asked by closing the window, not by a choice.
    bool m_isClosing = false;
};
