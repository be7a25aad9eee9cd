#pragma once

#include "Domain/FocusBlock.h"
#include "Domain/Reminder.h"
#include "Domain/ReminderEvent.h"
#include "Domain/StatsRecord.h"
#include "Persistence/KeptWrites.h"
#include "Persistence/StoreQuery.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class SqliteDatabase;
class SqliteStatement;

// The one editing context of the store. Reminders are observable objects, one
// per stored reminder, owned by the context; events and focus blocks are
// plain values. Every change (an insert, a delete, a write to a reminder's
// property) joins one open transaction that save() commits and rollback()
// discards. Nothing saves on its own: code that records something the user
// was shown as recorded saves before it returns.
class ModelContext : public QObject
{
    Q_OBJECT

public:
    explicit ModelContext(SqliteDatabase &database, QObject *parent = nullptr);
    ~ModelContext() override;

    // Takes ownership of an unsaved reminder and gives it its id. Returns it,
    // or nullptr when it could not be written (the next save then fails).
    Reminder *insert(std::unique_ptr<Reminder> reminder);
    // Deletes a reminder of this context; its events keep their copies and
    // lose their reminder. The object stays valid until the next return to
    // the event loop after a save.
    void remove(Reminder *reminder);
    // The reminder with this id, or nullptr (deleted, never existed, failure).
    Reminder *findReminder(qint64 id);
    // The same, telling a reminder that is not there (nullptr, `readFailed`
    // false) from a read that failed (nullptr, `readFailed` true).
    Reminder *findReminder(qint64 id, bool *readFailed);
    // Reminders matching the query; a failing fetch gives none. Every read
    // tells a failure apart from an empty answer: through `ok` where given,
    // and through lastReadFailed() until the next read succeeds.
    QList<Reminder *> fetchReminders(const ReminderQuery &query = {});
    QList<Reminder *> fetchReminders(const ReminderQuery &query, bool *ok);
    int reminderCount();
    int reminderCount(bool *ok);

    // Inserts an event and gives it its id; false when it could not be
    // written (the next save then fails). An event whose save fails is kept
    // (see unsavedCount()), so its id stays its own.
    bool insert(ReminderEvent &event);
    // Inserts an event and commits: for answers that must not be lost.
    bool record(ReminderEvent &event);
    // Writes every value of a stored event (the backfill fills in copies).
    bool update(const ReminderEvent &event);
    // Writes only the copied title and kind of a stored event.
    bool updateCopies(const ReminderEvent &event);
    QList<ReminderEvent> fetchEvents(const EventQuery &query = {});
    QList<ReminderEvent> fetchEvents(const EventQuery &query, bool *ok);
    // The statistics' rows of the matching events, read in one pass without
    // any object per event.
    QList<StatsRecord> fetchStatsRecords(const EventQuery &query = {});
    QList<StatsRecord> fetchStatsRecords(const EventQuery &query, bool *ok);
    // The same, raising `lastEventId` to the greatest id of the events read:
    // a later read of the events after it (EventQuery::idAfter) finds only
    // the answers written since.
    QList<StatsRecord> fetchStatsRecords(const EventQuery &query, bool *ok, qint64 *lastEventId);
    // Fills in, in one statement, the copied title and kind of every event
    // whose copy is still empty, from its reminder; events of deleted
    // reminders keep theirs. Joins the open transaction like any write.
    bool fillEmptyCopies();

    // A value the store keeps about itself under `key` (not the schema's
    // version, which only the container writes); nothing when absent or
    // when the read failed (`ok` tells).
    std::optional<QString> storeMark(const QString &key, bool *ok = nullptr);
    // Sets it, joining the open transaction like any write.
    bool setStoreMark(const QString &key, const QString &value);

    // Inserts a block and gives it its id, kept like an event's when the
    // save fails.
    bool insert(FocusBlock &block);
    // Writes every value of a stored block; a block waiting among the kept
    // writes takes the new values.
    bool update(const FocusBlock &block);
    QList<FocusBlock> fetchFocusBlocks(const FocusBlockQuery &query = {});
    QList<FocusBlock> fetchFocusBlocks(const FocusBlockQuery &query, bool *ok);

