/*
 * Runs one screen of reminders of a single kind: it owns the grid, the empty state and the day
 * timeline, reads today's alerts through m_feed, and works out the day at most once a minute.
 * Every refresh goes through update, which reads the feed only when asked to or when it is stale,
 * rebuilds the day only when something the day is made of moved, hands the result to the grid, the
 * timeline and any open editor, and then tells the header. An editor opens through show and closes
 * through closeEditor, and a closed editor stays alive as m_retired until the next one opens.
 * Deleting takes two steps: requestDelete marks an id as pending and confirmDelete removes it and
 * saves. editorChanged covers the editor, the discard prompt, the pending deletion and the error
 * text.
 */
#include "Features/Reminders/RemindersScreenPresentation.h"

#include "Domain/DayHeader.h"
#include "Domain/LibraryPlacement.h"
#include "Domain/Reminder.h"
#include "Features/Editor/DayPreviewPresentation.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Editor/ReminderEditorPresentation.h"
#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/DayTimelinePresentation.h"
#include "Features/Reminders/RemindersEmptyPresentation.h"
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Features/Reminders/WorkingHoursText.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"
#include "Platform/UserAccount.h"

#include <algorithm>

using namespace std::chrono_literals;

RemindersScreenPresentation::RemindersScreenPresentation(
    ReminderKind kind, const Dependencies &dependencies, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_context(dependencies.context)
    , m_settings(dependencies.settings)
    , m_clock(*dependencies.clock)
    , m_timers(*dependencies.timers)
    , m_guard(dependencies.guard)
    , m_account(dependencies.account)
    , m_calendar(dependencies.calendar)
    , m_intelligence(dependencies.intelligence)
    , m_previewAlert(dependencies.previewAlert)
    , m_minute(*dependencies.timers)
    , m_grid(new RemindersGridPresentation(m_context, m_clock, m_timers, this))
    , m_empty(new RemindersEmptyPresentation(kind, m_context, m_clock, this))
    , m_timeline(new DayTimelinePresentation(this))
    , m_feed(kind)
{
    // Both get the calendar before the first update, because update passes the calendar to the
    // timeline again only when it differs from m_dayCalendar.
    m_grid->setCalendar(calendar());
    m_timeline->setCalendar(calendar());
    // The timeline highlights the hovered reminder; a pointer leaving a card sends 0.
    connect(m_grid, &RemindersGridPresentation::hovered, m_timeline,
        [this](qint64 id) { m_timeline->setHighlighted(id); });
    // A null reminder becomes id 0, which open then checks against m_titles like any other id.
    connect(m_grid, &RemindersGridPresentation::openRequested, this,
        [this](Reminder *reminder) { open(reminder ? reminder->id() : 0); });
    connect(m_grid, &RemindersGridPresentation::newRequested, this, &RemindersScreenPresentation::openNew);
    connect(m_grid, &RemindersGridPresentation::deleteRequested, this,
        [this](Reminder *reminder) { requestDelete(reminder ? reminder->id() : 0); });
    // The last frame reported under each key is kept, so that show can grow the editor from a card
    // or the tile and save can shrink it into the stored reminder's card.
    connect(m_grid, &RemindersGridPresentation::frameReported, this,
        [this](const CardFrameKey &key, const QRectF &frame) { m_frames[key] = frame; });
    connect(
        m_empty, &RemindersEmptyPresentation::createRequested, this, &RemindersScreenPresentation::openNew);
    connect(m_empty, &RemindersEmptyPresentation::libraryRequested, this,
        &RemindersScreenPresentation::libraryRequested);
    // A hidden screen reads nothing; showing it again reads what changed
    // meanwhile.
    auto followWhileShown = [this] {
        if (m_active)
            update(Read::Changes);
        else
            m_dayStale = true;
    };
    // With no context or no settings there is nothing to follow, and only the minute and explicit
    // refreshes move the screen.
    if (m_context)
        connect(m_context, &ModelContext::didSave, this, followWhileShown);
    if (m_settings) {
        connect(m_settings, &AppSettings::workingHoursChanged, this, followWhileShown);
        // A new goal changes only the header texts, so it skips the store and the day.
        connect(m_settings, &AppSettings::dailyGoalChanged, this, &RemindersScreenPresentation::tellHeader);
    }
    // The first update reads everything even for a screen not yet shown, so the feed, the cards
    // and the header exist from the start.
    update(Read::Everything);
}

RemindersScreenPresentation::~RemindersScreenPresentation()
{
    // A screen that goes away takes its open draft with it.
    if (m_editor && m_guard)
        m_guard->setDirty(false);
}

QString RemindersScreenPresentation::kindRaw() const
{
    return isPrivate() ? QStringLiteral("private") : QStringLiteral("work");
}

void RemindersScreenPresentation::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (m_active) {
        // The day is worked out at most once a minute: showing the screen
        // again within the minute its day was worked out for, with no save
        // or change of working hours since, keeps it without reading the
        // store (a dense day has hundreds of alerts). Otherwise only what
        // changed meanwhile is read.
        update(Read::Nothing);
        // The minute timer is armed only while the screen shows.
        scheduleMinute();
    } else {
        // A hidden screen has no ticks; the next setActive(true) catches up through update.
        m_minute.cancel();
        // The screen went away: the main window asked before it let an
        // edited draft go, so what is left of the editor closes.
        if (m_editor)
            closeEditor(false);
        // A deletion still waiting for confirmation is dropped along with the rest of the screen.
        if (m_pendingDeletion != 0) {
            m_pendingDeletion = 0;
            emit editorChanged();
        }
    }
    emit activeChanged();
}

