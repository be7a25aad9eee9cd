/*
 * Registers, at application startup, a QML singleton that makes reminder editors over drafts on a
 * ManualClock and counts what the editors ask for. Each editor is a child of its draft and each
 * draft a child of the fixture, so the destructor's deletion of children takes editors, drafts and
 * reminders together. Saves, cancels and previews all raise the one countsChanged.
 */
#include "EditorViewsFixture.h"

#include "Domain/Reminder.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

void registerFixture()
{
    qmlRegisterSingletonType<EditorViewsFixture>(
        "ZorvikTest", 1, 0, "EditorViews", [](QQmlEngine *, QJSEngine *) -> QObject * {
            // Set when QML first asks for the singleton, so every editor writes times the same
            // way.
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            return new EditorViewsFixture;
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFixture)

EditorViewsFixture::EditorViewsFixture(QObject *parent)
    : QObject(parent)
    , m_clock(QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate))
{ }

EditorViewsFixture::~EditorViewsFixture()
{
    // The editors hold timers of the clock, a member that goes first.
    qDeleteAll(children());
}

ReminderEditorPresentation *EditorViewsFixture::editor(ReminderDraft *draft)
{
    // Parented to the draft, so it goes with the draft.
    auto *editor = new ReminderEditorPresentation(draft, m_clock, draft);
    editor->setNow(m_clock.now());
    editor->setWorkingHours(WorkingHours());
    // Previews are only counted; nothing is shown.
    editor->setPreviewAction([this](const AlertPreview &) {
        ++m_previews;
        emit countsChanged();
    });
    connect(editor, &ReminderEditorPresentation::saveRequested, this, [this] {
        ++m_saves;
        emit countsChanged();
    });
    connect(editor, &ReminderEditorPresentation::cancelRequested, this, [this] {
        ++m_cancels;
        emit countsChanged();
    });
    // Objects returned from an invokable belong to the engine otherwise, and could be collected
    // while the draft still owns the editor.
    QQmlEngine::setObjectOwnership(editor, QQmlEngine::CppOwnership);
    return editor;
}

ReminderEditorPresentation *EditorViewsFixture::newEditor()
{
    return editor(new ReminderDraft(ReminderKind::Work, WorkingHours(), this));
}

ReminderEditorPresentation *EditorViewsFixture::editingEditor(const QString &title)
{
    // The reminder is never stored; the draft built from it is what the editor changes.
    auto *reminder = new Reminder(ReminderKind::Work, title, QStringLiteral("Rest your eyes."),
        TimeOfDay { 9, 0 }, 30, std::nullopt, true, m_clock.now(), this);
    return editor(new ReminderDraft(*reminder, this));
}
