#pragma once

#include "Domain/Calendar.h"
#include "Domain/DailyGoal.h"
#include "Domain/ReminderKind.h"
#include "Domain/TodayAlerts.h"
#include "Features/NotchAlert/AlertPreview.h"
#include "Features/Reminders/CardFrameKey.h"
#include "Features/Reminders/DayTimelinePresentation.h"
#include "Features/Reminders/RemindersEmptyPresentation.h"
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Features/Reminders/TodayFeed.h"
#include "Platform/TimerService.h"
#include "Services/Intelligence/IntelligenceAvailability.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppSettings;
class Clock;
class EditorGuard;
class ModelContext;
class ReminderDraft;
class ReminderEditorPresentation;
class UserAccount;

// One reminders screen (Work or Private): today's day model worked out again
// at each minute boundary while the screen is shown, the dark header's texts
// (kind, greeting, goal line, working-hours chip, summary), the grid or the
// empty state, and the editor overlay: it makes the draft and the editor's
// presentation, saves and deletes, asks before unsaved changes go, and keeps
// the main window's guard in step with the draft.
//
// What it read from the store stays between reads. A save reads the kind's
// reminders and only the answers written since the last read, and the
// screen passes on only what moved: the cards whose row changed, the header
// texts that read differently. A save or a minute never rebuilds a thousand
// cards, so the scheduler's due alert, waiting behind it on the same thread,
// is not held up.
class RemindersScreenPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main window")
    Q_PROPERTY(bool isPrivate READ isPrivate CONSTANT)
    Q_PROPERTY(QString kindRaw READ kindRaw CONSTANT)
    // Rebuilds follow the minute only while the screen is shown.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(RemindersGridPresentation *grid READ grid CONSTANT)
    Q_PROPERTY(RemindersEmptyPresentation *empty READ empty CONSTANT)
    Q_PROPERTY(DayTimelinePresentation *timeline READ timeline CONSTANT)
    Q_PROPERTY(bool hasReminders READ hasReminders NOTIFY changed)
    Q_PROPERTY(bool hasSpan READ hasSpan NOTIFY changed)
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    // "3 of 5 done today" once an alert of today is behind, else empty.
    Q_PROPERTY(QString summaryCount READ summaryCount NOTIFY changed)
    // "next Stretch at 2:00 PM" after a count, capitalised without one; or
    // "All reminders are off".
    Q_PROPERTY(QString summaryRest READ summaryRest NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // The goal line.
    Q_PROPERTY(bool hasGoal READ hasGoal NOTIFY changed)
    Q_PROPERTY(QString goalText READ goalText NOTIFY changed)
    Q_PROPERTY(bool goalDone READ goalDone NOTIFY changed)
    Q_PROPERTY(QString quoteText READ quoteText NOTIFY changed)
    Q_PROPERTY(QString quoteAuthor READ quoteAuthor NOTIFY changed)
    Q_PROPERTY(QString quoteTooltip READ quoteTooltip NOTIFY changed)
    // The working-hours chip.
    Q_PROPERTY(QString chipLabel READ chipLabel CONSTANT)
    Q_PROPERTY(QString chipValue READ chipValue NOTIFY changed)
    Q_PROPERTY(QString chipAccessibleText READ chipAccessibleText NOTIFY changed)
    // The editor overlay.
    Q_PROPERTY(bool editorOpen READ editorOpen NOTIFY editorChanged)
    // The open editor; null while none is open.
    Q_PROPERTY(ReminderEditorPresentation *editor READ editor NOTIFY editorChanged)
    // The open editor, or after closing the one that is still shrinking away
    // (kept until the next one opens).
    Q_PROPERTY(ReminderEditorPresentation *shownEditor READ shownEditor NOTIFY editorChanged)
    // The reminder open in the editor; 0 for a new one.
    Q_PROPERTY(qint64 editingId READ editingId NOTIFY editorChanged)
    // The card the editor grows out of and shrinks back into; empty when none.
    Q_PROPERTY(QRectF source READ source NOTIFY editorChanged)
    // The last close came from deleting the edited reminder: a short fade
    // instead of shrinking into a card that is about to vanish.
    Q_PROPERTY(bool closedByDeletion READ closedByDeletion NOTIFY editorChanged)
    Q_PROPERTY(bool editorDirty READ editorDirty NOTIFY editorChanged)
    Q_PROPERTY(bool isConfirmingDiscard READ isConfirmingDiscard NOTIFY editorChanged)
    Q_PROPERTY(bool isConfirmingDelete READ isConfirmingDelete NOTIFY editorChanged)
    Q_PROPERTY(QString pendingDeletionTitle READ pendingDeletionTitle NOTIFY editorChanged)
    // The store's refusal of a delete asked from a card; empty when none. A
    // refusal while the editor is open shows in the editor.
    Q_PROPERTY(QString errorText READ errorText NOTIFY editorChanged)

public:
    struct Dependencies
    {
        ModelContext *context = nullptr;
        AppSettings *settings = nullptr;
        const Clock *clock = nullptr;
        TimerService *timers = nullptr;
        // Shared with the main window; may be absent in previews.
        EditorGuard *guard = nullptr;
        const UserAccount *account = nullptr;
        std::function<Calendar()> calendar = &Calendar::current;
        // The language-model holder; without one the editor offers no model
        // features.
        IntelligenceAvailability *intelligence = nullptr;
        // Where the editor's "Preview Alert" sends its sample.
        std::function<void(const AlertPreview &)> previewAlert;
    };

    RemindersScreenPresentation(
        ReminderKind kind, const Dependencies &dependencies, QObject *parent = nullptr);
    ~RemindersScreenPresentation() override;

    ReminderKind kind() const { return m_kind; }
    bool isPrivate() const { return m_kind == ReminderKind::Private; }
    QString kindRaw() const;
    bool active() const { return m_active; }
    void setActive(bool active);
    RemindersGridPresentation *grid() const { return m_grid; }
    RemindersEmptyPresentation *empty() const { return m_empty; }
    DayTimelinePresentation *timeline() const { return m_timeline; }

    // Reads the store afresh and works the day out at the clock's now.
    Q_INVOKABLE void refresh();
    const TodayAlerts::Day &day() const { return m_day; }
    QDateTime now() const { return m_now; }
    // The start of the previous calendar day: the events read reach back to it.
    QDateTime eventCutoff() const;

    bool hasReminders() const { return !m_reminderIds.isEmpty(); }
    bool hasSpan() const { return m_day.span.has_value(); }
    QString caption() const;
    QString greeting() const;
    QString summaryCount() const;
    QString summaryRest() const;
    QString summary() const;

    bool hasGoal() const;
    QString goalText() const;
    bool goalDone() const;
    QString quoteText() const;
    QString quoteAuthor() const;
    QString quoteTooltip() const;
    // Stores the typed text as today's goal (a blank text clears it).
    Q_INVOKABLE void saveGoal(const QString &text);
    Q_INVOKABLE void toggleGoal();
    Q_INVOKABLE void clearGoal();

    QString chipLabel() const;
    QString chipValue() const;
    QString chipAccessibleText() const;
    // The chip's Change button: the settings window on Working Hours.
    Q_INVOKABLE void changeWorkingHours();

    bool editorOpen() const { return m_editor != nullptr; }
    ReminderEditorPresentation *editor() const { return m_editor; }
    ReminderEditorPresentation *shownEditor() const { return m_editor ? m_editor : m_retired; }
    ReminderDraft *draft() const;
    qint64 editingId() const { return m_editingId; }
    QRectF source() const { return m_source; }
    bool closedByDeletion() const { return m_closedByDeletion; }
    bool editorDirty() const;
    bool isConfirmingDiscard() const { return m_confirmingDiscard; }
    bool isConfirmingDelete() const { return m_pendingDeletion != 0; }
    qint64 pendingDeletion() const { return m_pendingDeletion; }
    QString pendingDeletionTitle() const;
    QString errorText() const { return m_error; }

    // Opening does nothing while the editor is open.
    Q_INVOKABLE void openNew();
    Q_INVOKABLE void open(qint64 reminderId);
    // Saves a valid draft and closes; a save the store refuses keeps the
    // editor open with the reason.
    Q_INVOKABLE void save();
    // Cancel and Escape: closes at once, dropping unsaved changes.
    Q_INVOKABLE void close();
    // A click on the dim layer: asks first while the draft holds unsaved
    // changes.
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void discardChanges();
    Q_INVOKABLE void keepEditing();
    // Delete from the editor or a card's menu asks first; confirming removes
    // the reminder and saves, and keeps the card or the editor when the store
    // refuses.
    Q_INVOKABLE void requestDelete(qint64 reminderId);
    Q_INVOKABLE bool confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void clearError();

signals:
    void activeChanged();
    void changed();
    void editorChanged();
    // The settings window should open (on the pane stored in the settings).
    void settingsRequested();
    // The main window should show the Library screen.
    void libraryRequested();

private:
    // The header's texts as last told, to tell only when one reads otherwise.
    struct Header
    {
        bool hasReminders = false;
        bool hasSpan = false;
        QString greeting;
        QString summaryCount;
        QString summaryRest;
        bool hasGoal = false;
        QString goalText;
        bool goalDone = false;
        QString quoteText;
        QString quoteAuthor;
        QString chipValue;
        QString chipAccessibleText;
        // The minute they are for: what shows the time reads it again.
        qint64 minute = 0;
        friend bool operator==(const Header &, const Header &) = default;
    };
    // What an update reads of the store; the day is worked out again only
    // when the minute, the working hours, the zone or what was read moved.
    enum class Read {
        // Nothing the screen has not missed: a new minute, or the screen
        // shown again (which reads the changes saved while it was hidden).
        Nothing,
        // The kind's reminders, and the answers written since the last read.
        Changes,
        // Every answer since the cutoff.
        Everything,
    };

    Calendar calendar() const { return m_calendar(); }
    std::optional<DailyGoal> todaysGoal() const;
    void update(Read read);
    Header header() const;
    void tellHeader();
    void scheduleMinute();
    void show(ReminderDraft *draft, qint64 editingId, const QRectF &source);
    void closeEditor(bool byDeletion);
    void setError(const QString &error);

    ReminderKind m_kind;
    QPointer<ModelContext> m_context;
    AppSettings *m_settings;
    const Clock &m_clock;
    TimerService &m_timers;
    QPointer<EditorGuard> m_guard;
    const UserAccount *m_account;
    std::function<Calendar()> m_calendar;
    QPointer<IntelligenceAvailability> m_intelligence;
    std::function<void(const AlertPreview &)> m_previewAlert;
    TimerSlot m_minute;
    RemindersGridPresentation *m_grid;
    RemindersEmptyPresentation *m_empty;
    DayTimelinePresentation *m_timeline;
    bool m_active = false;
    QDateTime m_now;
    TodayAlerts::Day m_day;
    // Whether the store changed while the screen was hidden.
    bool m_dayStale = true;
    QList<qint64> m_reminderIds;
    QHash<qint64, QString> m_titles;
    bool m_anyOn = false;
    // What the day is worked out from, as last read.
    TodayFeed m_feed;
    TodayAlerts::Scratch m_scratch;
    std::optional<Calendar> m_dayCalendar;
    WorkingHours m_dayHours;
    Header m_told;
    QHash<CardFrameKey, QRectF> m_frames;

    ReminderEditorPresentation *m_editor = nullptr;
    ReminderEditorPresentation *m_retired = nullptr;
    qint64 m_editingId = 0;
    QRectF m_source;
    bool m_closedByDeletion = false;
    bool m_confirmingDiscard = false;
    qint64 m_pendingDeletion = 0;
    QString m_error;
};