QDateTime RemindersScreenPresentation::eventCutoff() const
{
    // The previous calendar day, not 24 hours: the day before a clock change
    // is 23 or 25 hours long.
    const Calendar cal = calendar();
    // The day before the start of today's day: any moment on a given day yields the midnight that
    // opens the previous day.
    return cal.addingDays(cal.startOfDay(m_now), -1);
}

void RemindersScreenPresentation::refresh()
{
    update(Read::Everything);
    // The timer is armed again only while shown, which keeps a hidden screen idle.
    if (m_active)
        scheduleMinute();
}

void RemindersScreenPresentation::scheduleMinute()
{
    const QDateTime now = m_clock.now();
    // The timer fires at the next whole minute of the clock's epoch milliseconds: at 42,300 ms
    // into a minute, it waits 17,700 ms.
    const qint64 intoMinute = now.toMSecsSinceEpoch() % 60000;
    m_minute.start(std::chrono::milliseconds(60000 - intoMinute), [this] {
        // Each tick reads nothing from the store, so only the minute and anything already stale
        // move the day; the tick then arms the next one.
        update(Read::Nothing);
        scheduleMinute();
    });
}

void RemindersScreenPresentation::update(Read read)
{
    const Calendar cal = calendar();
    // Without settings, the default WorkingHours is used, and it is compared against m_dayHours
    // like any other value.
    const WorkingHours hours = m_settings ? m_settings->workingHours() : WorkingHours();
    const QDateTime before = m_now;
    m_now = m_clock.now();
    // A save in a new minute whose tick has not come yet moves the minute
    // too, as does showing the screen again after a while.
    const bool minuteMoved
        = !before.isValid() || before.toMSecsSinceEpoch() / 60000 != m_now.toMSecsSinceEpoch() / 60000;
    // A full read always rebuilds the day; otherwise a new minute, new working hours or a new
    // calendar does.
    bool moved = read == Read::Everything || minuteMoved || hours != m_dayHours || m_dayCalendar != cal;
    // Only a save changes what is stored: one while the screen was hidden,
    // or a read that failed, has the next update read too.
    if (read != Read::Nothing || m_dayStale || !m_feed.isRead()) {
        // The last argument asks for a full read only on Read::Everything; found reports which
        // parts of the feed changed.
        const TodayFeed::Moved found = m_feed.read(m_context, hours, eventCutoff(), read == Read::Everything);
        m_dayStale = false;
        moved = moved || found.any();
        // The ids, titles and the any-switched-on flag are rebuilt only when the items changed.
        // Items A (off) and B (on) give m_anyOn true.
        if (found.items) {
            m_reminderIds.clear();
            m_titles.clear();
            m_anyOn = false;
            for (const TodayAlerts::Item &item : m_feed.items()) {
                m_reminderIds << item.id;
                m_titles.insert(item.id, item.title);
                m_anyOn = m_anyOn || item.isOn;
            }
        }
    }
    if (!moved) {
        // Nothing the day is made of changed: it stays as worked out for the
        // minute it shows.
        m_now = before;
        return;
    }
    // m_scratch is passed to every rebuild of the day alongside the feed, hours, time and
    // calendar.
    m_day = TodayAlerts::day(m_kind, m_feed.items(), m_feed.events(), hours, m_now, cal, m_scratch);
    // minuteMoved lets kept cards that show nothing new still refresh their time-based text.
    m_grid->update(cal, hours, m_feed.reminders(), m_day, minuteMoved);
    m_empty->setWorkingHours(hours);
    // These tests compare against m_dayCalendar and m_dayHours before they are updated at the end,
    // so that assignment has to stay after every test that depends on the old values.
    if (m_dayCalendar != cal)
        m_timeline->setCalendar(cal);
    m_timeline->setDay(m_day);
    m_timeline->setNow(m_now);
    if (m_editor) {
        if (hours != m_dayHours)
            m_editor->setWorkingHours(hours);
        m_editor->setNow(m_now);
        if (m_dayCalendar != cal)
            m_editor->dayPreview()->setCalendar(cal);
    }
    m_dayCalendar = cal;
    m_dayHours = hours;
    // tellHeader emits changed only when some header text, or the minute, differs from what was
    // last told.
    tellHeader();
}