    // Whether changes are waiting for save().
    bool hasChanges() const;
    // Commits every change in one transaction. On failure everything since
    // the last save is rolled back and false is returned. didSave follows a
    // successful commit, delivered queued.
    bool save();
    // Discards every change since the last save: inserted reminders leave the
    // context, deleted ones come back, changed ones get their saved values.
    void rollback();
    // Answers and focus blocks whose save failed (a full disk, an I/O error,
    // a lock): kept in memory, in order, written again at the start of every
    // later transaction, and visible to every read meanwhile, so nothing the
    // user answered is lost while the application runs.
    int unsavedCount() const { return int(m_unsavedEvents.size() + m_unsavedBlocks.size()); }
    // Whether writes are failing: a save failed and kept writes that no later
    // save has written yet. What the user is told about.
    bool writesFailing() const { return m_writesFailing; }
    // Whether the last failure that kept writes was the disk being full.
    bool unsavedForFullDisk() const { return m_unsavedForFullDisk; }
    // Whether the store refuses answers by a rule of its own (a trigger or a
    // check that this schema never has): they cannot be saved, each is
    // logged, and writes count as failing until an answer is taken again.
    bool refusesAnswers() const { return m_refusesAnswers; }
    // A save that asks for a lock held by another connection again, however
    // recently this piece of work found it held, and waits up to
    // `lockWaitMs` for it; later statements wait as long as before.
    bool saveWaitingForLock(int lockWaitMs);
    // The kept writes, in order.
    using Unsaved = KeptWrites;
    // Hands the kept writes over to be written some other way (at quit, into
    // a file beside the store that the next open writes): they leave this
    // context, its reads and its retries, so nothing writes them twice.
    Unsaved takeUnsaved();
    // Takes back writes handed over whose other way failed, before any kept
    // since.
    void keepAgain(Unsaved unsaved);
    // Tries the kept writes again on their own; true when none remain. With
    // none kept after the store opened on a full disk, tries whether it
    // takes a write now.
    bool retryUnsaved();
    // The store opened on a disk without room: unless a write goes through
    // now, writes count as failing for a full disk until one does, so the
    // user is told at once and answers are kept from the first.
    void noteOpenedOnFullDisk();
    // The failure of the pending or last failed save, else that of the last
    // read when it failed; empty otherwise.
    QString lastError() const { return m_lastError.isEmpty() ? m_readError : m_lastError; }
    // Whether the last read (find, fetch or count) failed; a read that
    // succeeds clears it.
    bool lastReadFailed() const { return !m_readError.isEmpty(); }

signals:
    // After each committed save, queued: a save in a slot never re-enters.
    // Also after a failed save kept its answers: either way, what reads give
    // has changed.
    void didSave();
    // Writes began to fail, or the kept ones were all written at last.
    void writesFailingChanged();

private:
    struct Statements;

    bool begin();
    // Another connection holds the store: the writes of this same piece of
    // work (up to the next save or return to the event loop) are kept
    // without asking for the lock again, so the main thread waits for it
    // once, briefly, rather than once per write.
    void noteStoreHeld();
    // Runs a write; a failure marks the transaction failed.
    bool run(SqliteStatement &statement);
    void fail(const QString &message);
    // Ends a read: records its failure or clears the last one; returns
    // whether it succeeded.
    bool finishRead(const SqliteStatement &statement, bool *ok);
    template<typename Item, typename Read>
    QList<Item> readAll(SqliteStatement &statement, bool *ok, Read read);
    Reminder *adopt(std::unique_ptr<Reminder> reminder);
    Reminder *reminderFromRow(const SqliteStatement &statement);
    void writeReminder(Reminder *reminder);
    void reloadAfterRollback();
    qint64 takeId(const char *table, qint64 &last);
    bool writeEvent(const ReminderEvent &event, bool replace);
    bool writeBlock(const FocusBlock &block, bool replace);
    void noteBlock(const FocusBlock &block);
    // Moves the writes of the open transaction to the kept ones; `failed`
    // when a failure (not the caller's choice) ends the transaction.
    void keepUnsaved(bool failed);
    void setWritesFailing(bool failing);
    void answerTaken();
    void answerRefused();
    // One write that changes nothing; true when it went through, else
    // `error` says why.
    bool writeProbe(QString *error);
    void keepAfterFailedBegin();
    QList<ReminderEvent> unsavedMatching(const EventQuery &query) const;

    SqliteDatabase &m_database;
    std::unique_ptr<Statements> m_statements;
    QHash<qint64, Reminder *> m_reminders;
    QList<Reminder *> m_insertedSinceSave;
    QList<Reminder *> m_removedSinceSave;
    // Written in the open transaction, by value: what a failed save keeps.
    QList<ReminderEvent> m_eventsSinceSave;
    QList<FocusBlock> m_blocksSinceSave;
    QList<ReminderEvent> m_unsavedEvents;
    QList<FocusBlock> m_unsavedBlocks;
    bool m_unsavedForFullDisk = false;
    bool m_writesFailing = false;
    bool m_refusesAnswers = false;
    // The store's count of changed rows when the transaction began.
    qint64 m_changesAtBegin = 0;
    int m_failedCode = 0;
    // Ids are handed out here, never twice in a run, so a write kept after a
    // failed save keeps its id and a block's later updates still find it.
    qint64 m_lastEventId = 0;
    qint64 m_lastBlockId = 0;
    // Blocks inserted in this run whose row no commit has written yet.
    QSet<qint64> m_blocksNeverStored;
    bool m_inTransaction = false;
    bool m_failed = false;
    bool m_applyingStore = false;
    bool m_storeHeld = false;
    QString m_heldError;
    QString m_lastError;
    QString m_readError;
    // The size of the last statistics read, reserved for the next one.
    qsizetype m_lastStatsCount = 0;
};