RemindersScreenPresentation::Header RemindersScreenPresentation::header() const
{
    Header texts;
    texts.hasReminders = hasReminders();
    texts.hasSpan = hasSpan();
    texts.greeting = greeting();
    texts.summaryCount = summaryCount();
    texts.summaryRest = summaryRest();
    const auto goal = todaysGoal();
    texts.hasGoal = goal.has_value();
    texts.goalText = goal ? goal->text : QString();
    texts.goalDone = goal && goal->isDone;
    texts.quoteText = quoteText();
    texts.quoteAuthor = quoteAuthor();
    texts.chipValue = chipValue();
    texts.chipAccessibleText = chipAccessibleText();
    // The minute is part of the header, so a new minute always counts as a change, even when every
    // text is the same.
    texts.minute = m_now.toMSecsSinceEpoch() / 60000;
    return texts;
}

void RemindersScreenPresentation::tellHeader()
{
    Header texts = header();
    // The whole Header is compared field by field, so several property changes come out as a
    // single changed signal.
    if (texts == m_told)
        return;
    m_told = std::move(texts);
    emit changed();
}

QString RemindersScreenPresentation::caption() const
{
    return isPrivate() ? tr("Private reminders") : tr("Work reminders");
}

QString RemindersScreenPresentation::greeting() const
{
    std::optional<QString> name;
    if (m_account) {
        if (auto full = m_account->fullName())
            name = DayHeader::firstName(*full);
    }
    return DayHeader::greeting(m_now, name, calendar());
}

namespace {

QString capitalised(QString text)
{
    // Only the first character is raised, and an empty text stays empty.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString RemindersScreenPresentation::summaryCount() const
{
    // Empty when every reminder is off or no alert has passed yet; 3 done of 5 past gives "3 of 5
    // done today".
    if (!m_anyOn || m_day.past() < 1)
        return {};
    return tr("%1 of %2 done today").arg(m_day.done()).arg(m_day.past());
}

QString RemindersScreenPresentation::summaryRest() const
{
    if (!m_anyOn)
        return tr("All reminders are off");
    QString next = QStringLiteral("nothing more today");
    // The next dot's member titles are joined, giving "next A, B at" followed by the dot's
    // formatted hour and minute.
    if (const auto dot = m_day.next()) {
        QStringList titles;
        for (const TodayAlerts::Member &member : dot->members)
            titles << member.title;
        const Calendar cal = calendar();
        next = QStringLiteral("next ") + titles.join(QStringLiteral(", ")) + QStringLiteral(" at ")
            + TimeOfDay { cal.hour(dot->date), cal.minute(dot->date) }.formatted();
    }
    // With no count before it, this text opens the summary and so is capitalised: "Nothing more
    // today".
    return m_day.past() < 1 ? capitalised(next) : next;
}

QString RemindersScreenPresentation::summary() const
{
    const QString count = summaryCount();
    // The count and the rest are joined with a middle dot, and the count is dropped when it is
    // empty.
    return count.isEmpty() ? summaryRest() : count + QStringLiteral(" · ") + summaryRest();
}

std::optional<DailyGoal> RemindersScreenPresentation::todaysGoal() const
{
    if (!m_settings)
        return std::nullopt;
    const auto goal = m_settings->dailyGoal();
    // A stored goal counts only when it belongs to the day of m_now in the screen's calendar.
    if (!goal || !goal->isFor(m_now, calendar()))
        return std::nullopt;
    return goal;
}

bool RemindersScreenPresentation::hasGoal() const
{
    return todaysGoal().has_value();
}

QString RemindersScreenPresentation::goalText() const
{
    const auto goal = todaysGoal();
    return goal ? goal->text : QString();
}

bool RemindersScreenPresentation::goalDone() const
{
    const auto goal = todaysGoal();
    return goal && goal->isDone;
}

QString RemindersScreenPresentation::quoteText() const
{
    return DayHeader::quote(m_now, calendar()).text;
}

QString RemindersScreenPresentation::quoteAuthor() const
{
    return DayHeader::quote(m_now, calendar()).author.value_or(QString());
}

QString RemindersScreenPresentation::quoteTooltip() const
{
    const DayHeader::Quote quote = DayHeader::quote(m_now, calendar());
    if (!quote.author)
        return quote.text;
    return QStringLiteral("\u201C") + quote.text + QStringLiteral("\u201D ") + *quote.author;
}

void RemindersScreenPresentation::saveGoal(const QString &text)
{
    if (m_settings)
        m_settings->setDailyGoal(DailyGoal::fromTyped(text, m_now, calendar()));
}

void RemindersScreenPresentation::toggleGoal()
{
    // todaysGoal is nullopt without settings, so m_settings is known to exist here.
    if (const auto goal = todaysGoal())
        m_settings->setDailyGoal(goal->toggled());
}

void RemindersScreenPresentation::clearGoal()
{
    if (m_settings)
        m_settings->setDailyGoal(std::nullopt);
}

QString RemindersScreenPresentation::chipLabel() const
{
    return isPrivate() ? tr("Outside working hours") : tr("Working hours");
}

QString RemindersScreenPresentation::chipValue() const
{
    const WorkingHours hours = m_settings ? m_settings->workingHours() : WorkingHours();
    // Built as the workdays, a middle dot, the start time, an en dash and the end time.
    return WorkingHoursText::days(hours.workdays) + QStringLiteral(" \u00B7 ") + hours.start.formatted()
        + QChar(0x2013) + hours.end.formatted();
}

QString RemindersScreenPresentation::chipAccessibleText() const
{
    return WorkingHoursText::summary(m_kind, m_settings ? m_settings->workingHours() : WorkingHours());
}

void RemindersScreenPresentation::changeWorkingHours()
{
    // The pane is chosen before settingsRequested is emitted, so it is already set when listeners
    // react.
    if (m_settings)
        m_settings->setSettingsPane(SettingsPane::WorkingHours);
    emit settingsRequested();
}

ReminderDraft *RemindersScreenPresentation::draft() const
{
    return m_editor ? m_editor->draft() : nullptr;
}

bool RemindersScreenPresentation::editorDirty() const
{
    return m_editor && m_editor->draft()->isDirty();
}

QString RemindersScreenPresentation::pendingDeletionTitle() const
{
    return m_titles.value(m_pendingDeletion);
}

void RemindersScreenPresentation::openNew()
{
    // Only one editor is open at a time; a request made while one is open is ignored.
    if (m_editor)
        return;
    const WorkingHours hours = m_settings ? m_settings->workingHours() : WorkingHours();
    show(new ReminderDraft(m_kind, hours), 0, m_frames.value(CardFrameKey::newTile()));
}

void RemindersScreenPresentation::open(qint64 reminderId)
{
    // The id has to be among the feed's items and still be found in the context.
    if (m_editor || !m_titles.contains(reminderId) || !m_context)
        return;
    Reminder *reminder = m_context->findReminder(reminderId);
    if (!reminder)
        return;
    show(new ReminderDraft(*reminder), reminderId, m_frames.value(CardFrameKey::reminder(reminderId)));
}

void RemindersScreenPresentation::show(ReminderDraft *draft, qint64 editingId, const QRectF &source)
{
    // The editor retired by the last close is deleted only now, once its closing transition has
    // had its time.
    if (m_retired)
        m_retired->deleteLater();
    m_retired = nullptr;
    auto *editor = new ReminderEditorPresentation(draft, m_timers, this);
    // The editor becomes the draft's parent, so deleting a retired editor deletes its draft too.
    draft->setParent(editor);
    const Calendar cal = calendar();
    editor->dayPreview()->setCalendar(cal);
    editor->setWorkingHours(m_settings ? m_settings->workingHours() : WorkingHours());
    editor->setNow(m_now);
    // The other reminders of the kind that are switched on; the edited one
    // is placed by its own draft.
    QList<Reminder *> others = m_feed.reminders();
    // For a new reminder, editingId is 0.
    others.removeIf([editingId](const Reminder *reminder) { return reminder->id() == editingId; });
    editor->setOthers(LibraryPlacement::existing(others, m_kind));
    editor->setIntelligence(m_intelligence);
    if (m_previewAlert)
        editor->setPreviewAction(m_previewAlert);
    connect(editor, &ReminderEditorPresentation::saveRequested, this, &RemindersScreenPresentation::save);
    connect(editor, &ReminderEditorPresentation::cancelRequested, this, &RemindersScreenPresentation::close);
    // The editor's delete button acts only on a stored reminder; for a new draft, m_editingId is
    // 0.
    connect(editor, &ReminderEditorPresentation::deleteRequested, this, [this] {
        if (m_editingId != 0)
            requestDelete(m_editingId);
    });
    // The guard follows the draft's dirty state, so the main window knows when leaving would lose
    // edits.
    connect(draft, &ReminderDraft::isDirtyChanged, this, [this] {
        if (m_guard)
            m_guard->setDirty(editorDirty());
        emit editorChanged();
    });

    m_source = source;
    m_closedByDeletion = false;
    m_editingId = editingId;
    m_confirmingDiscard = false;
    m_error.clear();
    // The edited reminder's card is hidden while the editor shows it; 0 hides none.
    m_grid->setHiddenId(editingId);
    // The editor changes last, so the transition reads the source it grows from.
    m_editor = editor;
    emit editorChanged();
}

void RemindersScreenPresentation::save()
{
    if (!m_editor || !m_context)
        return;
    ReminderDraft *draft = m_editor->draft();
    // An invalid draft is not saved and the editor stays open as it is.
    if (!draft->isValid())
        return;
    QString why;
    Reminder *stored = draft->save(*m_context, &why);
    if (!stored) {
        // Nothing is shown as saved that the store does not hold: the editor
        // stays open with the user's values and the reason.
        m_editor->setErrorText(tr("The reminder could not be saved: %1").arg(why));
        return;
    }
    // When the stored reminder's card has reported a frame, the editor shrinks into it; otherwise
    // m_source keeps the frame the editor grew from.
    const auto frame = m_frames.constFind(CardFrameKey::reminder(stored->id()));
    if (frame != m_frames.constEnd())
        m_source = *frame;
    closeEditor(false);
    // The update comes after the close, so the saved reminder's card is built with no card hidden.
    update(Read::Changes);
}

void RemindersScreenPresentation::close()
{
    if (m_editor)
        closeEditor(false);
}

void RemindersScreenPresentation::requestClose()
{
    if (!m_editor)
        return;
    // A dirty draft asks for confirmation once; calling again while asking emits nothing.
    if (editorDirty()) {
        if (!m_confirmingDiscard) {
            m_confirmingDiscard = true;
            emit editorChanged();
        }
        return;
    }
    closeEditor(false);
}

void RemindersScreenPresentation::discardChanges()
{
    // The flag is cleared in both branches; without an editor, the emit still lets views drop the
    // prompt.
    m_confirmingDiscard = false;
    if (m_editor)
        closeEditor(false);
    else
        emit editorChanged();
}

void RemindersScreenPresentation::keepEditing()
{
    if (!m_confirmingDiscard)
        return;
    m_confirmingDiscard = false;
    emit editorChanged();
}

void RemindersScreenPresentation::requestDelete(qint64 reminderId)
{
    // Unknown ids and the id already pending are ignored.
    if (!m_titles.contains(reminderId) || m_pendingDeletion == reminderId)
        return;
    m_pendingDeletion = reminderId;
    emit editorChanged();
}

bool RemindersScreenPresentation::confirmDelete()
{
    // The pending id is cleared first, so every path leaves no deletion pending.
    const qint64 id = m_pendingDeletion;
    m_pendingDeletion = 0;
    Reminder *reminder = m_context && id ? m_context->findReminder(id) : nullptr;
    if (!reminder) {
        emit editorChanged();
        return false;
    }
    m_context->remove(reminder);
    if (!m_context->save()) {
        // The store still holds it: the card (or the editor) stays.
        const QString message = tr("The reminder could not be deleted: %1").arg(m_context->lastError());
        // A failure on the edited reminder shows in the editor; otherwise it shows in the screen's
        // own error.
        if (m_editor && m_editingId == id)
            m_editor->setErrorText(message);
        else
            setError(message);
        emit editorChanged();
        // Read::Changes has the screen read what the store now holds after the refused save.
        update(Read::Changes);
        return false;
    }
    if (m_editor && m_editingId == id) {
        // Nothing to shrink into: the card is about to vanish.
        m_source = QRectF();
        // true records that the editor closed because its reminder was deleted.
        closeEditor(true);
    } else {
        emit editorChanged();
    }
    update(Read::Changes);
    return true;
}

void RemindersScreenPresentation::cancelDelete()
{
    if (m_pendingDeletion == 0)
        return;
    m_pendingDeletion = 0;
    emit editorChanged();
}

void RemindersScreenPresentation::clearError()
{
    setError(QString());
}

void RemindersScreenPresentation::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit editorChanged();
}

void RemindersScreenPresentation::closeEditor(bool byDeletion)
{
    if (m_guard)
        m_guard->setDirty(false);
    // Every caller checks m_editor before calling, since the editor is used here without a null
    // test.
    ReminderEditorPresentation *editor = m_editor;
    // The closing editor still shows while it shrinks away; it hears nothing
    // more and goes when the next one opens.
    disconnect(editor, nullptr, this, nullptr);
    disconnect(editor->draft(), nullptr, this, nullptr);
    if (m_retired)
        m_retired->deleteLater();
    // Only one editor is kept retired at a time; an older one still waiting is deleted.
    m_retired = editor;
    m_editor = nullptr;
    m_editingId = 0;
    m_confirmingDiscard = false;
    m_closedByDeletion = byDeletion;
    m_error.clear();
    m_grid->setHiddenId(0);
    emit editorChanged();
}
